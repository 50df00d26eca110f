#include "engine/Roll.h"
#include "model/DieTypeCode.h"
#include "odds/FastRandomSource.h"
#include "odds/Odds.h"
#include "odds/OddsListing.h"

#include <QHash>
#include <QThread>

#include <chrono>
#include <cmath>
#include <random>
#include <thread>
#include <vector>

namespace {

// The z of a two-sided interval at the given confidence: erfc(z / sqrt 2) = 1 - confidence.
double zFor(double confidence)
{
    const double target = 1 - std::clamp(confidence, 0.5, 0.999999);
    double low = 0;
    double high = 10;
    for (int i = 0; i < 100; ++i) {
        const double mid = (low + high) / 2;
        if (std::erfc(mid / std::sqrt(2.0)) > target)
            low = mid;
        else
            high = mid;
    }
    return (low + high) / 2;
}

// Wilson's score interval, which stays inside 0..1 and is honest for rare outcomes too.
void wilson(OddsOutcome& outcome, double rolls, double z)
{
    const double p = outcome.probability;
    const double z2 = z * z;
    const double centre = (p + z2 / (2 * rolls)) / (1 + z2 / rolls);
    const double half =
        z * std::sqrt(p * (1 - p) / rolls + z2 / (4 * rolls * rolls)) / (1 + z2 / rolls);
    outcome.lower = std::max(0.0, centre - half);
    outcome.upper = std::min(1.0, centre + half);
}

std::uint64_t freshSeed()
{
    std::random_device device;
    const auto now = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    return (std::uint64_t(device()) << 32) ^ device() ^ static_cast<std::uint64_t>(now);
}

} // namespace

OddsDistribution estimateOdds(const clsDiceSetting& setting, std::stop_token stop,
                              const OddsOptions& options)
{
    const int workers = options.estimateWorkers > 0 ? options.estimateWorkers
                                                    : std::max(1, QThread::idealThreadCount());
    const qint64 rolls = std::max<qint64>(options.estimateRolls, 1);
    const std::uint64_t seed = options.seed != 0 ? options.seed : freshSeed();

    std::vector<QHash<RollResult, qint64>> tallies(static_cast<std::size_t>(workers));
    std::vector<std::thread> threads;
    for (int w = 0; w < workers; ++w) {
        // Shares as even as can be, adding up to rolls.
        const qint64 share = rolls / workers + (w < rolls % workers ? 1 : 0);
        threads.emplace_back([&setting, &stop, &tallies, share, w, seed] {
            FastRandomSource source(seed + 0x632be59bd9b4e019ULL * std::uint64_t(w + 1));
            QHash<RollResult, qint64>& tally = tallies[static_cast<std::size_t>(w)];
            RollOutcome outcome;
            for (qint64 k = 0; k < share; ++k) {
                if ((k & 1023) == 0 && stop.stop_requested())
                    return;
                // Only the result counts: no text is made until the outcomes are listed.
                rollInto(setting, source, outcome);
                ++tally[outcome.result()];
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();

    OddsDistribution odds;
    if (stop.stop_requested()) {
        odds.status = OddsDistribution::Status::Cancelled;
        return odds;
    }
    QHash<RollResult, qint64> total;
    for (const auto& tally : tallies)
        for (auto it = tally.cbegin(); it != tally.cend(); ++it)
            total[it.key()] += it.value();

    odds.exact = false;
    odds.rolls = rolls;
    odds.confidence = options.confidence;
    const double z = zFor(options.confidence);
    const double n = static_cast<double>(rolls);
    auto interval = [n, z](OddsOutcome& o) { wilson(o, n, z); };
    for (auto it = total.cbegin(); it != total.cend(); ++it) {
        OddsOutcome o = outcomeOf(it.key(), static_cast<double>(it.value()) / n);
        interval(o);
        odds.outcomes.push_back(o);
    }
    orderOddsOutcomes(odds.outcomes);
    odds.summary = summarize(odds.outcomes);
    if (setting.DieType == DieTypeCode::Champions)
        fillChampionsMarginals(odds, interval);
    return odds;
}

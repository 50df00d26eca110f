#include "odds/SumOdds.h"

#include "odds/Odds.h"

#include <algorithm>
#include <limits>
#include <map>

namespace {

// Most multiply-adds the convolutions may take together.
constexpr double MaxWork = 5e7;

} // namespace

std::optional<OddsDistribution> exactSumOdds(const std::vector<SignedGroup>& groups, qint64 adder,
                                             std::chrono::milliseconds within, std::stop_token stop)
{
    const auto deadline = std::chrono::steady_clock::now() + within;
    // The sums of the groups so far that did not stop the roll, and the refusals that did.
    std::map<qint64, double> sums{{adder, 1.0}};
    std::map<RefusalKind, double> refused;
    double error = 0;
    double work = 0;
    for (const SignedGroup& group : groups) {
        OddsOptions options;
        options.allowEstimate = false;
        options.deadline = deadline;
        const OddsDistribution odds = computeOdds(group.setting, stop, options);
        // A group's results too rare to list (an open-ended die's long chains) are the sum's
        // too: its tail, worked out at the end from the mass the listed sums hold.
        if (odds.cancelled() || !odds.exact)
            return std::nullopt;
        error += odds.error;
        double going = 0;
        for (const auto& [sum, p] : sums)
            going += p;
        std::vector<std::pair<qint64, double>> faces;
        for (const OddsOutcome& outcome : odds.outcomes) {
            if (outcome.key.kind == ResultKind::Refused) {
                refused[outcome.key.refusal.value_or(RefusalKind::Overflow)] +=
                    going * outcome.probability;
            } else if (outcome.key.total) {
                faces.emplace_back(qint64{group.sign} * *outcome.key.total, outcome.probability);
            } else {
                return std::nullopt;
            }
        }
        work += static_cast<double>(sums.size()) * static_cast<double>(faces.size());
        if (work > MaxWork)
            return std::nullopt;
        std::map<qint64, double> next;
        for (const auto& [sum, p] : sums)
            for (const auto& [face, q] : faces)
                next[sum + face] += p * q;
        sums = std::move(next);
    }

    QList<OddsOutcome> outcomes;
    double overflow = 0;
    double listed = 0;
    for (const auto& [kind, p] : refused)
        listed += p;
    for (const auto& [sum, p] : sums) {
        listed += p;
        if (sum < std::numeric_limits<qint16>::min() || sum > std::numeric_limits<qint16>::max())
            overflow += p;
        else
            outcomes.append(outcomeOf(RollResult::number(static_cast<qint16>(sum)), p));
    }
    refused[RefusalKind::Overflow] += overflow;
    for (const auto& [kind, p] : refused)
        if (p > 0)
            outcomes.append(outcomeOf(RollResult::refused(kind), p));
    orderOutcomes(outcomes);
    // Each group's bound adds up through the convolutions, and the sum's own rounding with it.
    error += static_cast<double>(groups.size() + 4) * std::numeric_limits<double>::epsilon();
    for (OddsOutcome& outcome : outcomes) {
        outcome.lower = std::max(0.0, outcome.probability - error);
        outcome.upper = std::min(1.0, outcome.probability + error);
    }

    OddsDistribution distribution;
    distribution.exact = true;
    distribution.tail = std::max(0.0, 1.0 - listed - error);
    distribution.error = error;
    distribution.outcomes = std::move(outcomes);
    distribution.summary = summarize(distribution.outcomes);
    return distribution;
}

#pragma once

#include "engine/RollOutcome.h"
#include "model/clsDiceSetting.h"
#include "odds/FastRandomSource.h"
#include "odds/Odds.h"

#include <QHash>

#include <chrono>
#include <stop_token>
#include <vector>

// Estimates the odds of a setting by rolling it on several threads, in rounds, so that an
// estimate can be shown early and refined: each round goes on from where the last one stopped.
// The tallies keep to the options' memory budget: once it is spent, a result not yet seen is
// only counted as left off the list (9999 digit dice seldom give one result twice).
//
//   OddsEstimator estimator(setting, options);
//   estimator.roll(options.estimateRolls, std::chrono::steady_clock::now() + 250ms, stop);
//   OddsDistribution soFar = estimator.odds();
class OddsEstimator {
public:
    using Clock = std::chrono::steady_clock;
    enum class Ended { Done, TimeUp, Stopped };

    OddsEstimator(const clsDiceSetting& setting, const OddsOptions& options);

    // Rolls until target rolls are done in all, until the time until, or until a stop.
    Ended roll(qint64 target, Clock::time_point until, std::stop_token stop);
    qint64 rolls() const;
    // The estimate from the rolls so far.
    OddsDistribution odds() const;

private:
    struct Worker {
        FastRandomSource source;
        QHash<RollResult, qint64> tally;
        double bytes = 0;
        qint64 leftOff = 0;
        qint64 rolls = 0;
    };

    void rollShare(Worker& worker, qint64 share, Clock::time_point until,
                   const std::stop_token& stop) const;

    clsDiceSetting setting_;
    double confidence_ = 0.95;
    double budgetPerWorker_ = 0;
    qint64 checkEvery_ = 1;
    std::vector<Worker> workers_;
};

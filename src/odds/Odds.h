#pragma once

#include "model/clsDiceSetting.h"
#include "odds/OddsDistribution.h"

#include <QtGlobal>

#include <chrono>
#include <functional>
#include <stop_token>

// The odds of a dice setting: every result a roll can give, with its probability.
//
//   OddsDistribution odds = computeOdds(setting);             // blocking; use off the GUI thread
//   OddsDistribution odds = computeOdds(setting, stopToken);   // stops soon after a request
//
// The answer is exact wherever the exact computation fits its budget; otherwise it is an
// estimate from rolling the setting itself (odds.exact is false, odds.rolls says how many, and
// every outcome carries a confidence interval). OddsRunner (OddsRunner.h) runs it on a thread
// pool for a window. A setting whose total all but surely overflows is answered at once from a
// bound. With a progress callback or a deadline, an answer that takes long comes in stages: a
// first estimate within about firstAnswerSeconds, then the exact answer or a growing estimate.

// What the answer handed to a progress callback is on its way to.
enum class OddsStage { Exact, Estimate };

struct OddsOptions {
    bool allowExact = true;
    bool allowEstimate = true;
    // Rough count of multiply-adds the exact computation may take before the estimate is
    // preferred (about a second on one core at the default).
    double exactWork = 4e8;
    // Most distinct results the exact computation lists (Digit Dice can have 10^12).
    double exactTexts = 200000;
    // An open-ended roll is listed until what is left off weighs less than this.
    double listingTail = 1e-12;

    qint64 estimateRolls = 1'000'000;
    // Threads that roll an estimate; 0 for one per core.
    int estimateWorkers = 0;
    // Seed of the estimate's generators; 0 for a fresh one every time.
    quint64 seed = 0;
    // Confidence level of an estimate's intervals.
    double confidence = 0.95;
    // Bytes the tables of the exact answer, or the tallies of the estimate, may take: past them
    // the exact answer gives way to the estimate, and the estimate lists no further results.
    double memoryBudget = 256e6;

    // Called now and then on the computing thread with the best answer so far (an estimate),
    // what is being worked out and how much of it is done (0 to 1).
    std::function<void(const OddsDistribution& soFar, OddsStage stage, double done)> progress;
    // How long a first answer may take when a progress callback or a deadline asks for stages.
    double firstAnswerSeconds = 0.25;
    // When to stop: the best answer by then is returned, with odds.timedOut set.
    std::chrono::steady_clock::time_point deadline = std::chrono::steady_clock::time_point::max();
};

OddsDistribution computeOdds(const clsDiceSetting& setting, std::stop_token stop = {},
                             const OddsOptions& options = {});

// The estimate alone, whatever the exact computation could do (used by computeOdds).
OddsDistribution estimateOdds(const clsDiceSetting& setting, std::stop_token stop,
                              const OddsOptions& options);

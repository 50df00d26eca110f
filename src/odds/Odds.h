#pragma once

#include "model/clsDiceSetting.h"
#include "odds/OddsDistribution.h"

#include <QtGlobal>

#include <stop_token>

// The odds of a dice setting: every result a roll can give, with its probability.
//
//   OddsDistribution odds = computeOdds(setting);             // blocking; use off the GUI thread
//   OddsDistribution odds = computeOdds(setting, stopToken);   // stops soon after a request
//
// The answer is exact wherever the exact computation fits its budget; otherwise it is an
// estimate from rolling the setting itself (odds.exact is false, odds.rolls says how many, and
// every outcome carries a confidence interval). OddsRunner (OddsRunner.h) runs it on a thread
// pool for a window.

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
};

OddsDistribution computeOdds(const clsDiceSetting& setting, std::stop_token stop = {},
                             const OddsOptions& options = {});

// The estimate alone, whatever the exact computation could do (used by computeOdds).
OddsDistribution estimateOdds(const clsDiceSetting& setting, std::stop_token stop,
                              const OddsOptions& options);

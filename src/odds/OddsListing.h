#pragma once

#include "odds/OddsDistribution.h"

#include <functional>

// Listing order and Champions' marginals, shared by the exact answer and the estimate.

// Numbers in numeric order, then the game's own texts in natural order, then the refusals.
void orderOddsOutcomes(QList<OddsOutcome>& outcomes);
// Fills odds.body and odds.stun from the joint outcomes, each interval set by interval.
void fillChampionsMarginals(OddsDistribution& odds,
                            const std::function<void(OddsOutcome&)>& interval);

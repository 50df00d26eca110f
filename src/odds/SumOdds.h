#pragma once

#include "model/SignedGroup.h"
#include "odds/OddsDistribution.h"

#include <chrono>
#include <optional>
#include <stop_token>
#include <vector>

// The exact odds of a sum of dice groups and a whole number, as a roll expression rolls it:
// each group's exact odds convolved in turn. A group refused is the sum's refusal, as the roll
// stops there; a sum outside -32768..32767 is the overflow; what a group has too rare to list
// is the sum's tail.
//
// Nothing when some group's odds are not exact within the time given, when a group gives a
// result that is no number, or when the sum would list too many results to work out.
std::optional<OddsDistribution> exactSumOdds(const std::vector<SignedGroup>& groups, qint64 adder,
                                             std::chrono::milliseconds within,
                                             std::stop_token stop = {});

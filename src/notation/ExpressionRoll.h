#pragma once

#include "engine/RollFormatter.h"
#include "engine/RollOutcome.h"
#include "notation/RollExpression.h"

#include <vector>

class RandomSource;

// A roll expression rolled: each dice group by the engine, as the setting it reads to, and the
// whole numbers added to their sum. The sum is taken wide and checked once, so a total outside
// -32768..32767 is the overflow refusal a single roll gives, never a wrapped number.
struct ExpressionOutcome {
    // One outcome per dice group, in the order written; whole numbers have none.
    std::vector<RollOutcome> groups;
    // The shown result: the sum as a number, or the refusal of the first group that was
    // refused, or the overflow of the sum. A single group's own result.
    RollResult result;
    // The result text and the details: each group's details in brackets, in order, with the
    // signs and numbers between them ("[4] + [3, 2] + 3"), so a player sees which dice made the
    // total. A single group's own texts, unchanged.
    RollTexts texts;
};

ExpressionOutcome rollExpression(const RollExpression& expression, RandomSource& source);

#pragma once

#include "engine/RollOutcome.h"

#include <QtGlobal>

#include <span>

// A die's text within a roll: the slice [begin, end) of the roll's text pool.
struct RollText {
    qsizetype begin = 0;
    qsizetype end = 0;
};

// Sorts positions 1..count of values (position 0 is never used), moving each die's text along
// with its value. order 1 is ascending, 2 descending; any other order, or a count below 2,
// changes nothing. The outcome is exactly that of a selection sort which takes, for each
// position from the first, the earliest best value among the remaining positions and exchanges
// it into place: equal values carrying different texts end up in that sort's order. A tree over
// the positions finds each earliest best value in logarithmic time.
void SortRolls(std::span<qint16> values, std::span<RollText> texts, int count, int order);

// The same sort over the first count dice of a roll (listed from index 0), by their values.
void SortRolls(std::span<RolledDie> dice, int count, int order);

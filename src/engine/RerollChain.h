#pragma once

#include "engine/RollContext.h"

// The reroll chain of the open-ended dice and the WEG wild die: roll again while the reroll lies
// above highEndStart, adding or subtracting each reroll, each draw kept in the chain of die
// position. The sums are checked, so a long chain ends in an overflow rather than running on.
enum class RerollSign { Add, Subtract };

inline qint16 rollRerollChain(RollContext& roll, int position, qint16 sum, RerollSign sign,
                              int highEndStart)
{
    const int size = roll.setting.DieSize;
    const bool adds = sign == RerollSign::Add;
    roll.beginChain(position, adds ? DieChain::Adds : DieChain::Subtracts);
    int next = 0;
    do {
        next = roll.face(size);
        roll.addToChain(static_cast<qint16>(next));
        sum = adds ? checkedAdd(sum, next) : checkedSub(sum, next);
    } while (next > highEndStart);
    return sum;
}

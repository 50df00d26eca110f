#include "engine/RollContext.h"
#include "engine/RollFamilies.h"
#include "model/SortOrder.h"

#include <algorithm>

void rollTotal(RollContext& roll)
{
    for (int i = 1; i <= roll.diceCount(); ++i) {
        const int face = roll.face(roll.setting.DieSize);
        const qint16 value = checkedAdd(face, roll.setting.DieAdder);
        roll.setDie(i, static_cast<qint16>(face), value);
        roll.addToTotal(value);
    }
    roll.commonListing();
    roll.commonResult();
}

namespace {

// Keeps the first DieParam dice after sorting by order; the rest are dropped.
void rollKeeping(RollContext& roll, int order)
{
    const int dice = roll.diceCount();
    if (dice == 0) {
        roll.commonResult();
        return;
    }
    // The dropped dice start at DieParam + 1, a checked sum like any other; it does not depend
    // on the draws, so it is taken before them.
    static_cast<void>(checkedAdd(roll.setting.DieParam, 1));
    for (int i = 1; i <= dice; ++i) {
        const int face = roll.face(roll.setting.DieSize);
        roll.setDie(i, static_cast<qint16>(face), checkedAdd(face, roll.setting.DieAdder));
    }
    roll.sortRolls(dice, order);

    // Positions past the dice read as 0, so keeping more than were rolled adds zeros.
    const qint64 kept = std::max<qint64>(roll.setting.DieParam, 0);
    for (int i = 1; i <= dice; ++i) {
        roll.die(i).kept = i <= kept;
        if (i <= kept)
            roll.addToTotal(roll.value(i));
    }
    roll.commonResult();
}

} // namespace

void rollTotalHighest(RollContext& roll)
{
    rollKeeping(roll, SortOrder::Descending);
}

void rollTotalLowest(RollContext& roll)
{
    rollKeeping(roll, SortOrder::Ascending);
}

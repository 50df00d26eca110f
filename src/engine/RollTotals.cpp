#include "engine/RollContext.h"
#include "engine/RollFamilies.h"

#include <algorithm>

void rollTotal(RollContext& roll)
{
    for (int i = 1; i <= roll.diceCount(); ++i) {
        const qint16 value = roll.dieWithAdder();
        roll.setDiePadded(i, value);
        roll.addToTotal(value);
    }
    roll.commonListing(u", ");
    roll.commonResult();
}

namespace {

// Keeps the first DieParam dice after sorting by order and lists the rest in brackets.
void rollKeeping(RollContext& roll, int order)
{
    const int dice = roll.diceCount();
    if (dice == 0) {
        roll.commonResult();
        return;
    }
    // The dropped dice start at DieParam + 1, a checked sum like any other; it does not depend
    // on the draws, so it is taken before them.
    const qint64 firstDropped = checkedAdd(roll.setting.DieParam, 1);
    for (int i = 1; i <= dice; ++i)
        roll.setValue(i, roll.dieWithAdder());
    roll.sortRolls(dice, order);

    // Positions past the dice read as 0, so keeping more than were rolled lists zeros. A
    // negative parameter keeps none and drops only the dice rolled.
    const qint64 kept = std::max<qint64>(roll.setting.DieParam, 0);
    QString& details = roll.details;
    details.reserve((kept + dice) * 8);
    for (qint64 i = 1; i <= kept; ++i) {
        appendPlain(details, roll.value(i));
        details.append(u", ");
        roll.addToTotal(roll.value(i));
    }
    trimBlanks(details);
    details.append(u" [");
    for (qint64 i = std::max<qint64>(firstDropped, 1); i <= dice; ++i) {
        appendPlain(details, roll.value(i));
        details.append(QLatin1Char(' '));
    }
    trimBlanks(details);
    details.append(QLatin1Char(']'));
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

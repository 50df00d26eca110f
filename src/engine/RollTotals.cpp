#include "engine/RollContext.h"
#include "engine/RollFamilies.h"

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
    for (int i = 1; i <= dice; ++i)
        roll.setValue(i, roll.dieWithAdder());
    roll.sortRolls(dice, order);

    // Positions past the dice read as 0, so keeping more than were rolled lists zeros.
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
    for (qint64 i = kept + 1; i <= dice; ++i) {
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

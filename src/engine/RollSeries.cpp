#include "engine/RollContext.h"
#include "engine/RollFamilies.h"

void rollSeriesCount(RollContext& roll)
{
    const clsDiceSetting& setting = roll.setting;
    // Only a roll above the parameter ends a series; if even the highest face with its adder
    // cannot get there, no series would ever end.
    if (roll.diceCount() >= 1 && setting.DieSize + setting.DieAdder <= setting.DieParam)
        throw RollRefusal::endlessRoll(
            QStringLiteral("No roll can end the series: even the highest face plus the die adder "
                           "is not above the parameter."));

    for (int i = 1; i <= roll.diceCount(); ++i) {
        roll.beginText(i);
        // The counts are checked, so a long series ends in an overflow rather than running on.
        qint16 count = 0;
        qint16 rolled = 0;
        do {
            rolled = roll.dieWithAdder();
            if (count > 0)
                roll.appendText(QLatin1Char(' '));
            roll.appendTextPlain(rolled);
            count = checkedAdd(count, 1);
        } while (rolled <= setting.DieParam);
        // The roll that ended the series is listed but not counted.
        count = checkedSub(count, 1);
        roll.appendText(QLatin1Char('='));
        roll.appendTextPlain(count);
        roll.setValue(i, count);
        roll.addToTotal(count);
    }
    roll.commonListing(u", ");
    roll.commonResult();
}

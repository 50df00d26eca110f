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
        // The counts are checked, so a long series ends in an overflow rather than running on.
        qint16 count = 0;
        qint16 rolled = 0;
        int face = 0;
        do {
            face = roll.face(setting.DieSize);
            rolled = checkedAdd(face, setting.DieAdder);
            if (count == 0) {
                roll.die(i).face = static_cast<qint16>(face);
                roll.beginChain(i, DieChain::Series);
            } else {
                roll.addToChain(static_cast<qint16>(face));
            }
            count = checkedAdd(count, 1);
        } while (rolled <= setting.DieParam);
        // The roll that ended the series is listed but not counted.
        count = checkedSub(count, 1);
        roll.die(i).value = count;
        roll.addToTotal(count);
    }
    roll.commonListing();
    roll.commonResult();
}

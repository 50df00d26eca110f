#include "engine/RerollChain.h"
#include "engine/RollContext.h"
#include "engine/RollFamilies.h"

namespace {

// With the parameter at or above the die size every face is at an end, so every roll would be
// rolled again and no chain could end.
void refuseEndlessChains(const RollContext& roll)
{
    if (roll.diceCount() >= 1 && roll.setting.DieParam >= roll.setting.DieSize)
        throw RollRefusal::endlessRoll(QStringLiteral(
            "Every roll would be rolled again: the parameter must be smaller than the die size."));
}

// A low first roll starts a subtracting chain, a high one an adding chain; the low end is
// tested first.
void rollOpen(RollContext& roll, bool lowEndRerolls, bool highEndRerolls)
{
    refuseEndlessChains(roll);
    const clsDiceSetting& setting = roll.setting;
    // DieSize - DieParam is a checked difference. It leaves the range only for a negative
    // parameter; every first roll is then above it, so the types with a high end take it, and
    // overflow, at their first die (here before its draw). Open-Low takes it only in a chain,
    // which a negative parameter never starts.
    const int highEndStart = highEndRerolls && roll.diceCount() >= 1
                                 ? checkedSub(setting.DieSize, setting.DieParam)
                                 : setting.DieSize - setting.DieParam;
    for (int i = 1; i <= roll.diceCount(); ++i) {
        const int first = roll.face(setting.DieSize);
        qint16 sum = static_cast<qint16>(first);
        if (lowEndRerolls && first <= setting.DieParam)
            sum = rollRerollChain(roll, i, sum, RerollSign::Subtract, highEndStart);
        else if (highEndRerolls && first > highEndStart)
            sum = rollRerollChain(roll, i, sum, RerollSign::Add, highEndStart);
        const qint16 value = checkedAdd(sum, setting.DieAdder);
        roll.setDie(i, static_cast<qint16>(first), value);
        roll.addToTotal(value);
    }
    roll.commonListing();
    roll.commonResult();
}

} // namespace

void rollOpenEnded(RollContext& roll)
{
    rollOpen(roll, true, true);
}

void rollOpenHigh(RollContext& roll)
{
    rollOpen(roll, false, true);
}

void rollOpenLow(RollContext& roll)
{
    rollOpen(roll, true, false);
}

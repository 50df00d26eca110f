/*
 * Rolls dice against DieParam and totals those that qualify; the four entry points differ only in
 * the side of the threshold and in what a die adds.
 */
#include "engine/RollContext.h"
#include "engine/RollFamilies.h"

namespace {

enum class Qualifies { Under, AtOrOver };
enum class Adds { One, Face };

// A qualifying die adds one (or its face) and the die adder; the others are listed in brackets
// and add nothing.
void rollAgainstThreshold(RollContext& roll, Qualifies test, Adds adds)
{
    const clsDiceSetting& setting = roll.setting;
    for (int i = 1; i <= roll.diceCount(); ++i) {
        const int face = roll.face(setting.DieSize);
        roll.setDie(i, static_cast<qint16>(face), static_cast<qint16>(face));
        // A face equal to DieParam is on the over side: with DieParam 4, a 3 is under and a 4 is
        // over.
        const bool qualifies =
            test == Qualifies::Under ? face < setting.DieParam : face >= setting.DieParam;
        roll.die(i).kept = qualifies;
        if (qualifies) {
            roll.addToTotal(adds == Adds::One ? 1 : face);
            // Added per qualifying die: faces 5 and 6 against DieParam 5 with DieAdder 2 give 6
            // when counted over, 15 when totalled.
            roll.addToTotal(setting.DieAdder);
        }
    }
    roll.commonListing();
    roll.commonResult();
}

} // namespace

void rollCountUnder(RollContext& roll)
{
    rollAgainstThreshold(roll, Qualifies::Under, Adds::One);
}

void rollCountOver(RollContext& roll)
{
    rollAgainstThreshold(roll, Qualifies::AtOrOver, Adds::One);
}

void rollTotalUnder(RollContext& roll)
{
    rollAgainstThreshold(roll, Qualifies::Under, Adds::Face);
}

void rollTotalOver(RollContext& roll)
{
    rollAgainstThreshold(roll, Qualifies::AtOrOver, Adds::Face);
}

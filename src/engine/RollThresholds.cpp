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
        roll.setValue(i, static_cast<qint16>(face));
        roll.beginText(i);
        const bool qualifies =
            test == Qualifies::Under ? face < setting.DieParam : face >= setting.DieParam;
        if (qualifies) {
            roll.appendTextPlain(face);
            roll.addToTotal(adds == Adds::One ? 1 : face);
            roll.addToTotal(setting.DieAdder);
        } else {
            roll.appendTextBracketed(face);
        }
    }
    roll.commonListing(u", ");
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

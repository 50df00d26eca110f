#include "engine/BuildAveragingFaces.h"
#include "engine/RollContext.h"
#include "engine/RollFamilies.h"

#include <array>
#include <cmath>

void rollDigitDice(RollContext& roll)
{
    const clsDiceSetting& setting = roll.setting;
    for (int i = 1; i <= roll.diceCount(); ++i) {
        const int drawn = roll.zeroBased(setting.DieSize);
        const qint16 value = checkedAdd(checkedAdd(drawn, setting.DieParam), setting.DieAdder);
        roll.setDie(i, static_cast<qint16>(drawn), value);
    }
    roll.commonListing();
    // The result is the digits read in listed order, not a number: leading zeros stay, and the
    // modifiers of the total play no part.
    std::vector<qint16> digits;
    digits.reserve(static_cast<std::size_t>(roll.diceCount()));
    for (int i = 1; i <= roll.diceCount(); ++i)
        appendDigits(digits, roll.value(i));
    roll.setResult(RollResult::digitsOf(std::move(digits)));
}

void rollFudge(RollContext& roll)
{
    const clsDiceSetting& setting = roll.setting;
    const int minusFaces = setting.DieParam;
    // DieSize - DieParam is a checked difference, taken for every face above the minus faces.
    // It leaves the range only for a negative parameter, which every face is above, so it is
    // taken, and overflows, before the first draw.
    const int plusStart = roll.diceCount() >= 1 ? checkedSub(setting.DieSize, setting.DieParam) : 0;
    for (int i = 1; i <= roll.diceCount(); ++i) {
        const int face = roll.face(setting.DieSize);
        roll.setDie(i, static_cast<qint16>(face), static_cast<qint16>(face));
        if (face <= minusFaces)
            roll.addToTotal(-1);
        else if (face > plusStart)
            roll.addToTotal(1);
        // Every die carries the adder, whatever its face reads.
        roll.addToTotal(setting.DieAdder);
    }
    roll.commonListing();
    // Signed like the faces: a positive outcome shows its "+".
    roll.setResult(RollResult::signedNumber(roll.withTotalModifiers(roll.total)));
}

namespace {

// The face table serves dice of at most 100 faces, and replacing more extreme values than the
// limit would run the replacement past the ends of the die.
void refuseImpossibleAveraging(const clsDiceSetting& setting)
{
    if (setting.DieSize > MaxAveragingFaces)
        throw RollRefusal::impossibleDie(
            QStringLiteral("An averaging die has at most %1 faces, and this one has %2.")
                .arg(MaxAveragingFaces)
                .arg(setting.DieSize));
    const int limit = averagingParamLimit(setting.DieSize);
    if (setting.DieParam > limit)
        throw RollRefusal::impossibleDie(
            QStringLiteral("An averaging die of size %1 can replace at most %2 extreme values, "
                           "and the parameter asks for %3.")
                .arg(setting.DieSize)
                .arg(limit)
                .arg(setting.DieParam));
}

} // namespace

void rollAveraging(RollContext& roll)
{
    const clsDiceSetting& setting = roll.setting;
    // Without dice no face is read, so no die can be impossible.
    if (roll.diceCount() >= 1) {
        refuseImpossibleAveraging(setting);
        std::array<qint16, AveragingFaceTableSize> faces{};
        BuildAveragingFaces(faces, setting.DieSize, setting.DieParam);
        for (int i = 1; i <= roll.diceCount(); ++i) {
            const int face = roll.face(setting.DieSize);
            const qint16 value = checkedAdd(faces[face], setting.DieAdder);
            roll.setDie(i, static_cast<qint16>(face), value);
            roll.addToTotal(value);
        }
    }
    roll.commonListing();
    roll.commonResult();
}

namespace {

// The denominator die has DieParam faces and carries the die adder like the numerator; a die
// without faces, or one that could come out 0, leaves a fraction without a quotient.
void refuseImpossibleDenominator(const RollContext& roll)
{
    const clsDiceSetting& setting = roll.setting;
    if (roll.diceCount() < 1)
        return;
    if (setting.DieParam < 1)
        throw RollRefusal::impossibleDie(
            QStringLiteral("The dividing die needs at least one face, and the parameter gives "
                           "it %1.")
                .arg(setting.DieParam));
    const int lowest = 1 + setting.DieAdder;
    const int highest = setting.DieParam + setting.DieAdder;
    if (lowest <= 0 && highest >= 0)
        throw RollRefusal::impossibleDie(
            QStringLiteral("The dividing die can come out 0 (from %1 to %2 with the die "
                           "adder), and nothing can be divided by 0.")
                .arg(lowest)
                .arg(highest));
}

} // namespace

void rollDivided(RollContext& roll)
{
    refuseImpossibleDenominator(roll);
    const clsDiceSetting& setting = roll.setting;
    for (int i = 1; i <= roll.diceCount(); ++i) {
        const int numeratorFace = roll.face(setting.DieSize);
        const qint16 numerator = checkedAdd(numeratorFace, setting.DieAdder);
        const int denominatorFace = roll.face(setting.DieParam);
        const qint16 denominator = checkedAdd(denominatorFace, setting.DieAdder);
        // Rounded to the nearest whole number, halves upwards; -32768 / -1 leaves the range.
        const double rounded = std::floor(double(numerator) / double(denominator) + 0.5);
        const qint16 quotient = checked16(static_cast<qint64>(rounded));
        roll.setDie(i, static_cast<qint16>(numeratorFace), quotient);
        roll.beginChain(i, DieChain::Divisor);
        roll.addToChain(static_cast<qint16>(denominatorFace));
        roll.addToTotal(quotient);
    }
    roll.commonListing();
    roll.commonResult();
}

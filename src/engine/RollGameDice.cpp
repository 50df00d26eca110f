#include "engine/RerollChain.h"
#include "engine/RollContext.h"
#include "engine/RollFamilies.h"

#include <algorithm>

namespace {

// (value + DieAdder) * TotalMultiplier + TotalAdder in plain form, each step checked.
QString modifiedResult(const RollContext& roll, qint64 value)
{
    return plainForm(roll.withTotalModifiers(checkedAdd(value, roll.setting.DieAdder)));
}

// A first roll of 1 rolls again, doubling for every further 1; the multiplier is checked, so a
// long run of 1s ends in an overflow rather than going on.
void rollArsMagicaDoubling(RollContext& roll)
{
    const int size = roll.setting.DieSize;
    roll.details = QStringLiteral("1 ");
    qint16 multiplier = 2;
    int reroll = roll.face(size);
    while (reroll == 1) {
        multiplier = checkedMul(multiplier, 2);
        roll.details.append(u"1 ");
        reroll = roll.face(size);
    }
    appendPlain(roll.details, reroll);
    roll.result = modifiedResult(roll, checkedMul(reroll, multiplier));
}

// A stress die's 0 calls for DieParam botch dice; every 0 among them is a botch.
void rollArsMagicaBotchDice(RollContext& roll)
{
    const clsDiceSetting& setting = roll.setting;
    roll.details = QStringLiteral("0 [");
    roll.details.reserve(3 + setting.DieParam * 3);
    int botches = 0;
    for (int i = 0; i < setting.DieParam; ++i) {
        const int botchDie = roll.zeroBased(setting.DieSize);
        appendPlain(roll.details, botchDie);
        roll.details.append(QLatin1Char(' '));
        if (botchDie == 0)
            ++botches;
    }
    trimBlanks(roll.details);
    roll.details.append(QLatin1Char(']'));
    if (botches == 0)
        roll.result = modifiedResult(roll, 0);
    else if (botches == 1)
        roll.result = QStringLiteral("Botch!");
    else
        roll.result = QStringLiteral("Botch! (%1)").arg(botches);
}

} // namespace

void rollArsMagica(RollContext& roll)
{
    const clsDiceSetting& setting = roll.setting;
    const int first = roll.zeroBased(setting.DieSize);
    if (first == 1) {
        rollArsMagicaDoubling(roll);
    } else if (first == 0 && setting.DieParam > 0) {
        rollArsMagicaBotchDice(roll);
    } else if (first == 0 && setting.DieParam == 0) {
        // A quality die reads its 0 as 10.
        roll.details = QStringLiteral("10");
        roll.result = modifiedResult(roll, 10);
    } else {
        appendPlain(roll.details, first);
        roll.result = modifiedResult(roll, first);
    }
}

void rollChampions(RollContext& roll)
{
    const clsDiceSetting& setting = roll.setting;
    const bool killing = setting.DieParam == 0;
    const int noBodyUpTo = setting.DieParam;
    qint16 body = 0;
    qint16 stun = 0;
    for (int i = 1; i <= roll.diceCount(); ++i) {
        const qint16 value = roll.dieWithAdder();
        roll.setDiePadded(i, value);
        if (killing) {
            body = checkedAdd(body, value);
        } else {
            stun = checkedAdd(stun, value);
            // The faces at the low end give no body, those at the high end two. The high end's
            // start is a checked difference, taken only for a die above the low end.
            if (value > noBodyUpTo) {
                const qint16 oneBodyUpTo = checkedSub(setting.DieSize, setting.DieParam);
                body = checkedAdd(body, value <= oneBodyUpTo ? 1 : 2);
            }
        }
    }
    roll.commonListing(u", ");
    if (killing) {
        // The stun multiplier is a die of six whatever the damage dice are.
        const int stunMultiplier = roll.zeroBased(6);
        stun = checkedMul(stunMultiplier, body);
        roll.details.append(u" [stun mult ");
        appendPlain(roll.details, stunMultiplier);
        roll.details.append(QLatin1Char(']'));
    }
    // Both modifiers apply to both numbers.
    const qint16 bodyResult = roll.withTotalModifiers(body);
    const qint16 stunResult = roll.withTotalModifiers(stun);
    appendPlain(roll.result, bodyResult);
    roll.result.append(u" b, ");
    appendPlain(roll.result, stunResult);
    roll.result.append(u" s");
}

void rollExalted(RollContext& roll)
{
    const clsDiceSetting& setting = roll.setting;
    bool anyOne = false;
    for (int i = 1; i <= roll.diceCount(); ++i) {
        const int face = roll.face(setting.DieSize);
        roll.setValue(i, static_cast<qint16>(face));
        roll.beginText(i);
        anyOne = anyOne || face == 1;
        if (face >= setting.DieParam) {
            roll.appendTextPlain(face);
            roll.addToTotal(1);
            roll.addToTotal(setting.DieAdder);
            // The top face is two successes; the adder counts once.
            if (face == setting.DieSize)
                roll.addToTotal(1);
        } else {
            roll.appendTextBracketed(face);
        }
    }
    roll.commonListing(u", ");
    roll.commonResult();
    // Judged on the result after the modifiers, so a total adder can turn a fumble into a number.
    if (anyOne && roll.result == QLatin1String("0"))
        roll.result = QStringLiteral("Fumble!");
}

namespace {

// A wild die of one face always shows 1, which under low-open-ended wild dice is also its top
// face, so the subtracting rerolls could never stop.
void refuseEndlessWildDie(const clsDiceSetting& setting)
{
    if (setting.DieParam == 2 && setting.DieSize == 1)
        throw RollRefusal::endlessRoll(
            QStringLiteral("A wild die of one face always rolls its top face, so its "
                           "low-open-ended rerolls would never stop."));
}

// Rerolls the wild die while it shows its top face, written into the details.
qint16 rollWildChain(RollContext& roll, qint16 sum, RerollSign sign)
{
    DetailsWriter details{roll.details};
    return rollRerollChain(roll, sum, sign, roll.setting.DieSize - 1, details);
}

} // namespace

void rollWegWild(RollContext& roll)
{
    const clsDiceSetting& setting = roll.setting;
    // The last die is the wild one; the others are normal dice, listed and sorted alone. Their
    // count NumDice - 1 is checked like every difference, so -32768 dice overflow.
    const int normalDice = std::max<int>(checkedSub(setting.NumDice, 1), 0);
    refuseEndlessWildDie(setting);

    for (int i = 1; i <= normalDice; ++i) {
        const qint16 value = roll.dieWithAdder();
        roll.setDiePadded(i, value);
        roll.addToTotal(value);
    }
    if (setting.SortType != SortOrder::None)
        roll.sortRolls(normalDice, setting.SortType);
    roll.listTexts(normalDice, u", ");

    const int wild = roll.face(setting.DieSize);
    qint16 sum = static_cast<qint16>(wild);
    roll.details.append(QLatin1Char('('));
    appendPlain(roll.details, wild);
    if (wild == 1) {
        roll.details.append(QLatin1Char('*'));
        if (setting.DieParam == 1) {
            // The wild 1 counts nothing and takes the highest normal die with it; without
            // normal dice that die reads 0.
            qint16 highest = roll.value(1);
            for (int i = 2; i <= normalDice; ++i)
                highest = std::max(highest, roll.value(i));
            sum = checkedSub(checkedSub(sum, 1), highest);
            roll.details.append(u"- 1 - ");
            appendPlain(roll.details, highest);
            roll.details.append(QLatin1Char('='));
            appendPlain(roll.details, sum);
        } else if (setting.DieParam == 2) {
            sum = rollWildChain(roll, sum, RerollSign::Subtract);
        }
    } else if (wild == setting.DieSize) {
        sum = rollWildChain(roll, sum, RerollSign::Add);
    }
    // The wild die carries the adder once, also when it counts nothing.
    roll.addToTotal(sum);
    roll.addToTotal(setting.DieAdder);
    roll.details.append(QLatin1Char(')'));
    roll.commonResult();
}

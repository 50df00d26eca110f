#include "engine/RerollChain.h"
#include "engine/RollContext.h"
#include "engine/RollFamilies.h"
#include "model/SortOrder.h"

#include <algorithm>

namespace {

// (value + DieAdder) * TotalMultiplier + TotalAdder, each step checked.
RollResult modifiedResult(const RollContext& roll, qint64 value)
{
    return RollResult::number(roll.withTotalModifiers(checkedAdd(value, roll.setting.DieAdder)));
}

// A first roll of 1 rolls again, doubling for every further 1; the multiplier is checked, so a
// long run of 1s ends in an overflow rather than going on.
void rollArsMagicaDoubling(RollContext& roll)
{
    const int size = roll.setting.DieSize;
    roll.beginChain(1, DieChain::Doubling);
    qint16 multiplier = 2;
    int reroll = roll.face(size);
    roll.addToChain(static_cast<qint16>(reroll));
    while (reroll == 1) {
        multiplier = checkedMul(multiplier, 2);
        reroll = roll.face(size);
        roll.addToChain(static_cast<qint16>(reroll));
    }
    const qint16 value = checkedMul(reroll, multiplier);
    roll.die(1).value = value;
    roll.setResult(modifiedResult(roll, value));
}

// A stress die's 0 calls for DieParam botch dice; every 0 among them is a botch.
void rollArsMagicaBotchDice(RollContext& roll)
{
    const clsDiceSetting& setting = roll.setting;
    roll.beginChain(1, DieChain::BotchDice);
    roll.outcome.draws.reserve(static_cast<std::size_t>(setting.DieParam));
    qint16 botches = 0;
    for (int i = 0; i < setting.DieParam; ++i) {
        const int botchDie = roll.zeroBased(setting.DieSize);
        roll.addToChain(static_cast<qint16>(botchDie));
        if (botchDie == 0)
            ++botches;
    }
    if (botches == 0)
        roll.setResult(modifiedResult(roll, 0));
    else
        roll.setResult(RollResult::botch(botches));
}

} // namespace

void rollArsMagica(RollContext& roll)
{
    const clsDiceSetting& setting = roll.setting;
    // One die, whatever NumDice holds.
    roll.addDie();
    const int first = roll.zeroBased(setting.DieSize);
    roll.setDie(1, static_cast<qint16>(first), static_cast<qint16>(first));
    if (first == 1) {
        rollArsMagicaDoubling(roll);
    } else if (first == 0 && setting.DieParam > 0) {
        rollArsMagicaBotchDice(roll);
    } else if (first == 0 && setting.DieParam == 0) {
        // A quality die reads its 0 as 10.
        roll.die(1).value = 10;
        roll.setResult(modifiedResult(roll, 10));
    } else {
        roll.setResult(modifiedResult(roll, first));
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
        const int face = roll.face(setting.DieSize);
        const qint16 value = checkedAdd(face, setting.DieAdder);
        roll.setDie(i, static_cast<qint16>(face), value);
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
    roll.commonListing();
    if (killing) {
        // The stun multiplier is a die of six whatever the damage dice are.
        const int stunMultiplier = roll.zeroBased(6);
        stun = checkedMul(stunMultiplier, body);
        roll.outcome.stunMultiplier = static_cast<qint16>(stunMultiplier);
    }
    // Both modifiers apply to both numbers.
    const qint16 bodyResult = roll.withTotalModifiers(body);
    const qint16 stunResult = roll.withTotalModifiers(stun);
    roll.setResult(RollResult::bodyAndStun(bodyResult, stunResult));
}

void rollExalted(RollContext& roll)
{
    const clsDiceSetting& setting = roll.setting;
    bool anyOne = false;
    for (int i = 1; i <= roll.diceCount(); ++i) {
        const int face = roll.face(setting.DieSize);
        roll.setDie(i, static_cast<qint16>(face), static_cast<qint16>(face));
        anyOne = anyOne || face == 1;
        const bool success = face >= setting.DieParam;
        roll.die(i).kept = success;
        if (success) {
            roll.addToTotal(1);
            roll.addToTotal(setting.DieAdder);
            // The top face is two successes; the adder counts once.
            if (face == setting.DieSize)
                roll.addToTotal(1);
        }
    }
    roll.commonListing();
    roll.outcome.successes = roll.total;
    roll.commonResult();
    // Judged on the result after the modifiers, so a total adder can turn a fumble into a number.
    if (anyOne && roll.outcome.total == 0)
        roll.setResult(RollResult::fumble());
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

} // namespace

void rollWegWild(RollContext& roll)
{
    const clsDiceSetting& setting = roll.setting;
    // The last die is the wild one; the others are normal dice, listed and sorted alone. Their
    // count NumDice - 1 is checked like every difference, so -32768 dice overflow.
    const int normalDice = std::max<int>(checkedSub(setting.NumDice, 1), 0);
    refuseEndlessWildDie(setting);

    for (int i = 1; i <= normalDice; ++i) {
        const int face = roll.face(setting.DieSize);
        const qint16 value = checkedAdd(face, setting.DieAdder);
        roll.setDie(i, static_cast<qint16>(face), value);
        roll.addToTotal(value);
    }
    if (setting.SortType != SortOrder::None)
        roll.sortRolls(normalDice, setting.SortType);

    // Without normal dice there is still the wild die.
    const int wildAt = normalDice < roll.diceCount() ? normalDice + 1 : roll.addDie();
    const int wild = roll.face(setting.DieSize);
    qint16 sum = static_cast<qint16>(wild);
    roll.die(wildAt).face = static_cast<qint16>(wild);
    roll.die(wildAt).wild = true;
    if (wild == 1) {
        if (setting.DieParam == 1) {
            // The wild 1 counts nothing and takes the highest normal die with it; without
            // normal dice that die reads 0.
            int highestAt = 0;
            for (int i = 1; i <= normalDice; ++i)
                if (highestAt == 0 || roll.value(i) > roll.value(highestAt))
                    highestAt = i;
            const qint16 highest = highestAt == 0 ? qint16(0) : roll.value(highestAt);
            sum = checkedSub(checkedSub(sum, 1), highest);
            if (highestAt != 0)
                roll.die(highestAt).kept = false;
            roll.die(wildAt).chain = DieChain::RemovesHighest;
            roll.die(wildAt).kept = false;
        } else if (setting.DieParam == 2) {
            sum = rollRerollChain(roll, wildAt, sum, RerollSign::Subtract, setting.DieSize - 1);
        }
    } else if (wild == setting.DieSize) {
        sum = rollRerollChain(roll, wildAt, sum, RerollSign::Add, setting.DieSize - 1);
    }
    roll.die(wildAt).value = sum;
    // The wild die carries the adder once, also when it counts nothing.
    roll.addToTotal(sum);
    roll.addToTotal(setting.DieAdder);
    roll.commonResult();
}

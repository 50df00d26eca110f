#pragma once

// The working storage and shared steps of one roll, for the die-type families.
//
// How a family rolls (see RollTotals.cpp for the plainest case):
//  - roll() has already refused too many dice and a die without faces, and has sized the
//    outcome's dice to positions 1..diceCount() (NumDice, never below 0); value(i) of any
//    other position reads as 0. A family refuses a setting of its own (an endless chain, an
//    impossible die) by throwing RollRefusal::endlessRoll(why) or impossibleDie(why) before its
//    first draw.
//  - Draw only through face(n) and zeroBased(n), in the order the rule says; dieWithAdder() is
//    the face draw of DieSize plus DieAdder.
//  - Do every count, sum, difference and product with checkedAdd/Sub/Mul (CheckedMath.h) or
//    addToTotal(); they throw the overflow refusal, and roll() turns any refusal into the
//    outcome, so a family never checks for overflow itself.
//  - Record each die with setDie(i, face, value), and mark what the rule says of it on die(i)
//    (kept, a chain through beginChain/addToChain). Families make no text: the formatter
//    writes the texts from the outcome.
//  - Then either commonListing() followed by commonResult(), or set the outcome's result
//    directly (setResult).
//  - sortRolls(count, order) is SortRolls over the dice, for a family that sorts part of its
//    dice or sorts by a fixed order.

#include "engine/CheckedMath.h"
#include "engine/RandomSource.h"
#include "engine/RollOutcome.h"
#include "model/clsDiceSetting.h"

class RollContext {
public:
    // positions is how many dice the outcome holds (0..MaxRolledDice).
    RollContext(const clsDiceSetting& setting, RandomSource& source, RollOutcome& outcome,
                int positions);
    RollContext(const RollContext&) = delete;
    RollContext& operator=(const RollContext&) = delete;

    const clsDiceSetting& setting;
    RollOutcome& outcome;
    qint16 total = 0; // the running total, count or sum

    // Positions 1..diceCount() hold the dice of this roll.
    int diceCount() const { return positions_; }

    int face(int n) { return source_.face(n); }
    int zeroBased(int n) { return source_.zeroBased(n); }
    qint16 dieWithAdder() { return checkedAdd(face(setting.DieSize), setting.DieAdder); }

    qint16 value(qint64 position) const
    {
        return position >= 1 && position <= positions_ ? dice_[position - 1].value : qint16(0);
    }
    RolledDie& die(int position) { return dice_[position - 1]; }
    // A die beyond NumDice's (Ars Magica's one die, a wild die without normal dice); returns
    // its position.
    int addDie()
    {
        outcome.dice.emplace_back();
        dice_ = outcome.dice.data();
        return ++positions_;
    }
    void setDie(int position, qint16 face, qint16 value)
    {
        RolledDie& d = dice_[position - 1];
        d.face = face;
        d.value = value;
    }
    void addToTotal(qint64 term) { total = checkedAdd(total, term); }

    // Starts the chain of die position; addToChain appends its draws until the next chain.
    void beginChain(int position, DieChain chain)
    {
        RolledDie& d = dice_[position - 1];
        d.chain = chain;
        d.chainStart = static_cast<quint32>(outcome.draws.size());
        chainOwner_ = position;
    }
    void addToChain(qint16 draw)
    {
        outcome.draws.push_back(draw);
        ++dice_[chainOwner_ - 1].chainLength;
    }

    void sortRolls(int count, int order);
    // Sorts by SortType when it asks for it.
    void commonListing();
    // value * TotalMultiplier + TotalAdder, both steps checked.
    qint16 withTotalModifiers(qint64 value) const
    {
        return checkedAdd(checkedMul(value, setting.TotalMultiplier), setting.TotalAdder);
    }
    // The result is the number withTotalModifiers(total).
    void commonResult() { setResult(RollResult::number(withTotalModifiers(total))); }
    void setResult(RollResult result) { static_cast<RollResult&>(outcome) = std::move(result); }

private:
    RandomSource& source_;
    int positions_;
    int chainOwner_ = 1;
    RolledDie* dice_;
};

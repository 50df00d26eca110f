#pragma once

// The working storage and shared steps of one roll, for the die-type families.
//
// How a family rolls (see RollTotals.cpp for the plainest case):
//  - Roll has already refused too many dice and a die without faces, and has sized the storage
//    to positions 1..diceCount() (NumDice, never below 0); value(i) and text(i) of any other
//    position read as 0 and empty. A family refuses a setting of its own (an endless chain, an
//    impossible die) by throwing RollRefusal::endlessRoll(why) or impossibleDie(why) before its
//    first draw.
//  - Draw only through face(n) and zeroBased(n), in the order the rule says; dieWithAdder() is
//    the face draw of DieSize plus DieAdder.
//  - Do every count, sum, difference and product with checkedAdd/Sub/Mul (CheckedMath.h) or
//    addToTotal(); they throw the overflow refusal, and Roll turns any refusal into the result
//    and details, so a family never checks for overflow itself.
//  - Store each die with setValue(i, v) and write its text with beginText(i) followed by the
//    appendText... calls, one die at a time. Texts live in one pool, so a die's text costs no
//    allocation of its own.
//  - Then either commonListing(separator) followed by commonResult(), or write details and
//    result directly (appendPlain/appendPadded of NumberForms.h help). Roll cleans the details
//    up afterwards; a family never trims the final text itself.
//  - sortRolls(count, order) is SortRolls over the storage, for a family that sorts part of its
//    dice or sorts by a fixed order.

#include "engine/CheckedMath.h"
#include "engine/NumberForms.h"
#include "engine/RandomSource.h"
#include "engine/SortRolls.h"
#include "model/SortOrder.h"
#include "model/clsDiceSetting.h"

#include <QString>
#include <QStringView>

#include <memory>

class RollContext {
public:
    // positions is how many dice the storage holds (0..MaxRolledDice).
    RollContext(const clsDiceSetting& setting, RandomSource& source, QString& details,
                int positions);
    ~RollContext();
    RollContext(const RollContext&) = delete;
    RollContext& operator=(const RollContext&) = delete;

    const clsDiceSetting& setting;
    QString& details; // the caller's details text, empty at the start
    QString result;   // the result text, empty at the start
    qint16 total = 0; // the running total, count or sum

    // Positions 1..diceCount() hold the dice of this roll.
    int diceCount() const { return positions_; }

    int face(int n) { return source_.face(n); }
    int zeroBased(int n) { return source_.zeroBased(n); }
    qint16 dieWithAdder() { return checkedAdd(face(setting.DieSize), setting.DieAdder); }

    qint16 value(qint64 position) const
    {
        return position >= 1 && position <= positions_ ? values_[position] : qint16(0);
    }
    void setValue(int position, qint16 value) { values_[position] = value; }
    void addToTotal(qint64 term) { total = checkedAdd(total, term); }

    // Starts the text of die position; the appendText... calls until the next beginText add
    // to it. A die's text is empty until written.
    void beginText(int position);
    void appendText(QStringView text);
    void appendText(QChar character);
    void appendTextPlain(int number);
    void appendTextPadded(int number);
    // "[n]": a die that is listed but does not count.
    void appendTextBracketed(int number);
    // Stores die position with value as its whole text, in padded form.
    void setDiePadded(int position, qint16 value);
    QStringView text(qint64 position) const;

    void sortRolls(int count, int order);

    // Sorts by SortType when it asks for it, then appends text(i) and separator for every die.
    void commonListing(QStringView separator);
    // Appends text(i) and separator for positions 1..count, as they stand.
    void listTexts(int count, QStringView separator);
    // value * TotalMultiplier + TotalAdder, both steps checked.
    qint16 withTotalModifiers(qint64 value) const
    {
        return checkedAdd(checkedMul(value, setting.TotalMultiplier), setting.TotalAdder);
    }
    // result = withTotalModifiers(total) in plain form.
    void commonResult();

private:
    struct Storage;

    // Room for n more characters at the end of the pool.
    char16_t* poolSpace(qsizetype n)
    {
        if (poolSize_ + n > poolCapacity_)
            growPool(n);
        return pool_ + poolSize_;
    }
    void growPool(qsizetype n);
    void endText() { texts_[current_].end = poolSize_; }

    RandomSource& source_;
    int positions_;
    int current_ = 0;
    // The storage of this roll: the thread's kept one, or one of its own when that is busy.
    std::unique_ptr<Storage> own_;
    Storage* storage_;
    // Positions 0..positions_ of the storage; position 0 is never used.
    qint16* values_;
    RollText* texts_;
    // The dice's texts one after the other, written in place: a text costs no allocation and
    // no call into QString per number.
    char16_t* pool_;
    qsizetype poolSize_ = 0;
    qsizetype poolCapacity_;
};

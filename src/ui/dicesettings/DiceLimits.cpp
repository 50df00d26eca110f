/*
 * Works out the lowest and highest value allowed in each limited field of a dice setting, and
 * tests values against them. GetLimit picks the range function for the field behind a limit code
 * and returns one end of its range; OutOfLimits asks it for both ends. The limits for the number
 * of dice and the die size depend on the die type alone, while those for the parameter and die
 * adder may also follow the other values. The sums are done in 64 bits and narrowed only at the
 * end.
 */
#include "ui/dicesettings/DiceLimits.h"

#include "model/DieTypeCode.h"

#include <algorithm>
#include <limits>

namespace {

using namespace DieTypeCode;

// Both ends are allowed values. An upper end below the lower one means that no value fits, as for
// Divided with die size 3, which gives 2 to 1.
struct Range {
    qint64 lower;
    qint64 upper;
};

// Division that rounds towards minus infinity, so the rules hold for any die size.
qint64 floorDiv(qint64 a, qint64 b)
{
    const qint64 q = a / b;
    // C++ division drops the fraction towards zero, so a negative inexact quotient is one too
    // high: -7 / 2 gives -3 and is corrected to -4.
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// Highest face values that may reroll: the largest whole number below D / 2.
qint64 rerollFaces(qint64 d)
{
    // Size 6 gives 39999 / 10000 = 3, less 1 is 2; size 7 gives 44999 / 10000 = 4, less 1 is 3.
    return floorDiv(5000 * d + 9999, 10000) - 1;
}

// Extreme values an averaging die may replace: D / 3 rounded half up.
qint64 averagingFaces(qint64 d)
{
    // Adding 3 before dividing by 6 adds the half: size 8 gives 19 / 6 = 3, size 10 gives 23 / 6 =
    // 3.
    return floorDiv(2 * d + 3, 6);
}

Range numDiceRange(qint16 type)
{
    switch (type) {
    case TotalHighest:
    // At least two dice, so that the parameter's range of 1 to n - 1 is never empty for an allowed
    // count.
    case TotalLowest: return {2, 9999};
    case DigitDice: return {2, 12};
    default: return {1, 9999};
    }
}

Range dieSizeRange(qint16 type)
{
    switch (type) {
    case DigitDice: return {2, 10};
    case CountUnder:
    case CountOver:
    case TotalUnder:
    case TotalOver:
    case Fudge:
    case Champions: return {4, 30000};
    case Averaging: return {4, 100};
    default: return {2, 30000};
    }
}

Range dieParamRange(qint16 type, qint64 n, qint64 d)
{
    switch (type) {
    case TotalHighest:
    case TotalLowest: return {1, n - 1};
    case DigitDice: return {0, d == 10 ? 0 : 1};
    case OpenEnded:
    case OpenHigh:
    case OpenLow:
    case Fudge: return {1, rerollFaces(d)};
    case CountUnder:
    case CountOver:
    case TotalUnder:
    case TotalOver:
    case Exalted: return {2, d - 1};
    case Averaging: return {1, averagingFaces(d)};
    case ArsMagica: return {0, 2};
    case Champions: return {0, rerollFaces(d)};
    case WegWild: return {0, n - 1};
    case SeriesCount: return {1, d - 1};
    case Divided: return {2, floorDiv(d, 2)};
    default: return {0, 9999};
    }
}

Range dieAdderRange(qint16 type, qint64 d)
{
    switch (type) {
    // Keeps size plus adder at 9 or below: size 6 allows 0 to 3. Size 10 would give -1, hence the
    // fixed 0.
    case DigitDice: return {0, d > 9 ? 0 : 9 - d};
    case CountUnder:
    case CountOver: return {1 - d, d - 1};
    case Divided: return {0, 30000};
    default: return {-30000, 30000};
    }
}

qint16 toInt16(qint64 value)
{
    constexpr qint64 lowest = std::numeric_limits<qint16>::min();
    constexpr qint64 highest = std::numeric_limits<qint16>::max();
    // Clamped before the cast, as a limit derived from an oversized field may not fit: 39999
    // becomes 32767 instead of wrapping to a negative number.
    return static_cast<qint16>(std::clamp(value, lowest, highest));
}

} // namespace

qint64 LimitedFieldValues::forCode(qint16 limitCode) const
{
    // The lower and upper code of a field both lead to the same value.
    switch (LimitCode::LowerOf(limitCode)) {
    case LimitCode::NumDiceLower: return numDice;
    case LimitCode::DieSizeLower: return dieSize;
    case LimitCode::DieParamLower: return dieParam;
    case LimitCode::DieAdderLower: return dieAdder;
    default: return 0;
    }
}

qint16 GetLimit(qint16 dieType, qint16 limitCode, qint64 numDice, qint64 dieSize)
{
    if (!LimitCode::IsValid(limitCode))
        return 0;
    Range range{0, 0};
    switch (LimitCode::LowerOf(limitCode)) {
    case LimitCode::NumDiceLower: range = numDiceRange(dieType); break;
    case LimitCode::DieSizeLower: range = dieSizeRange(dieType); break;
    case LimitCode::DieParamLower: range = dieParamRange(dieType, numDice, dieSize); break;
    default: range = dieAdderRange(dieType, dieSize); break;
    }
    // Odd codes ask for the lower end, even ones for the upper.
    return toInt16(limitCode % 2 == 1 ? range.lower : range.upper);
}

bool OutOfLimits(qint16 dieType, qint16 limitCode, const LimitedFieldValues& values)
{
    // An unknown code has no limits, so nothing counts as outside them.
    if (!LimitCode::IsValid(limitCode))
        return false;
    // The value stays 64 bits wide, so 40000 is compared as it is and found too large.
    const qint64 value = values.forCode(limitCode);
    return value <
               GetLimit(dieType, LimitCode::LowerOf(limitCode), values.numDice, values.dieSize) ||
           value > GetLimit(dieType, LimitCode::UpperOf(limitCode), values.numDice, values.dieSize);
}

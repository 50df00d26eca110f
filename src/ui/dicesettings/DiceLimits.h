#pragma once

#include <QtGlobal>

// Limit codes name one limit of one field: odd codes are lower limits, even codes upper limits.
namespace LimitCode {
inline constexpr qint16 NumDiceLower = 1;
inline constexpr qint16 NumDiceUpper = 2;
inline constexpr qint16 DieSizeLower = 3;
inline constexpr qint16 DieSizeUpper = 4;
inline constexpr qint16 DieParamLower = 5;
inline constexpr qint16 DieParamUpper = 6;
inline constexpr qint16 DieAdderLower = 7;
inline constexpr qint16 DieAdderUpper = 8;

inline bool IsValid(qint16 code)
{
    return code >= NumDiceLower && code <= DieAdderUpper;
}
inline qint16 LowerOf(qint16 code)
{
    return code % 2 == 1 ? code : static_cast<qint16>(code - 1);
}
inline qint16 UpperOf(qint16 code)
{
    return static_cast<qint16>(LowerOf(code) + 1);
}
} // namespace LimitCode

// The values of the four limited fields, read wide (see FieldValue).
struct LimitedFieldValues {
    qint64 numDice = 0;
    qint64 dieSize = 0;
    qint64 dieParam = 0;
    qint64 dieAdder = 0;

    qint64 forCode(qint16 limitCode) const;
};

// One limit of a field for a die type, given the number of dice and the die size it may depend
// on. A code outside 1..8 gives 0; a die type without an entry takes the limits of Total.
// The result is held to the 16-bit range, since every field ends in a 16-bit member.
qint16 GetLimit(qint16 dieType, qint16 limitCode, qint64 numDice, qint64 dieSize);

// True when the field that limitCode names lies below its lower or above its upper limit.
// A code outside 1..8 gives false.
bool OutOfLimits(qint16 dieType, qint16 limitCode, const LimitedFieldValues& values);

#pragma once

#include "model/clsDiceSetting.h"

#include <QtGlobal>

// The four fields with limits, and which end of a field's range a limit is.
enum class LimitField : qint16 { NumDice, DieSize, DieParam, DieAdder };
enum class LimitBound : qint16 { Lower = 1, Upper = 2 };

// Limit codes name one limit of one field: odd codes are lower limits, even codes upper limits.
// Callers and the dialog's spin buttons pass the numbers 1..8, so they are kept.
namespace LimitCode {
inline constexpr qint16 Of(LimitField field, LimitBound bound)
{
    return static_cast<qint16>(2 * static_cast<int>(field) + static_cast<int>(bound));
}

inline constexpr qint16 NumDiceLower = Of(LimitField::NumDice, LimitBound::Lower);
inline constexpr qint16 NumDiceUpper = Of(LimitField::NumDice, LimitBound::Upper);
inline constexpr qint16 DieSizeLower = Of(LimitField::DieSize, LimitBound::Lower);
inline constexpr qint16 DieSizeUpper = Of(LimitField::DieSize, LimitBound::Upper);
inline constexpr qint16 DieParamLower = Of(LimitField::DieParam, LimitBound::Lower);
inline constexpr qint16 DieParamUpper = Of(LimitField::DieParam, LimitBound::Upper);
inline constexpr qint16 DieAdderLower = Of(LimitField::DieAdder, LimitBound::Lower);
inline constexpr qint16 DieAdderUpper = Of(LimitField::DieAdder, LimitBound::Upper);

inline constexpr bool IsValid(qint16 code)
{
    return code >= NumDiceLower && code <= DieAdderUpper;
}
// Field and bound of a valid code.
inline constexpr LimitField FieldOf(qint16 code)
{
    return static_cast<LimitField>((code - 1) / 2);
}
inline constexpr LimitBound BoundOf(qint16 code)
{
    return code % 2 == 1 ? LimitBound::Lower : LimitBound::Upper;
}
inline constexpr qint16 LowerOf(qint16 code)
{
    return code % 2 == 1 ? code : static_cast<qint16>(code - 1);
}
inline constexpr qint16 UpperOf(qint16 code)
{
    return static_cast<qint16>(LowerOf(code) + 1);
}
} // namespace LimitCode

// The setting's member that a limited field fills.
inline constexpr qint16 clsDiceSetting::*MemberOf(LimitField field)
{
    switch (field) {
    case LimitField::NumDice: return &clsDiceSetting::NumDice;
    case LimitField::DieSize: return &clsDiceSetting::DieSize;
    case LimitField::DieParam: return &clsDiceSetting::DieParam;
    case LimitField::DieAdder: return &clsDiceSetting::DieAdder;
    }
    return &clsDiceSetting::NumDice;
}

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

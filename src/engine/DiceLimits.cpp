/*
 * Tells which range a field may have for a die type, and whether a value lies outside it. A limit
 * code is split into a field and a bound: the field picks a rule from the type's registry entry,
 * the rule turns the number of dice and the die size into a range, and the bound picks one end.
 */
#include "engine/DiceLimits.h"

#include "engine/DieTypeRegistry.h"
#include "model/DieTypeCode.h"

#include <algorithm>
#include <limits>

namespace {

// Clamps instead of casting: a limit of 40000 becomes 32767, where a bare cast would wrap it to
// -25536.
qint16 toInt16(qint64 value)
{
    constexpr qint64 lowest = std::numeric_limits<qint16>::min();
    constexpr qint64 highest = std::numeric_limits<qint16>::max();
    return static_cast<qint16>(std::clamp(value, lowest, highest));
}

FieldRangeRule ruleOf(const FieldRangeRules& rules, LimitField field)
{
    switch (field) {
    case LimitField::NumDice: return rules.numDice;
    case LimitField::DieSize: return rules.dieSize;
    case LimitField::DieParam: return rules.dieParam;
    case LimitField::DieAdder: return rules.dieAdder;
    }
    return rules.numDice;
}

} // namespace

qint64 LimitedFieldValues::forCode(qint16 limitCode) const
{
    if (!LimitCode::IsValid(limitCode))
        return 0;
    switch (LimitCode::FieldOf(limitCode)) {
    case LimitField::NumDice: return numDice;
    case LimitField::DieSize: return dieSize;
    case LimitField::DieParam: return dieParam;
    case LimitField::DieAdder: return dieAdder;
    }
    return 0;
}

qint16 GetLimit(qint16 dieType, qint16 limitCode, qint64 numDice, qint64 dieSize)
{
    if (!LimitCode::IsValid(limitCode))
        return 0;
    const DieTypeEntry* entry = FindDieTypeEntry(dieType);
    // Total stands in the registry's table, so entry is not null after this.
    if (entry == nullptr)
        entry = FindDieTypeEntry(DieTypeCode::Total);
    const FieldRange range = ruleOf(entry->limits, LimitCode::FieldOf(limitCode))(numDice, dieSize);
    return toInt16(LimitCode::BoundOf(limitCode) == LimitBound::Lower ? range.lower : range.upper);
}

bool OutOfLimits(qint16 dieType, qint16 limitCode, const LimitedFieldValues& values)
{
    if (!LimitCode::IsValid(limitCode))
        return false;
    const qint64 value = values.forCode(limitCode);
    // The value stays 64 bits wide, so 40000 is above the upper limit rather than wrapped. Either
    // code of a field tests both ends: 3 and 4 both check DieSize.
    return value <
               GetLimit(dieType, LimitCode::LowerOf(limitCode), values.numDice, values.dieSize) ||
           value > GetLimit(dieType, LimitCode::UpperOf(limitCode), values.numDice, values.dieSize);
}

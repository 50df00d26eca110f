#pragma once

#include <QString>
#include <QStringView>
#include <QtGlobal>
#include <optional>

// The number a dialog field reads as: an optional sign, then digits; reading stops at the first
// other character, and a text without leading digits reads as 0. Read wide and saturated at
// FieldValueCeiling, so a long text never overflows a limit computation yet still compares
// beyond every limit.
inline constexpr qint64 FieldValueCeiling = 1'000'000'000'000;

qint64 FieldValue(QStringView text);

// The text as a 16-bit member: the whole text is a WholeNumber within -32768..32767, or it gives
// nothing.
std::optional<qint16> FieldToInt16(QStringView text);

// The plain form written back into a field: digits, with "-" in front of a negative number.
inline QString PlainForm(qint64 value)
{
    return QString::number(value);
}

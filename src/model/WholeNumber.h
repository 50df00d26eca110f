#pragma once

#include <QStringView>
#include <QtGlobal>
#include <optional>

// The one written form of a whole number that the program's texts share: an optional "+" or
// "-", then at least one ASCII digit (leading zeros allowed), and nothing else, not even a blank.
// The store, the settings file, the command line's setting list and the dice settings dialog
// read their 16-bit numbers through it; a reader that allows blanks around the number trims
// them first. Forms of their own are read elsewhere: a dialog field's leading digits
// (FieldValue) and the notation's numbers within a longer text (NotationCursor).
namespace WholeNumber {

// Values far beyond 16 bits are held at this bound (or its negative), so any run of digits
// reads without overflow and still compares beyond every 16-bit limit.
inline constexpr qint64 Bound = qint64(1) << 40;

// The value of a text in the form, or nothing.
std::optional<qint64> read(QStringView text);

// The value of a text in the form that lies within -32768..32767, or nothing.
std::optional<qint16> readInt16(QStringView text);

} // namespace WholeNumber

#pragma once

#include <QStringView>
#include <QtGlobal>

// Key filters of the dialog's number fields. Each takes the character code of a typed key and
// gives it back when the key may be typed, or 0 when it is dropped (the caller beeps then).
// Digits pass, and so do 8 (backspace) and 127 (the delete character of Ctrl+Backspace).
qint16 OnlyDigits(qint16 keyCode);

// As OnlyDigits, and "+" or "-" also pass when the field's selection starts at position 0.
qint16 OnlyDigitsAndMinus(qint16 keyCode, int selectionStart);

// Which of the two filters a field uses.
enum class KeyFilter { None, Digits, DigitsAndSign };

// Whether text may be pasted where the selection starts: it passes when every character would
// pass the filter if typed in turn from that position.
bool FilterAcceptsText(KeyFilter filter, QStringView text, int selectionStart);

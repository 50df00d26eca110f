#pragma once

#include <QString>

// How the roll texts write numbers, appended in place so a roll of many dice makes no
// temporary string per number.

// The most characters a number takes in either form: a blank or "-" and ten digits.
inline constexpr int MaxNumberLength = 12;

// Plain form: the digits, with "-" in front of a negative number.
void appendPlain(QString& out, int number);
QString plainForm(int number);

// Write the form at out, which has room for MaxNumberLength characters, and return how many
// characters they wrote. The padded form is the plain form with one blank in front of a zero or
// positive number.
int writePlain(char16_t* out, int number);
int writePadded(char16_t* out, int number);

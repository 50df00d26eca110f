#pragma once

#include <QString>

// How the roll texts write numbers, appended in place so a roll of many dice makes no
// temporary string per number.

// Plain form: the digits, with "-" in front of a negative number.
void appendPlain(QString& out, int number);
// Padded form: the plain form with one blank in front of a zero or positive number.
void appendPadded(QString& out, int number);
QString plainForm(int number);

// Removes leading and trailing blanks (spaces only, not other white space).
void trimBlanks(QString& text);

#pragma once

#include "model/clsDiceSetting.h"
#include "notation/NotationCursor.h"

#include <QString>
#include <QStringView>

// The reading of one dice group, shared by the notation reader and the reader of roll
// expressions of several groups.

// Where a group ends: at the end of the text, where a "+" or "-" is the group's total adder, or
// before a "+" or "-" outside parentheses, which then parts it from the next term.
enum class GroupEnd { AtEnd, BeforeSign };

// Reads a group from the cursor's place and leaves the cursor after it; the setting's Label is
// the group's text without surrounding blanks. A fault throws a NotationFault.
clsDiceSetting readGroup(NotationCursor& in, GroupEnd end);

// Whether dice begin at the cursor's place, after any blanks: "d", "(", a count before "d" or
// "(", or a die type name that stands before the dice. The cursor is a copy and does not move.
bool startsGroup(NotationCursor in);

// Whether a sort order ("sa", "sorted descending", ...) stands at the cursor's place, after
// any blanks. The cursor is a copy and does not move.
bool startsSortWord(NotationCursor in);

// The message of a fault in the text, naming the text and the character, and the character's
// 1-based number.
void describeFault(QStringView text, const NotationFault& fault, QString& error,
                   qsizetype& position);

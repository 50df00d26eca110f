#pragma once

#include <QString>
#include <QStringView>
#include <QtGlobal>

// The words that name a die type, shared by the automatic label and the dice notation, which
// reads them without regard to case.
struct DieTypeWords {
    // The game's name, which stands before the dice ("Ars Magica"), or empty.
    const char16_t* name = u"";
    // The word after the dice ("highest", "open-ended", the "dice" of "FUDGE 4d6 dice"), or
    // empty.
    const char16_t* after = u"";
    // The words of the parameters 0, 1 and 2, where the type has them: "quality" and "stress",
    // "killing" and "stunning", and the wild die's "drop" and "low".
    const char16_t* paramWords[3] = {u"", u"", u""};
    // The word after any other parameter in parentheses: "(2 botch)", "(3 sides)".
    const char16_t* countWord = u"";
    // The size of the die that a game's short forms roll ("Exalted (4)", "4dF"), or 0.
    qint16 gameDieSize = 0;
};

// A word of the struct as text.
inline QString WordText(const char16_t* word)
{
    return QStringView(word).toString();
}

/*
 * Decides which characters may enter a number field, one key at a time or as a whole text. The
 * whole-text check applies the single-key filters to each character at its own position, so both
 * follow the same rules.
 */
#include "ui/dicesettings/KeyFilters.h"

namespace {

constexpr qint16 Backspace = 8;
constexpr qint16 DeleteCharacter = 127;

bool isDigit(qint16 keyCode)
{
    return keyCode >= '0' && keyCode <= '9';
}

} // namespace

qint16 OnlyDigits(qint16 keyCode)
{
    if (isDigit(keyCode) || keyCode == Backspace || keyCode == DeleteCharacter)
        return keyCode;
    return 0;
}

qint16 OnlyDigitsAndMinus(qint16 keyCode, int selectionStart)
{
    if (OnlyDigits(keyCode) != 0)
        return keyCode;
    // A sign is accepted only in front.
    if ((keyCode == '+' || keyCode == '-') && selectionStart == 0)
        return keyCode;
    return 0;
}

bool FilterAcceptsText(KeyFilter filter, QStringView text, int selectionStart)
{
    int position = selectionStart;
    for (QChar ch : text) {
        // Pasted text inserts characters; the editing codes that typing lets through are none.
        if (ch.unicode() == Backspace || ch.unicode() == DeleteCharacter)
            return false;
        // Characters outside the 16-bit signed range are never digits or signs.
        const qint16 code = ch.unicode() > 0x7fff ? 0 : static_cast<qint16>(ch.unicode());
        // With no filter, only the two editing codes refused above are kept out.
        switch (filter) {
        case KeyFilter::None: break;
        case KeyFilter::Digits:
            if (code == 0 || OnlyDigits(code) == 0)
                return false;
            break;
        case KeyFilter::DigitsAndSign:
            if (code == 0 || OnlyDigitsAndMinus(code, position) == 0)
                return false;
            break;
        }
        // The position advances with the text: at 0, "-5" passes, while "5-" fails because its
        // sign lands at 1.
        ++position;
    }
    return true;
}

/*
 * Writes ints as UTF-16 digits into a caller's buffer or onto a QString; every form goes through
 * writePlain.
 */
#include "engine/NumberForms.h"

int writePlain(char16_t* out, int number)
{
    char16_t digits[MaxNumberLength];
    // Digits come out lowest first, so the buffer fills from its end: 407 stores 7, 0, 4 and
    // leaves start at 9, length 3.
    int start = MaxNumberLength;
    // Unsigned so the most negative int still has a magnitude.
    unsigned magnitude = number < 0 ? 0u - static_cast<unsigned>(number) : number;
    do {
        digits[--start] = static_cast<char16_t>(u'0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (number < 0)
        digits[--start] = u'-';
    const int length = MaxNumberLength - start;
    for (int i = 0; i < length; ++i)
        out[i] = digits[start + i];
    return length;
}

int writePadded(char16_t* out, int number)
{
    // The minus sign takes the place of the blank.
    if (number < 0)
        return writePlain(out, number);
    out[0] = u' ';
    return 1 + writePlain(out + 1, number);
}

void appendPlain(QString& out, int number)
{
    char16_t text[MaxNumberLength];
    out.append(reinterpret_cast<const QChar*>(text), writePlain(text, number));
}

QString plainForm(int number)
{
    QString text;
    appendPlain(text, number);
    return text;
}

#include "engine/NumberForms.h"

void appendPlain(QString& out, int number)
{
    char16_t digits[12];
    int start = 12;
    // Unsigned so the most negative int still has a magnitude.
    unsigned magnitude = number < 0 ? 0u - static_cast<unsigned>(number) : number;
    do {
        digits[--start] = static_cast<char16_t>(u'0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (number < 0)
        digits[--start] = u'-';
    out.append(reinterpret_cast<const QChar*>(digits + start), 12 - start);
}

void appendPadded(QString& out, int number)
{
    if (number >= 0)
        out.append(QLatin1Char(' '));
    appendPlain(out, number);
}

QString plainForm(int number)
{
    QString text;
    appendPlain(text, number);
    return text;
}

void trimBlanks(QString& text)
{
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1) == QLatin1Char(' '))
        --end;
    qsizetype begin = 0;
    while (begin < end && text.at(begin) == QLatin1Char(' '))
        ++begin;
    if (end < text.size())
        text.truncate(end);
    if (begin > 0)
        text.remove(0, begin);
}

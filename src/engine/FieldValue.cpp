#include "engine/FieldValue.h"

#include <limits>

namespace {

struct ReadNumber {
    qint64 value = 0;
    qsizetype consumed = 0; // characters taken, sign included
    bool hasDigits = false;
};

ReadNumber readLeadingNumber(QStringView text)
{
    ReadNumber read;
    qsizetype pos = 0;
    bool negative = false;
    if (pos < text.size() && (text[pos] == u'+' || text[pos] == u'-')) {
        negative = text[pos] == u'-';
        ++pos;
    }
    qint64 magnitude = 0;
    while (pos < text.size() && text[pos] >= u'0' && text[pos] <= u'9') {
        read.hasDigits = true;
        magnitude = qMin(magnitude * 10 + (text[pos].unicode() - u'0'), FieldValueCeiling);
        ++pos;
    }
    read.value = negative ? -magnitude : magnitude;
    read.consumed = pos;
    return read;
}

} // namespace

qint64 FieldValue(QStringView text)
{
    return readLeadingNumber(text).value;
}

std::optional<qint16> FieldToInt16(QStringView text)
{
    const ReadNumber read = readLeadingNumber(text);
    if (!read.hasDigits || read.consumed != text.size())
        return std::nullopt;
    if (read.value < std::numeric_limits<qint16>::min() ||
        read.value > std::numeric_limits<qint16>::max())
        return std::nullopt;
    return static_cast<qint16>(read.value);
}

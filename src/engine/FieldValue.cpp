/*
 * Reads field text in two ways: a lenient scan for the leading number, and a strict 16-bit reading
 * left to WholeNumber.
 */
#include "engine/FieldValue.h"

#include "model/WholeNumber.h"

namespace {

qint64 readLeadingNumber(QStringView text)
{
    qsizetype pos = 0;
    bool negative = false;
    if (pos < text.size() && (text[pos] == u'+' || text[pos] == u'-')) {
        negative = text[pos] == u'-';
        ++pos;
    }
    qint64 magnitude = 0;
    while (pos < text.size() && text[pos] >= u'0' && text[pos] <= u'9') {
        // Clamping at every digit keeps the next product near ten times the ceiling, well inside
        // qint64.
        magnitude = qMin(magnitude * 10 + (text[pos].unicode() - u'0'), FieldValueCeiling);
        ++pos;
    }
    return negative ? -magnitude : magnitude;
}

} // namespace

qint64 FieldValue(QStringView text)
{
    return readLeadingNumber(text);
}

std::optional<qint16> FieldToInt16(QStringView text)
{
    return WholeNumber::readInt16(text);
}

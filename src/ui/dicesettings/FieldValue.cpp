/*
 * Reads a number from field text in one pass from left to right; no input is reported as an error.
 */
#include "ui/dicesettings/FieldValue.h"

namespace {
// Far beyond every limit and every 16-bit value, yet nowhere near overflowing qint64.
constexpr qint64 SaturatedMagnitude = Q_INT64_C(1000000000000);
} // namespace

qint64 FieldValue(const QString& text)
{
    qsizetype position = 0;
    bool negative = false;
    if (position < text.size() && (text[position] == u'+' || text[position] == u'-')) {
        negative = text[position] == u'-';
        ++position;
    }
    qint64 magnitude = 0;
    for (; position < text.size(); ++position) {
        const QChar character = text[position];
        if (character < u'0' || character > u'9') {
            break;
        }
        // Capping after each digit keeps the next product near ten trillion, well within qint64,
        // however many digits follow.
        magnitude = qMin(magnitude * 10 + (character.unicode() - u'0'), SaturatedMagnitude);
    }
    return negative ? -magnitude : magnitude;
}

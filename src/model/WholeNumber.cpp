#include "model/WholeNumber.h"

#include <algorithm>
#include <limits>

namespace WholeNumber {

std::optional<qint64> read(QStringView text)
{
    const bool negative = text.startsWith(u'-');
    const qsizetype digitsFrom = negative || text.startsWith(u'+') ? 1 : 0;
    if (text.size() <= digitsFrom)
        return std::nullopt;
    qint64 magnitude = 0;
    for (const QChar c : text.sliced(digitsFrom)) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        magnitude = std::min(magnitude * 10 + (c.unicode() - u'0'), Bound);
    }
    return negative ? -magnitude : magnitude;
}

std::optional<qint16> readInt16(QStringView text)
{
    const std::optional<qint64> value = read(text);
    if (!value || *value < std::numeric_limits<qint16>::min() ||
        *value > std::numeric_limits<qint16>::max())
        return std::nullopt;
    return static_cast<qint16>(*value);
}

} // namespace WholeNumber

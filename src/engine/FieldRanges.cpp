#include "engine/FieldRanges.h"

namespace {

// Division that rounds towards minus infinity, so the rules hold for any die size.
qint64 floorDiv(qint64 a, qint64 b)
{
    const qint64 q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// Extreme values an averaging die may replace: D / 3 rounded half up.
qint64 thirdOf(qint64 d)
{
    return floorDiv(2 * d + 3, 6);
}

} // namespace

namespace FieldRanges {

// The largest whole number below D / 2.
qint64 belowHalf(qint64 dieSize)
{
    return floorDiv(5000 * dieSize + 9999, 10000) - 1;
}

FieldRange digitStart(qint64, qint64 d)
{
    return {0, d == 10 ? 0 : 1};
}

FieldRange averagingFaces(qint64, qint64 d)
{
    return {1, thirdOf(d)};
}

FieldRange denominator(qint64, qint64 d)
{
    return {2, floorDiv(d, 2)};
}

FieldRange digitAdder(qint64, qint64 d)
{
    return {0, d > 9 ? 0 : 9 - d};
}

FieldRange countAdder(qint64, qint64 d)
{
    return {1 - d, d - 1};
}

} // namespace FieldRanges

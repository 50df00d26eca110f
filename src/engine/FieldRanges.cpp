#include "engine/FieldRanges.h"

namespace {

// Division that rounds towards minus infinity, so the rules hold for any die size.
qint64 floorDiv(qint64 a, qint64 b)
{
    const qint64 q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// Highest face values that may reroll: the largest whole number below D / 2.
qint64 halfBelow(qint64 d)
{
    return floorDiv(5000 * d + 9999, 10000) - 1;
}

// Extreme values an averaging die may replace: D / 3 rounded half up.
qint64 thirdOf(qint64 d)
{
    return floorDiv(2 * d + 3, 6);
}

} // namespace

namespace FieldRanges {

FieldRange anyCount(qint64, qint64)
{
    return {1, 9999};
}

FieldRange pairOrMore(qint64, qint64)
{
    return {2, 9999};
}

FieldRange digitCount(qint64, qint64)
{
    return {2, 12};
}

FieldRange anySize(qint64, qint64)
{
    return {2, 30000};
}

FieldRange digitSize(qint64, qint64)
{
    return {2, 10};
}

FieldRange fourOrMore(qint64, qint64)
{
    return {4, 30000};
}

FieldRange averagingSize(qint64, qint64)
{
    return {4, 100};
}

FieldRange anyParam(qint64, qint64)
{
    return {0, 9999};
}

FieldRange fewerThanDice(qint64 n, qint64)
{
    return {1, n - 1};
}

FieldRange digitStart(qint64, qint64 d)
{
    return {0, d == 10 ? 0 : 1};
}

FieldRange rerollFaces(qint64, qint64 d)
{
    return {1, halfBelow(d)};
}

FieldRange bodySides(qint64, qint64 d)
{
    return {0, halfBelow(d)};
}

FieldRange innerFace(qint64, qint64 d)
{
    return {2, d - 1};
}

FieldRange averagingFaces(qint64, qint64 d)
{
    return {1, thirdOf(d)};
}

FieldRange botchDice(qint64, qint64)
{
    return {0, 2};
}

FieldRange wildRule(qint64 n, qint64)
{
    return {0, n - 1};
}

FieldRange seriesFace(qint64, qint64 d)
{
    return {1, d - 1};
}

FieldRange denominator(qint64, qint64 d)
{
    return {2, floorDiv(d, 2)};
}

FieldRange anyAdder(qint64, qint64)
{
    return {-30000, 30000};
}

FieldRange digitAdder(qint64, qint64 d)
{
    return {0, d > 9 ? 0 : 9 - d};
}

FieldRange countAdder(qint64, qint64 d)
{
    return {1 - d, d - 1};
}

FieldRange notNegative(qint64, qint64)
{
    return {0, 30000};
}

} // namespace FieldRanges

#pragma once

#include <QtGlobal>

// The range a field of the dice settings may take for one die type. A range may be empty (lower
// above upper) at sizes too small for the type.
struct FieldRange {
    qint64 lower;
    qint64 upper;
};

// A range, given the number of dice and the die size it may depend on; both are read wide, as
// the dialog's fields are.
using FieldRangeRule = FieldRange (*)(qint64 numDice, qint64 dieSize);

// The ranges of the four limited fields for one die type.
struct FieldRangeRules {
    FieldRangeRule numDice = nullptr;
    FieldRangeRule dieSize = nullptr;
    FieldRangeRule dieParam = nullptr;
    FieldRangeRule dieAdder = nullptr;
};

// The ranges the die types share, named for what they allow.
namespace FieldRanges {

template <qint64 Lower, qint64 Upper> FieldRange fixed(qint64, qint64)
{
    return {Lower, Upper};
}

inline constexpr FieldRangeRule anyCount = fixed<1, 9999>;
inline constexpr FieldRangeRule pairOrMore = fixed<2, 9999>; // to keep some of them
inline constexpr FieldRangeRule digitCount = fixed<2, 12>;

inline constexpr FieldRangeRule anySize = fixed<2, 30000>;
inline constexpr FieldRangeRule digitSize = fixed<2, 10>;
inline constexpr FieldRangeRule fourOrMore = fixed<4, 30000>;
inline constexpr FieldRangeRule averagingSize = fixed<4, 100>;

// Lower up to the number of dice less Less.
template <qint64 Lower, qint64 Less> FieldRange belowDice(qint64 numDice, qint64)
{
    return {Lower, numDice - Less};
}
// Lower up to the die size less Less.
template <qint64 Lower, qint64 Less> FieldRange belowFaces(qint64, qint64 dieSize)
{
    return {Lower, dieSize - Less};
}
// Lower up to the largest whole number below half the faces: the faces at one end of a die.
qint64 belowHalf(qint64 dieSize);
template <qint64 Lower> FieldRange endFaces(qint64, qint64 dieSize)
{
    return {Lower, belowHalf(dieSize)};
}

inline constexpr FieldRangeRule anyParam = fixed<0, 9999>; // for a type that uses none
inline constexpr FieldRangeRule botchDice = fixed<0, 2>;
inline constexpr FieldRangeRule fewerThanDice = belowDice<1, 1>; // dice kept
inline constexpr FieldRangeRule wildRule = belowDice<0, 1>;
inline constexpr FieldRangeRule innerFace = belowFaces<2, 1>; // 2..D-1
inline constexpr FieldRangeRule seriesFace = belowFaces<1, 1>;
inline constexpr FieldRangeRule rerollFaces = endFaces<1>;
inline constexpr FieldRangeRule bodySides = endFaces<0>;
FieldRange digitStart(qint64 numDice, qint64 dieSize);     // 0 or 1, 0 alone for d10
FieldRange averagingFaces(qint64 numDice, qint64 dieSize); // 1..a third of the faces
FieldRange denominator(qint64 numDice, qint64 dieSize);    // 2..half the faces

inline constexpr FieldRangeRule anyAdder = fixed<-30000, 30000>;
inline constexpr FieldRangeRule notNegative = fixed<0, 30000>;
FieldRange digitAdder(qint64 numDice, qint64 dieSize); // keeps the top digit at most 9
FieldRange countAdder(qint64 numDice, qint64 dieSize); // 1-D..D-1

} // namespace FieldRanges

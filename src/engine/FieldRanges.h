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
FieldRange anyCount(qint64 numDice, qint64 dieSize);   // 1..9999 dice
FieldRange pairOrMore(qint64 numDice, qint64 dieSize); // 2..9999 dice, to keep some
FieldRange digitCount(qint64 numDice, qint64 dieSize); // 2..12 digits

FieldRange anySize(qint64 numDice, qint64 dieSize);       // 2..30000 faces
FieldRange digitSize(qint64 numDice, qint64 dieSize);     // 2..10 faces
FieldRange fourOrMore(qint64 numDice, qint64 dieSize);    // 4..30000 faces
FieldRange averagingSize(qint64 numDice, qint64 dieSize); // 4..100 faces

FieldRange anyParam(qint64 numDice, qint64 dieSize);       // 0..9999, unused
FieldRange fewerThanDice(qint64 numDice, qint64 dieSize);  // 1..N-1 dice kept
FieldRange digitStart(qint64 numDice, qint64 dieSize);     // 0 or 1, 0 alone for d10
FieldRange rerollFaces(qint64 numDice, qint64 dieSize);    // 1..below half the faces
FieldRange bodySides(qint64 numDice, qint64 dieSize);      // 0..below half the faces
FieldRange innerFace(qint64 numDice, qint64 dieSize);      // 2..D-1
FieldRange averagingFaces(qint64 numDice, qint64 dieSize); // 1..a third of the faces
FieldRange botchDice(qint64 numDice, qint64 dieSize);      // 0..2
FieldRange wildRule(qint64 numDice, qint64 dieSize);       // 0..N-1
FieldRange seriesFace(qint64 numDice, qint64 dieSize);     // 1..D-1
FieldRange denominator(qint64 numDice, qint64 dieSize);    // 2..half the faces

FieldRange anyAdder(qint64 numDice, qint64 dieSize);    // -30000..30000
FieldRange digitAdder(qint64 numDice, qint64 dieSize);  // keeps the top digit at most 9
FieldRange countAdder(qint64 numDice, qint64 dieSize);  // 1-D..D-1
FieldRange notNegative(qint64 numDice, qint64 dieSize); // 0..30000
} // namespace FieldRanges

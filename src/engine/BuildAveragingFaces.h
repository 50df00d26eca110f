#pragma once

#include <QtGlobal>

#include <span>

// The face table of an averaging die: index i (1..size) holds the value of face i; index 0 is
// never a face.
inline constexpr int AveragingFaceTableSize = 101;
// The most faces an averaging die can have.
inline constexpr int MaxAveragingFaces = AveragingFaceTableSize - 1;

// The most extreme values an averaging die of size faces may replace: size / 3, rounded half
// up. Beyond it the replacement would run past the ends of the die.
int averagingParamLimit(int size);

// Fills faces(1..size) for an averaging die whose param most extreme values are replaced, from
// the middle outwards, by values nearer the middle. A size outside 1..100 leaves the table as it
// is; callers refuse such a die first.
void BuildAveragingFaces(std::span<qint16, AveragingFaceTableSize> faces, int size, int param);

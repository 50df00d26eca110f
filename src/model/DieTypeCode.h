#pragma once

#include <QtGlobal>

// The value a dice setting stores in DieType; it selects the rule by which the setting rolls.
// Everything else about each type is in its entry in engine/DieTypeRegistry.cpp.
namespace DieTypeCode {
inline constexpr qint16 Total = 0;
inline constexpr qint16 TotalHighest = 10;
inline constexpr qint16 TotalLowest = 11;
inline constexpr qint16 DigitDice = 20;
inline constexpr qint16 OpenEnded = 30;
inline constexpr qint16 OpenHigh = 31;
inline constexpr qint16 OpenLow = 32;
inline constexpr qint16 CountUnder = 40;
inline constexpr qint16 CountOver = 41;
inline constexpr qint16 TotalUnder = 50;
inline constexpr qint16 TotalOver = 51;
inline constexpr qint16 Averaging = 60;
inline constexpr qint16 Fudge = 61;
inline constexpr qint16 ArsMagica = 62;
inline constexpr qint16 Champions = 63;
inline constexpr qint16 Exalted = 64;
inline constexpr qint16 WegWild = 65;
inline constexpr qint16 SeriesCount = 70;
inline constexpr qint16 Divided = 80;
} // namespace DieTypeCode

#pragma once

#include "engine/RollRefusal.h"

#include <QtGlobal>

// The engine's 16-bit arithmetic: every step that leaves -32768..32767 throws the overflow
// refusal instead of wrapping. Operands are taken wide so callers can pass draws and members
// alike; a sum of several terms is checked one step at a time, left to right.
inline qint16 checked16(qint64 value)
{
    if (value < -32768 || value > 32767)
        throw RollRefusal::overflow();
    return static_cast<qint16>(value);
}

inline qint16 checkedAdd(qint64 a, qint64 b)
{
    return checked16(a + b);
}

inline qint16 checkedSub(qint64 a, qint64 b)
{
    return checked16(a - b);
}

inline qint16 checkedMul(qint64 a, qint64 b)
{
    return checked16(a * b);
}

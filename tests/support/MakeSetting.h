#pragma once

#include "model/clsDiceSetting.h"

// A setting of the given numbers, unlabelled, for the tests' tables.
inline clsDiceSetting makeSetting(int type, int dice, int size, int param, int dieAdder = 0,
                                  int totalAdder = 0, int multiplier = 1, int sort = 0)
{
    clsDiceSetting s;
    s.DieType = static_cast<qint16>(type);
    s.NumDice = static_cast<qint16>(dice);
    s.DieSize = static_cast<qint16>(size);
    s.DieParam = static_cast<qint16>(param);
    s.DieAdder = static_cast<qint16>(dieAdder);
    s.TotalAdder = static_cast<qint16>(totalAdder);
    s.TotalMultiplier = static_cast<qint16>(multiplier);
    s.SortType = static_cast<qint16>(sort);
    return s;
}

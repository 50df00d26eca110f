#pragma once

#include "model/clsDiceSetting.h"

// A setting of the given numbers, unlabelled, for the tests' tables; the modifiers and the order
// left out are a new button's.
inline clsDiceSetting makeSetting(int type, int dice, int size, int param,
                                  int dieAdder = clsDiceSetting{}.DieAdder,
                                  int totalAdder = clsDiceSetting{}.TotalAdder,
                                  int multiplier = clsDiceSetting{}.TotalMultiplier,
                                  int sort = clsDiceSetting{}.SortType)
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

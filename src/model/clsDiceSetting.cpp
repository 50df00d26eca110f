#include "model/clsDiceSetting.h"

void clsDiceSetting::Create(qint16 size)
{
    Label = size == 100 ? QStringLiteral("d%") : QStringLiteral("d") + QString::number(size);
    DieType = 0;
    NumDice = 1;
    DieSize = size;
    DieParam = 1;
    DieAdder = 0;
    TotalAdder = 0;
    TotalMultiplier = 1;
    SortType = 0;
}

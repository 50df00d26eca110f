#include "model/clsDiceSetting.h"

void clsDiceSetting::Create(qint16 size)
{
    *this = clsDiceSetting{};
    DieSize = size;
    Label = size == 100 ? QStringLiteral("d%") : QStringLiteral("d") + QString::number(size);
}

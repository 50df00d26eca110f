#include "ScriptedRandomSource.h"

#include <QTest>

int ScriptedRandomSource::face(int n)
{
    return take(1, n, QStringLiteral("f%1").arg(n));
}

int ScriptedRandomSource::zeroBased(int n)
{
    return take(0, n - 1, QStringLiteral("z%1").arg(n));
}

int ScriptedRandomSource::take(int low, int high, const QString& request)
{
    requests_ << request;
    if (next_ >= draws_.size()) {
        overrun_ = true;
        return low;
    }
    const int draw = draws_.at(next_++);
    if (draw < low || draw > high)
        qWarning("scripted draw %d does not fit request %s", draw, qPrintable(request));
    return draw;
}

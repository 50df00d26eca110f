/*
 * Both kinds of draw go through take(), which logs the request before it looks at the script, so
 * draws beyond the script are logged too.
 */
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
    // A draw that does not fit is used up all the same; qFail only records the failure and
    // returns, so a value within the range still has to go back.
    if (draw < low || draw > high) {
        QTest::qFail(
            qPrintable(
                QStringLiteral("scripted draw %1 does not fit request %2").arg(draw).arg(request)),
            __FILE__, __LINE__);
        return low;
    }
    return draw;
}

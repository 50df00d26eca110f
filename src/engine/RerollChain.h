#pragma once

#include "engine/NumberForms.h"
#include "engine/RollContext.h"

#include <QChar>
#include <QString>

// The reroll chain of the open-ended dice and the WEG wild die: roll again while the reroll lies
// above highEndStart, adding or subtracting each reroll, writing "+r" or "-r" for each and "=sum"
// at the end. The sums are checked, so a long chain ends in an overflow rather than running on.
enum class RerollSign { Add, Subtract };

// Writes into the text of the die that beginText started.
struct DieTextWriter {
    RollContext& roll;
    void character(QChar c) { roll.appendText(c); }
    void number(int n) { roll.appendTextPlain(n); }
};

// Writes at the end of the details.
struct DetailsWriter {
    QString& details;
    void character(QChar c) { details.append(c); }
    void number(int n) { appendPlain(details, n); }
};

template <typename Writer>
qint16 rollRerollChain(RollContext& roll, qint16 sum, RerollSign sign, int highEndStart,
                       Writer& out)
{
    const int size = roll.setting.DieSize;
    const bool adds = sign == RerollSign::Add;
    int next = 0;
    do {
        next = roll.face(size);
        out.character(adds ? QLatin1Char('+') : QLatin1Char('-'));
        out.number(next);
        sum = adds ? checkedAdd(sum, next) : checkedSub(sum, next);
    } while (next > highEndStart);
    out.character(QLatin1Char('='));
    out.number(sum);
    return sum;
}

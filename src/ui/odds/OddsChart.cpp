#include "ui/odds/OddsChart.h"

#include <QPainter>
#include <QPalette>
#include <algorithm>

OddsChart::OddsChart(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("chtOdds"));
    setAccessibleName(QStringLiteral("Chart of the odds"));
    setMinimumSize(240, 120);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void OddsChart::setOdds(const OddsDistribution& odds, const std::optional<RollResult>& highlighted)
{
    odds_ = odds;
    highlighted_ = highlighted;
    QStringList parts;
    for (const OddsOutcome& outcome : odds.outcomes)
        parts.append(QStringLiteral("%1: %2%")
                         .arg(outcome.result)
                         .arg(outcome.probability * 100, 0, 'g', 3));
    setAccessibleDescription(parts.join(QStringLiteral("; ")));
    update();
}

void OddsChart::clear()
{
    odds_ = {};
    highlighted_.reset();
    setAccessibleDescription({});
    update();
}

void OddsChart::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().base());
    const QList<OddsOutcome>& outcomes = odds_.outcomes;
    if (outcomes.isEmpty())
        return;
    double highest = 0;
    for (const OddsOutcome& outcome : outcomes)
        highest = std::max(highest, outcome.probability);
    if (highest <= 0)
        return;

    const QRectF area = QRectF(rect()).adjusted(4, 4, -4, -4);
    // Thousands of results still draw in time: each pixel column takes the tallest bar in it.
    const double step = area.width() / double(outcomes.size());
    const QColor bar = palette().color(QPalette::Mid);
    const QColor mark = palette().color(QPalette::Highlight);
    for (qsizetype i = 0; i < outcomes.size(); ++i) {
        const OddsOutcome& outcome = outcomes.at(i);
        const double height = area.height() * outcome.probability / highest;
        const bool isMarked = highlighted_ && outcome.key == *highlighted_;
        if (height < 0.5 && !isMarked)
            continue;
        QRectF r(area.left() + static_cast<double>(i) * step, area.bottom() - height,
                 std::max(step * 0.8, 1.0), std::max(height, 1.0));
        if (isMarked)
            r.setWidth(std::max(r.width(), 3.0));
        painter.fillRect(r, isMarked ? mark : bar);
    }
}

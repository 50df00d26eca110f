#pragma once

#include "odds/OddsDistribution.h"

#include <QWidget>

// A bar chart of a distribution: one bar per result in the listed order, the last result rolled
// drawn in the highlight colour. Its accessible description is the table in words, so a screen
// reader has what the picture shows.
class OddsChart final : public QWidget {
    Q_OBJECT

public:
    explicit OddsChart(QWidget* parent = nullptr);

    void setOdds(const OddsDistribution& odds, const std::optional<RollResult>& highlighted);
    void clear();

    QSize sizeHint() const override { return {360, 180}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    OddsDistribution odds_;
    std::optional<RollResult> highlighted_;
};

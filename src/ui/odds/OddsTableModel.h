#pragma once

#include "odds/OddsDistribution.h"

#include <QAbstractTableModel>

// The odds as a table: result, P(=), P(>=), P(<=). A model rather than a filled widget, so that
// the tens of thousands of results of a large roll show at once.
class OddsTableModel final : public QAbstractTableModel {
    Q_OBJECT

public:
    using QAbstractTableModel::QAbstractTableModel;

    void setOdds(const OddsDistribution& odds);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    OddsDistribution odds_;
};

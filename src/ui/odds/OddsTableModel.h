#pragma once

#include "odds/OddsDistribution.h"

#include <QAbstractTableModel>
#include <optional>

class QTableView;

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

    // The longest text a column shows, its title included, which sets the column's width.
    QString longestText(int column) const;

private:
    static std::optional<double> probabilityIn(const OddsOutcome& outcome, int column);

    OddsDistribution odds_;
};

// Sizes the columns of a table of the odds so that no cell is cut or wraps, and keeps the table
// at least as wide as they are.
void fitOddsColumns(QTableView* table);

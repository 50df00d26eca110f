#include "ui/odds/OddsTableModel.h"

#include "odds/OddsText.h"

void OddsTableModel::setOdds(const OddsDistribution& odds)
{
    beginResetModel();
    odds_ = odds;
    endResetModel();
}

int OddsTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(odds_.outcomes.size());
}

int OddsTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 4;
}

QVariant OddsTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= odds_.outcomes.size())
        return {};
    const OddsOutcome& outcome = odds_.outcomes.at(index.row());
    if (role == Qt::TextAlignmentRole)
        return int(index.column() == 0 ? Qt::AlignLeft | Qt::AlignVCenter
                                       : Qt::AlignRight | Qt::AlignVCenter);
    if (role == Qt::ToolTipRole && !odds_.exact && index.column() == 1)
        return QStringLiteral("%1 to %2 (%3% confidence)")
            .arg(percentText(outcome.lower), percentText(outcome.upper))
            .arg(qRound(odds_.confidence * 100));
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole)
        return {};
    switch (index.column()) {
    case 0: return outcome.result;
    case 1: return percentText(outcome.probability);
    case 2: return outcome.numeric ? percentText(outcome.atLeast) : QString();
    default: return outcome.numeric ? percentText(outcome.atMost) : QString();
    }
}

QVariant OddsTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    static const char* const titles[] = {"Result", "P(=)", "P(\u2265)", "P(\u2264)"};
    return section >= 0 && section < 4 ? QString::fromUtf8(titles[section]) : QVariant();
}

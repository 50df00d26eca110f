/*
 * Serves a distribution of odds to a table view, one row for each outcome in its stored order and
 * four fixed columns. data() gets a cell's figure from probabilityIn() and decides by role whether
 * to show it, speak it or explain it. fitOddsColumns() asks the model for its longest texts, so it
 * has to run once the table has its model and odds, and again when new odds bring longer results.
 */
#include "ui/odds/OddsTableModel.h"

#include "odds/OddsText.h"

#include <QHeaderView>
#include <QStyle>
#include <QTableView>
#include <algorithm>

void OddsTableModel::setOdds(const OddsDistribution& odds)
{
    // The data has to change between the two calls: views drop their old indexes at the reset and
    // ask for the row count afresh.
    beginResetModel();
    odds_ = odds;
    endResetModel();
}

int OddsTableModel::rowCount(const QModelIndex& parent) const
{
    // Rows have no children, so a valid parent gets none.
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
    // Odds that are not exact show the bounds of their estimate here. The test comes before the
    // one for shortened figures, so in this column the bounds win.
    if (role == Qt::ToolTipRole && !odds_.exact && index.column() == 1)
        return QStringLiteral("%1 to %2 (%3% confidence)")
            .arg(percentText(outcome.lower), percentText(outcome.upper))
            .arg(qRound(odds_.confidence * 100));
    const std::optional<double> probability = probabilityIn(outcome, index.column());
    // A cell that shows less than the figure has it whole in its tool tip.
    if (role == Qt::ToolTipRole && probability &&
        tablePercentText(*probability) != percentText(*probability))
        return QString::number(*probability * 100, 'g', 3) + QLatin1Char('%');
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole)
        return {};
    const QString text = index.column() == 0 ? outcome.result
                         : probability       ? tablePercentText(*probability)
                                             : QString();
    // A screen reader moving down reads a whole row without its column titles, so each cell
    // it hears names its column ("P(=) 25.0%").
    if (role == Qt::AccessibleTextRole && !text.isEmpty())
        return headerData(index.column(), Qt::Horizontal).toString() + QLatin1Char(' ') + text;
    return text;
}

// An outcome that is no number has no place in an order, so its last two columns yield nothing and
// stay blank; a zero would read as a real probability.
std::optional<double> OddsTableModel::probabilityIn(const OddsOutcome& outcome, int column)
{
    switch (column) {
    case 1: return outcome.probability;
    case 2: return outcome.numeric ? std::optional<double>(outcome.atLeast) : std::nullopt;
    case 3: return outcome.numeric ? std::optional<double>(outcome.atMost) : std::nullopt;
    default: return std::nullopt;
    }
}

QString OddsTableModel::longestText(int column) const
{
    QString longest = headerData(column, Qt::Horizontal).toString();
    // A figure is at most eight characters; digits are of one width in the fonts tables use.
    if (column > 0)
        return longest.size() > 8 ? longest : QStringLiteral(">99.999%");
    // Length is counted in characters, not measured, which spares a font measurement for each of
    // many rows.
    for (const OddsOutcome& outcome : odds_.outcomes)
        if (outcome.result.size() > longest.size())
            longest = outcome.result;
    return longest;
}

void fitOddsColumns(QTableView* table)
{
    auto* model = qobject_cast<OddsTableModel*>(table->model());
    // The cast fails for a table with no model or another one, a proxy included, and the table is
    // then left as it is.
    if (!model)
        return;
    QHeaderView* header = table->horizontalHeader();
    const QFontMetrics cells = table->fontMetrics();
    const QFontMetrics titles = header->fontMetrics();
    // A cell's text between the style's margins, and a little air.
    const int margin = 2 * (table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1) +
                       cells.horizontalAdvance(QLatin1Char(' ')) * 2;
    int total = 0;
    for (int column = 0; column < model->columnCount(); ++column) {
        // Titles may be in another font than the cells, so both are measured and the wider one
        // counts.
        const int width = std::max(cells.horizontalAdvance(model->longestText(column)),
                                   titles.horizontalAdvance(
                                       model->headerData(column, Qt::Horizontal).toString()) +
                                       titles.horizontalAdvance(QStringLiteral("  "))) +
                          margin;
        header->resizeSection(column, width);
        total += width;
    }
    const int scrollBar = table->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // Room for the vertical scroll bar is always included, so its appearance covers no column.
    // Columns of 300, a bar of 16 and a frame of 1 make 320.
    table->setMinimumWidth(total + scrollBar + 2 * table->frameWidth() + 2);
}

QVariant OddsTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    // fromUtf8() needs the two signs stored as UTF-8 in these literals.
    static const char* const titles[] = {"Result", "P(=)", "P(\u2265)", "P(\u2264)"};
    return section >= 0 && section < 4 ? QString::fromUtf8(titles[section]) : QVariant();
}

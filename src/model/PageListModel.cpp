#include "model/PageListModel.h"

#include "model/PageBook.h"

PageListModel::PageListModel(const PageBook& book, QObject* parent)
    : QAbstractListModel(parent), book_(book)
{
    connectBook();
}

PageListModel::PageListModel(const PageBook& book, QString lastEntry, QObject* parent)
    : QAbstractListModel(parent), book_(book), lastEntry_(std::move(lastEntry)), hasLastEntry_(true)
{
    connectBook();
}

void PageListModel::connectBook()
{
    connect(&book_, &PageBook::pagesAboutToBeReplaced, this, &PageListModel::beginResetModel);
    connect(&book_, &PageBook::pagesReplaced, this, &PageListModel::endResetModel);
    connect(&book_, &PageBook::pageAboutToBeAdded, this,
            [this](int index) { beginInsertRows({}, index, index); });
    connect(&book_, &PageBook::pageAdded, this, &PageListModel::endInsertRows);
    connect(&book_, &PageBook::pageRenamed, this, [this](int index) {
        const QModelIndex changed = this->index(index);
        emit dataChanged(changed, changed, {Qt::DisplayRole, Qt::EditRole});
    });
    connect(&book_, &PageBook::pageAboutToBeRemoved, this,
            [this](int index) { beginRemoveRows({}, index, index); });
    connect(&book_, &PageBook::pageRemoved, this, &PageListModel::endRemoveRows);
    connect(&book_, &PageBook::pageAboutToBeMoved, this, [this](int from, int to) {
        // A row moved down goes before the row after its new place.
        beginMoveRows({}, from, from, {}, to > from ? to + 1 : to);
    });
    connect(&book_, &PageBook::pageMoved, this, &PageListModel::endMoveRows);
}

int PageListModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    return book_.count() + (hasLastEntry_ ? 1 : 0);
}

bool PageListModel::isLastEntry(int row) const
{
    return hasLastEntry_ && row == book_.count();
}

QVariant PageListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.parent().isValid() || index.column() != 0)
        return {};
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    const int row = index.row();
    if (row >= 0 && row < book_.count())
        return book_.at(row).Label;
    if (isLastEntry(row))
        return lastEntry_;
    return {};
}

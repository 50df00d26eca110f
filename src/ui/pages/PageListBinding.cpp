#include "ui/pages/PageListBinding.h"

#include "model/PageListModel.h"

#include <QComboBox>

PageListBinding::PageListBinding(const PageBook& book, QComboBox& pageList)
    : QObject(&pageList), pageList_(pageList),
      model_(new PageListModel(book, ManagePagesEntry(), this))
{
    // A combo box selects another entry, and says so, when rows come and go around its
    // selection. The list is kept quiet from before it hears of a change until after it has
    // followed it: these connections are made before and after its own, and run in that order.
    connect(model_, &QAbstractItemModel::rowsAboutToBeInserted, this, &PageListBinding::quiet);
    connect(model_, &QAbstractItemModel::rowsAboutToBeRemoved, this, &PageListBinding::quiet);
    connect(model_, &QAbstractItemModel::rowsAboutToBeMoved, this, &PageListBinding::quiet);
    connect(model_, &QAbstractItemModel::modelAboutToBeReset, this, &PageListBinding::quiet);

    pageList_.setModel(model_);
    pageList_.setCurrentIndex(-1);

    connect(model_, &QAbstractItemModel::rowsInserted, this, &PageListBinding::loud);
    connect(model_, &QAbstractItemModel::rowsMoved, this, &PageListBinding::loud);
    connect(model_, &QAbstractItemModel::rowsRemoved, this,
            [this](const QModelIndex&, int first, int last) {
                if (selectedBefore_ >= first && selectedBefore_ <= last)
                    pageList_.setCurrentIndex(-1);
                loud();
            });
    connect(model_, &QAbstractItemModel::modelReset, this, [this] {
        pageList_.setCurrentIndex(-1);
        loud();
    });
}

void PageListBinding::quiet()
{
    selectedBefore_ = pageList_.currentIndex();
    wasBlocked_ = pageList_.blockSignals(true);
}

void PageListBinding::loud()
{
    pageList_.blockSignals(wasBlocked_);
}

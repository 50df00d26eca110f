#include "ui/pages/PageListBinding.h"

#include "model/PageBook.h"

#include <QComboBox>
#include <QSignalBlocker>

PageListBinding::PageListBinding(const PageBook& book, QComboBox& pageList)
    : QObject(&pageList), book_(book), pageList_(pageList)
{
    connect(&book, &PageBook::pagesReplaced, this, &PageListBinding::refill);
    connect(&book, &PageBook::pageAdded, this, &PageListBinding::insertEntry);
    connect(&book, &PageBook::pageRenamed, this, &PageListBinding::renameEntry);
    connect(&book, &PageBook::pageRemoved, this, &PageListBinding::removeEntry);
    connect(&book, &PageBook::pageMoved, this, &PageListBinding::moveEntry);
    refill();
}

void PageListBinding::refill()
{
    const QSignalBlocker blocker(&pageList_);
    pageList_.clear();
    pageList_.addItems(book_.pages().labels());
    pageList_.addItem(ManagePagesEntry());
    pageList_.setCurrentIndex(-1);
}

void PageListBinding::insertEntry(int index)
{
    const QSignalBlocker blocker(&pageList_);
    pageList_.insertItem(index, book_.at(index).Label);
}

void PageListBinding::renameEntry(int index)
{
    pageList_.setItemText(index, book_.at(index).Label);
}

void PageListBinding::removeEntry(int index)
{
    const QSignalBlocker blocker(&pageList_);
    const bool selected = pageList_.currentIndex() == index;
    pageList_.removeItem(index);
    if (selected)
        pageList_.setCurrentIndex(-1);
}

// A moved entry that was selected comes back unselected, as any removed entry does.
void PageListBinding::moveEntry(int from, int to)
{
    removeEntry(from);
    insertEntry(to);
}

/*
 * Changes the page collection first and the combo box after it, so an addition or renaming the
 * collection refuses leaves the list as it was. The editor owns none of what it is given:
 * collection, list, index and current-page pointer must outlive it.
 */
#include "ui/pages/PageListEditor.h"

#include "ui/pages/PageManagerRules.h"

#include <QComboBox>
#include <QSignalBlocker>

PageListEditor::PageListEditor(PageCollection& pages, QComboBox& pageList, qint16& lastPageIndex,
                               clsPage*& currentPage)
    : pages_(&pages), pageList_(&pageList), lastPageIndex_(&lastPageIndex),
      currentPage_(&currentPage)
{
}

void PageListEditor::refill()
{
    const QSignalBlocker blocker(pageList_);
    pageList_->clear();
    pageList_->addItems(pages_->labels());
    pageList_->addItem(ManagePagesEntry());
    // A combo box selects an entry when an empty one is filled, so the selection is cleared last.
    pageList_->setCurrentIndex(-1);
}

bool PageListEditor::addPage(const QString& name)
{
    auto page = std::make_unique<clsPage>();
    page->Create();
    page->Label = name;
    if (!pages_->append(std::move(page)))
        return false;
    const QSignalBlocker blocker(pageList_);
    // With three pages the list has four entries, and the new one goes in at 3, before "Manage
    // Pages...".
    pageList_->insertItem(pageList_->count() - 1, name);
    return true;
}

bool PageListEditor::renamePage(int index, const QString& newName)
{
    if (!pages_->rename(index, newName))
        return false;
    pageList_->setItemText(index, newName);
    return true;
}

bool PageListEditor::deletePage(int index)
{
    if (pages_->count() <= 1)
        return false;
    // The page lives until this method returns, so the current-page pointer is cleared before it
    // could dangle.
    const std::unique_ptr<clsPage> page = pages_->takeAt(index);
    if (*currentPage_ == page.get())
        *currentPage_ = nullptr;
    removeListEntry(index);
    *lastPageIndex_ =
        static_cast<qint16>(PageManagerRules::LastPageIndexAfterDelete(*lastPageIndex_, index));
    return true;
}

void PageListEditor::movePage(int from, int to)
{
    pages_->move(from, to);
    // A moved entry that was selected comes back unselected, as any removed entry does.
    removeListEntry(from);
    const QSignalBlocker blocker(pageList_);
    // Moving 0 to 2 in A, B, C leaves B, C after the removal; inserting at 2 gives B, C, A.
    pageList_->insertItem(to, pages_->at(to).Label);
    *lastPageIndex_ =
        static_cast<qint16>(PageManagerRules::LastPageIndexAfterMove(*lastPageIndex_, from, to));
}

void PageListEditor::removeListEntry(int index)
{
    const QSignalBlocker blocker(pageList_);
    // Read before the removal, after which the combo box may have selected a neighbour.
    const bool selected = pageList_->currentIndex() == index;
    pageList_->removeItem(index);
    if (selected)
        pageList_->setCurrentIndex(-1);
}

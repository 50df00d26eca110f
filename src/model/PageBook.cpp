#include "model/PageBook.h"

#include <algorithm>

int PageBook::lastPageIndexAfterDelete(int lastPageIndex, int deleted)
{
    if (lastPageIndex == deleted)
        return 0;
    return lastPageIndex > deleted ? lastPageIndex - 1 : lastPageIndex;
}

int PageBook::lastPageIndexAfterMove(int lastPageIndex, int from, int to)
{
    if (lastPageIndex == from)
        return to;
    return lastPageIndex == to ? from : lastPageIndex;
}

PageBook::PageBook(QObject* parent) : QObject(parent) {}

QList<const clsPage*> PageBook::inOrder() const
{
    QList<const clsPage*> ordered;
    ordered.reserve(pages_.count());
    for (int index = 0; index < pages_.count(); ++index)
        ordered.append(&pages_.at(index));
    return ordered;
}

void PageBook::setCurrentPage(clsPage* page)
{
    currentPage_ = page;
    emit currentPageChanged();
}

void PageBook::setLastPageIndex(int index)
{
    // The index is stored in 16 bits; the page list never holds more entries than that.
    lastPageIndex_ = static_cast<qint16>(std::clamp(index, -1, PageCollection::MaxCount));
}

void PageBook::replaceAll(PageCollection pages, int currentIndex)
{
    pages_ = std::move(pages);
    currentPage_ = &pages_.at(currentIndex);
    emit pagesReplaced();
    emit pagesChanged();
}

bool PageBook::addPage(const QString& name)
{
    auto page = std::make_unique<clsPage>();
    page->Create();
    page->Label = name;
    if (!pages_.append(std::move(page)))
        return false;
    emit pageAdded(pages_.count() - 1);
    emit pagesChanged();
    return true;
}

bool PageBook::renamePage(int index, const QString& newName)
{
    if (!pages_.rename(index, newName))
        return false;
    emit pageRenamed(index);
    emit pagesChanged();
    return true;
}

bool PageBook::deletePage(int index)
{
    if (pages_.count() <= 1 || index < 0 || index >= pages_.count())
        return false;
    const std::unique_ptr<clsPage> page = pages_.takeAt(index);
    if (currentPage_ == page.get())
        currentPage_ = nullptr;
    lastPageIndex_ = static_cast<qint16>(lastPageIndexAfterDelete(lastPageIndex_, index));
    emit pageRemoved(index);
    emit pagesChanged();
    return true;
}

void PageBook::movePage(int from, int to)
{
    pages_.move(from, to);
    lastPageIndex_ = static_cast<qint16>(lastPageIndexAfterMove(lastPageIndex_, from, to));
    emit pageMoved(from, to);
    emit pagesChanged();
}

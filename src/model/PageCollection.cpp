#include "model/PageCollection.h"

#include <algorithm>

bool PageCollection::sameKey(const QString& a, const QString& b)
{
    // Qt folds every Unicode letter (not only ASCII), so Ä and ä, or Σ and σ, name the same key.
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

clsPage* PageCollection::FindPage(const QString& name) const
{
    for (const auto& page : pages_)
        if (page->Label == name)
            return page.get();
    return nullptr;
}

bool PageCollection::containsIgnoringCase(const QString& name) const
{
    return takenByOther(name, nullptr);
}

int PageCollection::indexOf(const QString& name) const
{
    for (int i = 0; i < count(); ++i)
        if (pages_[static_cast<size_t>(i)]->Label == name)
            return i;
    return -1;
}

int PageCollection::indexOf(const clsPage* page) const
{
    for (int i = 0; i < count(); ++i)
        if (pages_[static_cast<size_t>(i)].get() == page)
            return i;
    return -1;
}

bool PageCollection::append(std::unique_ptr<clsPage> page)
{
    return insert(count(), std::move(page));
}

bool PageCollection::insert(int index, std::unique_ptr<clsPage> page)
{
    if (!page || index < 0 || index > count() || takenByOther(page->Label, nullptr))
        return false;
    pages_.insert(pages_.begin() + index, std::move(page));
    return true;
}

bool PageCollection::rename(int index, const QString& newName)
{
    clsPage& page = at(index);
    if (takenByOther(newName, &page))
        return false;
    page.Label = newName;
    return true;
}

std::unique_ptr<clsPage> PageCollection::takeAt(int index)
{
    auto it = pages_.begin() + index;
    std::unique_ptr<clsPage> page = std::move(*it);
    pages_.erase(it);
    return page;
}

void PageCollection::move(int from, int to)
{
    std::unique_ptr<clsPage> page = takeAt(from);
    pages_.insert(pages_.begin() + to, std::move(page));
}

QStringList PageCollection::labels() const
{
    QStringList result;
    result.reserve(count());
    for (const auto& page : pages_)
        result << page->Label;
    return result;
}

bool PageCollection::takenByOther(const QString& name, const clsPage* except) const
{
    return std::any_of(pages_.begin(), pages_.end(), [&](const auto& page) {
        return page.get() != except && sameKey(page->Label, name);
    });
}

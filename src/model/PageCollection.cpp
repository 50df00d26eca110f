#include "model/PageCollection.h"

bool PageCollection::sameKey(const QString& a, const QString& b)
{
    // Qt folds every Unicode letter (not only ASCII), so Ä and ä, or Σ and σ, name the same key.
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QString PageCollection::keyOf(const QString& name)
{
    // The comparison above folds one code point at a time (simple folding: ß stays ß), so the
    // key does exactly the same; folding the whole text at once may expand a letter. A folded
    // code point takes no more code units than the original, so the key is written in place,
    // with room for two units per unit should a character ever need more.
    const qsizetype size = name.size();
    QString key(size, Qt::Uninitialized);
    QChar* out = key.data();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar unit = name.at(i);
        char32_t codePoint = unit.unicode();
        if (unit.isHighSurrogate() && i + 1 < size && name.at(i + 1).isLowSurrogate())
            codePoint = QChar::surrogateToUcs4(unit, name.at(++i));
        const char32_t folded = QChar::toCaseFolded(codePoint);
        if (!QChar::requiresSurrogates(folded)) {
            *out++ = QChar(static_cast<char16_t>(folded));
            continue;
        }
        if (!QChar::requiresSurrogates(codePoint)) {
            const qsizetype written = out - key.constData();
            key.resize(2 * size);
            out = key.data() + written;
        }
        *out++ = QChar(QChar::highSurrogate(folded));
        *out++ = QChar(QChar::lowSurrogate(folded));
    }
    key.resize(out - key.constData());
    return key;
}

clsPage* PageCollection::FindPage(const QString& name) const
{
    return byLabel_.value(name, nullptr);
}

bool PageCollection::containsIgnoringCase(const QString& name) const
{
    return takenByOther(name, nullptr);
}

int PageCollection::indexOf(const clsPage* page) const
{
    if (!page)
        return -1;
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
    if (!page || index < 0 || index > count() || count() >= MaxCount ||
        takenByOther(page->Label, nullptr))
        return false;
    byLabel_.insert(page->Label, page.get());
    byKey_.insert(keyOf(page->Label), page.get());
    pages_.insert(pages_.begin() + index, std::move(page));
    return true;
}

bool PageCollection::rename(int index, const QString& newName)
{
    clsPage& page = at(index);
    if (takenByOther(newName, &page))
        return false;
    byLabel_.remove(page.Label);
    byKey_.remove(keyOf(page.Label));
    page.Label = newName;
    byLabel_.insert(newName, &page);
    byKey_.insert(keyOf(newName), &page);
    return true;
}

std::unique_ptr<clsPage> PageCollection::takeAt(int index)
{
    auto it = pages_.begin() + index;
    std::unique_ptr<clsPage> page = std::move(*it);
    pages_.erase(it);
    byLabel_.remove(page->Label);
    byKey_.remove(keyOf(page->Label));
    return page;
}

void PageCollection::move(int from, int to)
{
    // The label stays, so the index does too.
    auto page = std::move(pages_[static_cast<size_t>(from)]);
    pages_.erase(pages_.begin() + from);
    pages_.insert(pages_.begin() + to, std::move(page));
}

void PageCollection::clear()
{
    pages_.clear();
    byLabel_.clear();
    byKey_.clear();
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
    const clsPage* holder = holderOfKey(name);
    return holder && holder != except;
}

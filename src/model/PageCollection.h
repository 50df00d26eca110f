#pragma once

#include "model/clsPage.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

// The dice bar's pages in the user's order, with the lookup by name. Two pages whose names
// differ only in letter case (for any Unicode letter) can never both be held: every change
// that would break that is refused and leaves the collection as it was.
// Pages are held by pointer, so a page keeps its address while others are added, moved or removed.
// The lookups by name go through an index of case-folded labels kept in step with every change,
// so a store of many thousands of pages is read and written without comparing each name with
// every other. A page's label changes only through rename while the page is held.
class PageCollection {
public:
    // The most pages there can be: the store keeps the count, and the page list the index of the
    // page shown, as 16-bit numbers.
    static constexpr int MaxCount = 32767;

    int count() const { return static_cast<int>(pages_.size()); }
    bool isEmpty() const { return pages_.empty(); }

    clsPage& at(int index) { return *pages_.at(static_cast<size_t>(index)); }
    const clsPage& at(int index) const { return *pages_.at(static_cast<size_t>(index)); }

    // The page whose label equals name exactly, letter case counting; nullptr when none does.
    clsPage* FindPage(const QString& name) const;

    // True when some page's label equals name ignoring letter case.
    bool containsIgnoringCase(const QString& name) const;

    // Index of the page whose label equals name exactly, or -1.
    int indexOf(const QString& name) const { return indexOf(FindPage(name)); }
    int indexOf(const clsPage* page) const;

    // Adds a page at the end (append) or before index (insert). Refused (returns false, the page
    // is dropped) when its label is taken, ignoring case, or when MaxCount pages are held.
    bool append(std::unique_ptr<clsPage> page);
    bool insert(int index, std::unique_ptr<clsPage> page);

    // Renames the page at index. Refused when another page's label equals newName ignoring case.
    bool rename(int index, const QString& newName);

    std::unique_ptr<clsPage> takeAt(int index);
    void move(int from, int to);
    void clear();

    QStringList labels() const;

    // Two names that the collection treats as the same key.
    static bool sameKey(const QString& a, const QString& b);
    // The form in which two names that are the same key are equal.
    static QString keyOf(const QString& name);

private:
    clsPage* holderOfKey(const QString& name) const { return byKey_.value(keyOf(name), nullptr); }
    bool takenByOther(const QString& name, const clsPage* except) const;

    std::vector<std::unique_ptr<clsPage>> pages_;
    // Exact labels, for the lookups that count letter case; and the case-folded keys.
    QHash<QString, clsPage*> byLabel_;
    QHash<QString, clsPage*> byKey_;
};

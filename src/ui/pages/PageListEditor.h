#pragma once

#include "model/PageCollection.h"

#include <QString>
#include <QtGlobal>

class QComboBox;

// Applies page changes to the page collection and the dice bar's page list together, so that
// entry i of the list is always the label of page i and "Manage Pages..." stays last.
// Editing the list raises no selection change: the selected entry stays the same entry, and
// when that entry itself goes, nothing is selected, so the next selection always counts as
// a change.
class PageListEditor {
public:
    static QString ManagePagesEntry() { return QStringLiteral("Manage Pages..."); }

    PageListEditor(PageCollection& pages, QComboBox& pageList, qint16& lastPageIndex,
                   clsPage*& currentPage);

    const PageCollection& pages() const { return *pages_; }
    qint16 lastPageIndex() const { return *lastPageIndex_; }

    // Empties the list and fills it from the collection, with nothing selected.
    void refill();

    // Adds a page with the default settings under name, last in the page order.
    bool addPage(const QString& name);
    bool renamePage(int index, const QString& newName);
    // Removes the page; the bar's shown-page index keeps pointing at the page shown, or goes to
    // the first page when that was the one removed. The last page is never removed.
    bool deletePage(int index);
    // Moves the page at from to the neighbouring index to, keeping the shown-page index on its
    // page.
    void movePage(int from, int to);

private:
    void removeListEntry(int index);

    PageCollection* pages_;
    QComboBox* pageList_;
    qint16* lastPageIndex_;
    clsPage** currentPage_;
};

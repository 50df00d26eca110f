#pragma once

#include <QString>
#include <QStringList>

// The page manager's rules that need no window: which names exist, which name to propose,
// where the bar's shown-page index goes when entries are deleted or moved, and which buttons
// a selection enables.
namespace PageManagerRules {

// True when some name equals candidate ignoring letter case, by the same rule that keys the
// page collection, so every name accepted here is one the collection accepts.
bool PageExists(const QStringList& names, const QString& candidate);

// The first of "Page 1", "Page 2", ... that no existing name bears, ignoring case.
QString ProposePageName(const QStringList& names);

// The index of the page shown on the bar after entry deleted is removed: the same page when
// it stays, the first page when the shown page itself went.
int LastPageIndexAfterDelete(int lastPageIndex, int deleted);

// The index of the page shown on the bar after the entry at from moves to the neighbouring
// index to: it keeps pointing at the page that was shown.
int LastPageIndexAfterMove(int lastPageIndex, int from, int to);

struct ButtonStates {
    bool rename = false;
    bool remove = false;
    bool up = false;
    bool down = false;

    friend bool operator==(const ButtonStates&, const ButtonStates&) = default;
};

// Which of Rename, Delete, Move Up and Move Down a selection enables (selected is -1 for
// none). Delete needs a second page, so the last page can never be deleted.
ButtonStates EnabledButtons(int selected, int count);

} // namespace PageManagerRules

#pragma once

#include <QString>
#include <QStringList>

// The page manager's rules that need no window: which names exist, which name to propose and
// which buttons a selection enables.
namespace PageManagerRules {

// True when some name equals candidate ignoring letter case, by the same rule that keys the
// page collection, so every name accepted here is one the collection accepts.
bool PageExists(const QStringList& names, const QString& candidate);

// The first of "Page 1", "Page 2", ... that no existing name bears, ignoring case.
QString ProposePageName(const QStringList& names);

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

#pragma once

#include <QObject>
#include <QString>

class PageBook;
class QComboBox;

// Keeps a page list (the dice bar's combo box) in step with the page book: entry i is always
// the label of page i and "Manage Pages..." stays last.
// Following a change raises no selection change: the selected entry stays the same entry, and
// when that entry itself goes, nothing is selected, so the next selection always counts as a
// change.
class PageListBinding : public QObject {
    Q_OBJECT

public:
    static QString ManagePagesEntry() { return QStringLiteral("Manage Pages..."); }

    PageListBinding(const PageBook& book, QComboBox& pageList);

private:
    // Empties the list and fills it from the book, with nothing selected.
    void refill();
    void insertEntry(int index);
    void renameEntry(int index);
    void removeEntry(int index);
    void moveEntry(int from, int to);

    const PageBook& book_;
    QComboBox& pageList_;
};

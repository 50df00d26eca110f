#pragma once

#include <QObject>
#include <QString>

class PageBook;
class PageListModel;
class QComboBox;

// Makes a page list (the dice bar's combo box) a view of the page book: entry i is always the
// label of page i and "Manage Pages..." stays last, as rows of a PageListModel.
// Following a change of the book raises no selection change: the selected entry stays the same
// entry, and when that entry itself goes, or the pages are replaced whole, nothing is selected,
// so the next selection always counts as a change.
class PageListBinding : public QObject {
    Q_OBJECT

public:
    static QString ManagePagesEntry() { return QStringLiteral("Manage Pages..."); }

    PageListBinding(const PageBook& book, QComboBox& pageList);

    const PageListModel& model() const { return *model_; }

private:
    void quiet();
    void loud();

    QComboBox& pageList_;
    PageListModel* model_ = nullptr;
    // While the model changes its rows: whether the list's signals were blocked before, and
    // the entry selected then.
    bool wasBlocked_ = false;
    int selectedBefore_ = -1;
};

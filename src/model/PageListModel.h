#pragma once

#include <QAbstractListModel>
#include <QString>

class PageBook;

// The page book as a list for views: row i is page i, shown by its label. A list that needs an
// entry of its own after the pages (the dice bar's "Manage Pages...") gets it as one more row.
// The model follows every change the book announces; it never changes the book.
class PageListModel : public QAbstractListModel {
    Q_OBJECT

public:
    explicit PageListModel(const PageBook& book, QObject* parent = nullptr);
    PageListModel(const PageBook& book, QString lastEntry, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // True for the row after the pages, when the model has one.
    bool isLastEntry(int row) const;

private:
    void connectBook();

    const PageBook& book_;
    QString lastEntry_;
    bool hasLastEntry_ = false;
};

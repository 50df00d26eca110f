#pragma once

#include <QAbstractItemView>
#include <QItemSelectionModel>
#include <QStringList>

// The rows of a list view as a test reads and picks them.
inline QStringList rowTexts(const QAbstractItemView& view)
{
    QStringList texts;
    const QAbstractItemModel* model = view.model();
    for (int row = 0; row < model->rowCount(); ++row)
        texts << model->index(row, 0).data().toString();
    return texts;
}

// Selects the row and makes it current, as a click does; -1 leaves nothing selected.
inline void selectRow(QAbstractItemView& view, int row)
{
    view.setCurrentIndex(row < 0 ? QModelIndex() : view.model()->index(row, 0));
    if (row < 0)
        view.selectionModel()->clear();
}

#pragma once

#include <QComboBox>

// The dice bar's page list. Its entries are the pages' full labels (rows of the page book's
// list model), but a label of any length is drawn shortened to the list's width, in the closed
// list and in its drop-down, with the full label in the tool tip; nothing ever measures a whole
// label.
class PageListBox : public QComboBox {
    Q_OBJECT

public:
    explicit PageListBox(QWidget* parent = nullptr);

    // What the closed list shows of its current entry.
    QString shownText() const;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    int textWidth() const;
};

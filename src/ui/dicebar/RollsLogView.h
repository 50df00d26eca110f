#pragma once

#include <QListView>

class RollsLog;

// The rolls log on the screen: one line a roll, each cut at the view's width with its full text
// in the tool tip. Copying (Ctrl+C or the context menu) hands over the selected lines whole, in
// log order, one a line.
class RollsLogView : public QListView {
    Q_OBJECT

public:
    explicit RollsLogView(QWidget* parent = nullptr);

    RollsLog* log() const { return log_; }

    // Makes row the one selected line and brings it into view.
    void selectLine(int row);
    // The selected lines, whole, one a line.
    QString selectedText() const;

signals:
    void copyRequested(const QString& text);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void copySelection();

    RollsLog* log_;
};

#pragma once

#include "platform/HelpViewer.h"

#include <QWidget>
#include <memory>

class QTextBrowser;

// The program's help window: the HTML help file in a text browser. It stays open beside the dice
// bar without blocking it, and does not keep the program running once the bar has closed.
class HelpWindow : public QWidget {
    Q_OBJECT

public:
    // The anchor that marks the table of contents in the help file.
    static const QString ContentsAnchor;

    explicit HelpWindow(QWidget* parent = nullptr);

    // Loads the file, or returns to it, at its table of contents and brings the window forward.
    void showContents(const QString& helpFile);

    QTextBrowser* txtHelp = nullptr;

protected:
    // Esc closes the window, as it closes the program's other windows.
    void keyPressEvent(QKeyEvent* event) override;
};

// The help viewer of the program: one help window, made when help is first asked for.
class QtHelpViewer final : public HelpViewer {
public:
    QtHelpViewer();
    ~QtHelpViewer() override;

    void showContents(const QString& helpFile) override;
    HelpWindow* window() const { return window_.get(); }

private:
    std::unique_ptr<HelpWindow> window_;
};

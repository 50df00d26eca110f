#pragma once

#include <QString>

// The text behind the rolls log: one line per roll, lines joined by CR LF, at most MaxLines
// appended since it was last emptied. A text widget keeps a line break as one character, so each
// change also reports its positions in that form, letting the widget follow without being
// refilled.
class RollsLog {
public:
    static constexpr int MaxLines = 1000;

    struct Change {
        bool cleared = false;         // the whole text went before the append
        qsizetype droppedChars = 0;   // else: characters taken off the front (display form)
        QString appended;             // text added at the end, line break included
        qsizetype selectionStart = 0; // the new line, in the display form
        qsizetype selectionLength = 0;
    };

    Change append(const QString& line);
    void clear();

    const QString& text() const { return text_; }
    int lineCount() const { return lineCount_; }

private:
    QString text_;
    int lineCount_ = 0;
    qsizetype lineBreaks_ = 0; // CR LF pairs in text_, each one character when displayed
};

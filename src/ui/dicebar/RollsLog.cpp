#include "ui/dicebar/RollsLog.h"

namespace {

const QString LineBreak = QStringLiteral("\r\n");

} // namespace

RollsLog::Change RollsLog::append(const QString& line)
{
    Change change;
    if (lineCount_ < MaxLines) {
        ++lineCount_;
    } else if (const qsizetype first = text_.indexOf(LineBreak); first >= 0) {
        // No line break comes before the first one, so its display position is its own.
        text_.remove(0, first + LineBreak.size());
        --lineBreaks_;
        change.droppedChars = first + 1;
    } else {
        // A full count with no line break cannot come from appends alone; start afresh, and
        // count the line about to be added.
        clear();
        change.cleared = true;
        lineCount_ = 1;
    }

    if (!text_.isEmpty()) {
        change.appended = LineBreak;
        text_ += LineBreak;
        ++lineBreaks_;
    }
    change.selectionStart = text_.size() - lineBreaks_;
    change.appended += line;
    text_ += line;

    const qsizetype breaksInLine = line.count(LineBreak);
    lineBreaks_ += breaksInLine;
    change.selectionLength = line.size() - breaksInLine;
    return change;
}

void RollsLog::clear()
{
    text_.clear();
    lineCount_ = 0;
    lineBreaks_ = 0;
}

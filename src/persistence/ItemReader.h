#pragma once

#include <QString>
#include <QtGlobal>

// Takes the comma-separated items of a settings file one after another, across lines. An item
// ends at a comma or at the end of its line; blanks before it are skipped, and so are empty
// lines between records. A quoted item runs to its closing quote, reading "" inside as one
// quote; anything after the closing quote up to the comma or line end is dropped.
class ItemReader {
public:
    explicit ItemReader(QString text) : text_(std::move(text)) {}

    // False at the end of the file.
    bool readText(QString& value);

    enum class Number {
        Read,       // a whole number in the 16-bit range, or a word, which reads as 0
        Empty,      // nothing stood there; reads as 0
        OutOfRange, // a whole number outside the 16-bit range
        End,        // the end of the file
    };
    Number readNumber(qint16& value);
    // Reads an item and drops it; false at the end of the file.
    bool skip();

private:
    bool atLineBreak() const;
    void skipLineBreak();
    void skipBlanks();
    QString readQuoted();
    QString readPlain();

    QString text_;
    qsizetype pos_ = 0;
    bool afterComma_ = false;
};

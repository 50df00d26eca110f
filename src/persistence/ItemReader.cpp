/*
 * Splits the text with one cursor that only moves forward. readText takes an item together with
 * the comma or line break that ends it, and readNumber and skip are built on it. The cursor and
 * the note that a comma was just passed carry over between calls, so items must be asked for in
 * the order they stand.
 */
#include "persistence/ItemReader.h"

#include "model/WholeNumber.h"

namespace {

constexpr QChar quote = u'"';
constexpr QChar comma = u',';

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

} // namespace

bool ItemReader::atLineBreak() const
{
    return pos_ < text_.size() && (text_[pos_] == u'\r' || text_[pos_] == u'\n');
}

// Must be called on a line break, as the position is not checked. "\r\n" is passed as one break.
void ItemReader::skipLineBreak()
{
    if (text_[pos_] == u'\r' && pos_ + 1 < text_.size() && text_[pos_ + 1] == u'\n')
        ++pos_;
    ++pos_;
}

void ItemReader::skipBlanks()
{
    while (pos_ < text_.size() && isBlank(text_[pos_]))
        ++pos_;
}

QString ItemReader::readQuoted()
{
    QString value;
    ++pos_;
    // Runs of plain characters are taken whole; the loop stops at quotes and line breaks.
    while (pos_ < text_.size() && !atLineBreak()) {
        qsizetype end = pos_;
        while (end < text_.size() && text_[end] != quote && text_[end] != u'\r' &&
               text_[end] != u'\n')
            ++end;
        value.append(QStringView(text_).sliced(pos_, end - pos_));
        pos_ = end;
        // An unclosed quote ends with its line, so it cannot swallow the records below.
        if (pos_ >= text_.size() || atLineBreak())
            break;
        ++pos_; // the quote
        // A doubled quote adds one and reading goes on, so "a""b" gives a"b.
        if (pos_ < text_.size() && text_[pos_] == quote) {
            value.append(quote);
            ++pos_;
        } else {
            break;
        }
    }
    while (pos_ < text_.size() && text_[pos_] != comma && !atLineBreak())
        ++pos_;
    return value;
}

QString ItemReader::readPlain()
{
    const qsizetype start = pos_;
    while (pos_ < text_.size() && text_[pos_] != comma && !atLineBreak())
        ++pos_;
    qsizetype end = pos_;
    while (end > start && isBlank(text_[end - 1]))
        --end;
    return text_.sliced(start, end - start);
}

bool ItemReader::readText(QString& value)
{
    for (;;) {
        skipBlanks();
        if (pos_ >= text_.size())
            return false;
        // After a comma a line break means an empty item: "1," followed by a line "2" gives 1,
        // empty, 2. A comma at the very end of the text gives no further item.
        if (!atLineBreak() || afterComma_)
            break;
        skipLineBreak(); // an empty line between records
    }
    value = text_[pos_] == quote ? readQuoted() : readPlain();
    afterComma_ = false;
    if (pos_ < text_.size()) {
        if (text_[pos_] == comma) {
            afterComma_ = true;
            ++pos_;
        } else {
            skipLineBreak();
        }
    }
    return true;
}

ItemReader::Number ItemReader::readNumber(qint16& value)
{
    QString item;
    if (!readText(item))
        return Number::End;
    // Set after the end check, so Number::End leaves the caller's value untouched, while
    // OutOfRange leaves 0.
    value = 0;
    if (item.isEmpty())
        return Number::Empty;
    // A word reads as 0, but a whole number beyond 16 bits is no value the program wrote.
    if (!WholeNumber::read(item))
        return Number::Read;
    const std::optional<qint16> number = WholeNumber::readInt16(item);
    if (!number)
        return Number::OutOfRange;
    value = *number;
    return Number::Read;
}

bool ItemReader::skip()
{
    QString ignored;
    return readText(ignored);
}

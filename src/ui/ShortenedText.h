#pragma once

#include <QFont>
#include <QSize>
#include <QString>

class QFontMetrics;

// Texts of any length made to fit a place on the screen. A text may be very long (a page label
// of many megabytes, the details of thousands of dice); only the part that can be seen is ever
// laid out, so the work is bounded by the size of the place and not by the text.
namespace ShortenedText {

// The mark left where a text was cut.
inline constexpr QChar Ellipsis = QChar(0x2026);

// The most characters of a text that can show in width pixels: no readable glyph is narrower
// than half a pixel.
qsizetype charactersFor(int width);

// The first count characters of text, never splitting a surrogate pair.
QString head(const QString& text, qsizetype count);

// One line: the text itself when it fits in width, else its beginning followed by the ellipsis.
QString elided(const QString& text, const QFontMetrics& metrics, int width);

// Lines wrapped at word boundaries (or anywhere in a word too long for a line) in box: the text
// itself when all of it fits, else the lines that fit joined by line breaks, the last one cut
// with the ellipsis.
QString elidedLines(const QString& text, const QFont& font, QSize box);

// The largest point size from designed down to smallest, in half points, at which text fits in
// width on one line; smallest when none does.
qreal fittingPointSize(const QString& text, const QFont& font, int width, qreal smallest);

// A tool tip that shows the text whole when it is of a readable length (wrapped to the tip's
// width), and else its first MaxToolTipCharacters with the ellipsis.
inline constexpr qsizetype MaxToolTipCharacters = 4000;
QString toolTip(const QString& text);

} // namespace ShortenedText

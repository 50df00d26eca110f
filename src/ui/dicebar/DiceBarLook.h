#pragma once

#include <QColor>
#include <QFont>
#include <QPalette>

class QLabel;
class QAbstractItemView;

// Colours and fonts of the dice bar. Every colour comes from the palette the bar is drawn in:
// the result's two alternating colours (which roll is new) and the darker box of the label
// copied last carry meaning, so they are picked against that palette with enough contrast to
// read, in a light palette and a dark one alike.
namespace DiceBarLook {

// The result's text alternates between a red and a blue, so that two results in a row always
// differ even when they are the same number.
enum class Tone { Red, Blue };
Tone other(Tone tone);

// The desktop's default sans-serif font at the given size; the bar was designed for one the
// desktop may not have.
QFont sansFont(qreal pointSize);

void styleLabel(QLabel* label, qreal pointSize);
void styleRollsLog(QAbstractItemView* log);

// The boxes of the result and the details: the palette's base, and a shade of it towards the
// text for the one copied last.
QColor labelBackground(const QPalette& palette, bool copied);
// The red or the blue nearest the pure colour that reads on background in font.
QColor toneColour(Tone tone, const QColor& background, const QFont& font);
// Text that reads on background: the palette's own text colour where it does.
QColor textOn(const QPalette& palette, const QColor& background, const QFont& font);

// The result in tone, its box marked as copied or not; the details likewise, in text colour.
// palette is the bar's, which the labels' own colours are picked against.
void paintResult(QLabel* label, const QPalette& palette, Tone tone, bool copied);
void paintDetails(QLabel* label, const QPalette& palette, bool copied);
// The log's box in the palette's 3-D light colour where its text reads on it; its new line
// stays marked when the log does not have the focus.
void paintRollsLog(QAbstractItemView* log, const QPalette& palette);

QColor textColour(const QLabel* label);
QColor background(const QLabel* label);

} // namespace DiceBarLook

#pragma once

#include <QColor>
#include <QFont>

class QLabel;
class QAbstractItemView;

// Colours and fonts of the dice bar. The result's colour and the labels' backgrounds carry
// meaning (which roll is new, which label was copied last), so they are set and read here.
namespace DiceBarLook {

inline const QColor Red{255, 0, 0};
inline const QColor Blue{0, 0, 255};
inline const QColor LabelGrey{224, 224, 224};
inline const QColor CopiedGrey{192, 192, 192};

// The desktop's default sans-serif font at the given size; the bar was designed for one the
// desktop may not have.
QFont sansFont(qreal pointSize);

void styleLabel(QLabel* label, qreal pointSize);
void styleRollsLog(QAbstractItemView* log);

QColor textColour(const QLabel* label);
void setTextColour(QLabel* label, const QColor& colour);
QColor background(const QLabel* label);
void setBackground(QLabel* label, const QColor& colour);

} // namespace DiceBarLook

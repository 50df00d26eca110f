#include "ui/dicebar/DiceBarLook.h"

#include <QAbstractItemView>
#include <QFontDatabase>
#include <QLabel>
#include <QPalette>

namespace DiceBarLook {

namespace {

void setColour(QWidget* widget, QPalette::ColorRole role, const QColor& colour)
{
    QPalette palette = widget->palette();
    if (palette.color(role) == colour)
        return;
    palette.setColor(role, colour);
    widget->setPalette(palette);
}

} // namespace

QFont sansFont(qreal pointSize)
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(pointSize);
    return font;
}

void styleLabel(QLabel* label, qreal pointSize)
{
    label->setFont(sansFont(pointSize));
    // Roll texts are shown as they are, never read as markup.
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setLineWidth(1);
    label->setAutoFillBackground(true);
    setBackground(label, LabelGrey);
}

void styleRollsLog(QAbstractItemView* log)
{
    log->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    QPalette palette = log->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::Midlight));
    // The new line stays marked when the log does not have the focus.
    for (const QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText})
        palette.setColor(QPalette::Inactive, role, palette.color(QPalette::Active, role));
    log->setPalette(palette);
}

QColor textColour(const QLabel* label)
{
    return label->palette().color(QPalette::WindowText);
}

void setTextColour(QLabel* label, const QColor& colour)
{
    setColour(label, QPalette::WindowText, colour);
}

QColor background(const QLabel* label)
{
    return label->palette().color(QPalette::Window);
}

void setBackground(QLabel* label, const QColor& colour)
{
    setColour(label, QPalette::Window, colour);
}

} // namespace DiceBarLook

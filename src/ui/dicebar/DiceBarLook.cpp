#include "ui/dicebar/DiceBarLook.h"

#include "ui/Contrast.h"

#include <QAbstractItemView>
#include <QFontDatabase>
#include <QLabel>

namespace DiceBarLook {

namespace {

// How far the copied box is shaded from the base towards the text.
constexpr double CopiedShade = 0.22;

void setColours(QWidget* widget, const QList<std::pair<QPalette::ColorRole, QColor>>& colours)
{
    QPalette palette = widget->palette();
    bool changed = false;
    for (const auto& [role, colour] : colours) {
        for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
            changed = changed || palette.color(group, role) != colour;
            palette.setColor(group, role, colour);
        }
    }
    if (changed)
        widget->setPalette(palette);
}

} // namespace

Tone other(Tone tone)
{
    return tone == Tone::Red ? Tone::Blue : Tone::Red;
}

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
}

void styleRollsLog(QAbstractItemView* log)
{
    log->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

QColor labelBackground(const QPalette& palette, bool copied)
{
    const QColor base = palette.color(QPalette::Active, QPalette::Base);
    return copied
               ? Contrast::mix(base, palette.color(QPalette::Active, QPalette::Text), CopiedShade)
               : base;
}

QColor toneColour(Tone tone, const QColor& background, const QFont& font)
{
    const QColor pure = tone == Tone::Red ? QColor(255, 0, 0) : QColor(0, 0, 255);
    return Contrast::reaching(pure, background, Contrast::requiredFor(font));
}

QColor textOn(const QPalette& palette, const QColor& background, const QFont& font)
{
    return Contrast::reaching(palette.color(QPalette::Active, QPalette::Text), background,
                              Contrast::requiredFor(font));
}

void paintResult(QLabel* label, const QPalette& palette, Tone tone, bool copied)
{
    const QColor box = labelBackground(palette, copied);
    QFont captionFont = label->font();
    captionFont.setPointSizeF(8.0);
    setColours(label, {{QPalette::Window, box},
                       {QPalette::WindowText, toneColour(tone, box, label->font())},
                       {QPalette::Text, textOn(palette, box, captionFont)}});
}

void paintDetails(QLabel* label, const QPalette& palette, bool copied)
{
    const QColor box = labelBackground(palette, copied);
    setColours(label, {{QPalette::Window, box},
                       {QPalette::WindowText, textOn(palette, box, label->font())}});
}

void paintRollsLog(QAbstractItemView* log, const QPalette& palette)
{
    const QColor light = palette.color(QPalette::Active, QPalette::Midlight);
    const QColor text = palette.color(QPalette::Active, QPalette::Text);
    const QColor base = Contrast::ratio(text, light) >= Contrast::NormalText
                            ? light
                            : palette.color(QPalette::Active, QPalette::Base);
    setColours(log, {{QPalette::Base, base},
                     {QPalette::Text, textOn(palette, base, log->font())},
                     {QPalette::Highlight, palette.color(QPalette::Active, QPalette::Highlight)},
                     {QPalette::HighlightedText,
                      palette.color(QPalette::Active, QPalette::HighlightedText)}});
}

QColor textColour(const QLabel* label)
{
    return label->palette().color(QPalette::WindowText);
}

QColor background(const QLabel* label)
{
    return label->palette().color(QPalette::Window);
}

} // namespace DiceBarLook

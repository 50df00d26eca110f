#include "ui/ShortenedLabel.h"

#include "ui/ShortenedText.h"

#include <QEvent>
#include <QFontMetrics>

ShortenedLabel::ShortenedLabel(Fit fit, QWidget* parent)
    : QLabel(parent), fit_(fit), designedFont_(font())
{
    setTextFormat(Qt::PlainText);
    setWordWrap(fit == Fit::WrappedLines);
}

void ShortenedLabel::setFullText(const QString& text)
{
    fullText_ = text;
    refit();
}

void ShortenedLabel::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    refit();
}

// A font set from outside is the designed one; the label's own shrinking is not.
void ShortenedLabel::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange && !refitting_) {
        designedFont_ = font();
        refit();
    }
}

// The part of the label that text is drawn in: inside the frame, less the indent that a framed
// label keeps from its edges.
QSize ShortenedLabel::textArea() const
{
    const int indent = QFontMetrics(font()).horizontalAdvance(QLatin1Char('x'));
    const QRect area = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    return {std::max(area.width() - indent, 1), std::max(area.height(), 1)};
}

void ShortenedLabel::refit()
{
    refitting_ = true;
    QString shown;
    if (fit_ == Fit::ShrinkingLine) {
        QFont sized = designedFont_;
        sized.setPointSizeF(ShortenedText::fittingPointSize(fullText_, designedFont_,
                                                            textArea().width(), MinimumPointSize));
        if (sized != font())
            setFont(sized);
        shown = ShortenedText::elided(fullText_, QFontMetrics(sized), textArea().width());
    } else {
        shown = ShortenedText::elidedLines(fullText_, font(), textArea());
    }
    refitting_ = false;

    shortened_ = shown != fullText_;
    if (text() != shown)
        setText(shown);
    setToolTip(shortened_ ? ShortenedText::toolTip(fullText_) : QString());
}

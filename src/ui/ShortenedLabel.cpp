#include "ui/ShortenedLabel.h"

#include "ui/ShortenedText.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QStyle>
#include <algorithm>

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
    placeCaption();
}

void ShortenedLabel::setCaption(const QString& caption)
{
    caption_ = caption;
    placeCaption();
    update();
}

QFont ShortenedLabel::captionFont() const
{
    QFont small = designedFont_;
    small.setPointSizeF(std::max(designedFont_.pointSizeF() * 0.3, MinimumPointSize));
    return small;
}

// The corner above and left of the text, inside the frame.
QRect ShortenedLabel::captionRect() const
{
    if (!captionShown_)
        return {};
    const QFontMetrics metrics(captionFont());
    const QRect area = contentsRect().adjusted(2, 1, -2, -1);
    return QRect(area.topLeft(), QSize(std::min(metrics.horizontalAdvance(caption_), area.width()),
                                       metrics.height()));
}

// The caption shows only whole and clear of the ink of the text, as the label centres it.
void ShortenedLabel::placeCaption()
{
    const QFontMetrics captionMetrics(captionFont());
    const QRect area = contentsRect().adjusted(2, 1, -2, -1);
    // Every character takes a pixel at least, so a caption longer than the area is wide is
    // never measured: a label of millions of characters costs nothing here.
    const bool measurable = !caption_.isEmpty() && caption_.size() <= area.width();
    const QRect wanted(area.topLeft(), QSize(measurable ? captionMetrics.horizontalAdvance(caption_)
                                                        : area.width() + 1,
                                             captionMetrics.height()));
    bool fits = measurable && area.contains(wanted);
    if (fits && !text().isEmpty()) {
        const QFontMetrics metrics(font());
        const QRect drawn = QStyle::alignedRect(
            layoutDirection(), alignment(),
            metrics.boundingRect(contentsRect(), int(alignment()), text()).size(), contentsRect());
        const QRect ink = metrics.tightBoundingRect(text()).translated(
            drawn.left(), drawn.top() + metrics.ascent());
        fits = !ink.adjusted(-2, -1, 2, 1).intersects(wanted);
    }
    captionShown_ = fits;

    QStringList tip;
    if (!caption_.isEmpty() && !captionShown_)
        tip << (caption_.size() <= ShortenedText::MaxToolTipCharacters
                    ? caption_
                    : ShortenedText::toolTip(caption_));
    if (shortened_)
        tip << ShortenedText::toolTip(fullText_);
    setToolTip(tip.join(QLatin1Char('\n')));
}

void ShortenedLabel::paintEvent(QPaintEvent* event)
{
    QLabel::paintEvent(event);
    if (!captionShown_)
        return;
    QPainter painter(this);
    painter.setFont(captionFont());
    painter.setPen(palette().color(QPalette::Text));
    painter.drawText(captionRect(), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, caption_);
}

#include "ui/ShortenedText.h"

#include <QFontMetrics>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextOption>

namespace ShortenedText {

qsizetype charactersFor(int width)
{
    return 2 * static_cast<qsizetype>(std::max(width, 0)) + 16;
}

QString head(const QString& text, qsizetype count)
{
    if (count >= text.size())
        return text;
    if (count > 0 && text.at(count - 1).isHighSurrogate())
        --count;
    return text.left(count);
}

QString elided(const QString& text, const QFontMetrics& metrics, int width)
{
    const qsizetype bound = charactersFor(width);
    if (text.size() <= bound)
        return metrics.elidedText(text, Qt::ElideRight, width);
    const QString start = head(text, bound);
    const QString shown = metrics.elidedText(start, Qt::ElideRight, width);
    // Characters of no width at all can make even the bounded start fit; the rest is still cut.
    return shown == start ? start + Ellipsis : shown;
}

QString elidedLines(const QString& text, const QFont& font, QSize box)
{
    const QFontMetrics metrics(font);
    const int width = std::max(box.width(), 1);
    const int lineCount = std::max(box.height() / std::max(metrics.lineSpacing(), 1), 1);
    const qsizetype bound = lineCount * charactersFor(width);
    const QString start = head(text, bound);

    QTextLayout layout(start, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    QList<QTextLine> lines;
    bool more = start.size() < text.size();
    for (;;) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        if (lines.size() == lineCount) {
            more = true;
            break;
        }
        lines.append(line);
    }
    layout.endLayout();
    if (!more) {
        // All of it fits. The label wraps only at word boundaries, so where a word too long for
        // a line had to be broken, the breaks are given with the text.
        bool brokenInWord = false;
        for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
            const QTextLine& line = lines.at(i);
            const qsizetype end = line.textStart() + line.textLength();
            brokenInWord = brokenInWord || !start.at(end - 1).isSpace();
        }
        if (!brokenInWord)
            return text;
        QStringList broken;
        for (const QTextLine& line : lines)
            broken << QStringView(start).sliced(line.textStart(), line.textLength()).toString();
        return broken.join(QLatin1Char('\n'));
    }

    QString shown;
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
        const QTextLine& line = lines.at(i);
        shown += QStringView(start).sliced(line.textStart(), line.textLength()).trimmed();
        shown += QLatin1Char('\n');
    }
    // The last line takes everything after the lines above it, cut to the line's width.
    const QString rest = start.sliced(lines.isEmpty() ? 0 : lines.last().textStart());
    const QString last = metrics.elidedText(rest, Qt::ElideRight, width);
    return shown + (last == rest ? rest + Ellipsis : last);
}

qreal fittingPointSize(const QString& text, const QFont& font, int width, qreal smallest)
{
    // A text longer than any line can hold fits at no size.
    if (text.size() > charactersFor(width))
        return smallest;
    QFont sized = font;
    for (qreal size = font.pointSizeF(); size > smallest; size -= 0.5) {
        sized.setPointSizeF(size);
        if (QFontMetrics(sized).horizontalAdvance(text) <= width)
            return size;
    }
    return smallest;
}

QString toolTip(const QString& text)
{
    QString shown = head(text, MaxToolTipCharacters);
    if (shown.size() < text.size())
        shown += Ellipsis;
    // As rich text the tip wraps its lines instead of running off the screen.
    return Qt::convertFromPlainText(shown, Qt::WhiteSpaceNormal);
}

} // namespace ShortenedText

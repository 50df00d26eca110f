#include "ui/ShortenedItemDelegate.h"

#include "ui/ShortenedText.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QStyle>
#include <QToolTip>

namespace {

// The width an item's text is drawn in: the item less the style's text margins. Before the
// view knows the item's place (when it measures the item) the widget's width bounds it.
int textWidth(const QStyleOptionViewItem& option)
{
    const QWidget* widget = option.widget;
    const QStyle* style = widget ? widget->style() : nullptr;
    const int margin =
        style ? style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1 : 3;
    const int width = option.rect.width() > 0 ? option.rect.width() : widget ? widget->width() : 0;
    return std::max(width - 2 * margin, 1);
}

QString fullTextOf(const QModelIndex& index)
{
    const QVariant full = index.data(ShortenedItemDelegate::FullTextRole);
    return full.isValid() ? full.toString() : index.data(Qt::DisplayRole).toString();
}

} // namespace

void ShortenedItemDelegate::initStyleOption(QStyleOptionViewItem* option,
                                            const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    if (option->features & QStyleOptionViewItem::HasDisplay)
        option->text = ShortenedText::elided(option->text, option->fontMetrics, textWidth(*option));
}

bool ShortenedItemDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view,
                                      const QStyleOptionViewItem& option, const QModelIndex& index)
{
    if (!event || !view || event->type() != QEvent::ToolTip || !index.isValid())
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    QStyleOptionViewItem shown = option;
    initStyleOption(&shown, index);
    const QString full = fullTextOf(index);
    if (shown.text == full) {
        QToolTip::hideText();
        return true;
    }
    QToolTip::showText(event->globalPos(), ShortenedText::toolTip(full), view);
    return true;
}

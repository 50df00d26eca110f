#include "ui/AccessibleEvents.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QLineEdit>
#include <QPointer>

namespace AccessibleEvents {

namespace {

QAccessible::UpdateHandler previousHandler = nullptr;
// The control whose focus was told last.
QPointer<QObject> toldFocus;

void filter(QAccessibleEvent* event);

// The widget that takes the focus for this one.
const QWidget* focusTarget(const QWidget* widget)
{
    while (widget->focusProxy())
        widget = widget->focusProxy();
    return widget;
}

bool dropped(const QAccessibleEvent* event)
{
    QObject* object = event->object();
    if (event->type() == QAccessible::TextSelectionChanged) {
        const auto* edit = qobject_cast<const QLineEdit*>(object);
        return edit && (!edit->hasFocus() || toldFocus != focusTarget(edit));
    }
    if (event->type() == QAccessible::Focus) {
        // A drop-down's list has the focus while it is open; any other list only reports the
        // focus it really has.
        const auto* view = qobject_cast<const QAbstractItemView*>(object);
        return view && !view->hasFocus() && view->window()->windowType() != Qt::Popup;
    }
    return false;
}

void handOn(QAccessibleEvent* event)
{
    if (previousHandler) {
        previousHandler(event);
        return;
    }
    // Without a handler, Qt hands the event to the platform.
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(filter);
}

void filter(QAccessibleEvent* event)
{
    if (!tells(*event))
        return;
    handOn(event);
    if (const std::optional<int> child = focusedItemAfter(*event)) {
        QAccessibleEvent item(event->object(), QAccessible::Focus);
        item.setChild(*child);
        handOn(&item);
    }
}

} // namespace

bool tells(const QAccessibleEvent& event)
{
    // Qt has already told a table of its model change before it calls the handler, and the
    // platform takes no such event: passing it on would tell the table twice.
    if (dropped(&event) || event.type() == QAccessible::TableModelChanged)
        return false;
    if (event.type() == QAccessible::Focus)
        toldFocus = event.object();
    return true;
}

std::optional<int> focusedItemAfter(const QAccessibleEvent& event)
{
    const auto* view = qobject_cast<const QAbstractItemView*>(event.object());
    if (event.type() != QAccessible::Focus || !view || event.child() >= 0 ||
        !view->currentIndex().isValid())
        return std::nullopt;
    QAccessibleInterface* viewInterface = QAccessible::queryAccessibleInterface(event.object());
    QAccessibleTableInterface* table = viewInterface ? viewInterface->tableInterface() : nullptr;
    QAccessibleInterface* cell =
        table ? table->cellAt(view->currentIndex().row(), view->currentIndex().column()) : nullptr;
    const int child = cell ? viewInterface->indexOfChild(cell) : -1;
    return child >= 0 ? std::optional<int>(child) : std::nullopt;
}

void install()
{
    static const bool installed = [] {
        previousHandler = QAccessible::installUpdateHandler(filter);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace AccessibleEvents

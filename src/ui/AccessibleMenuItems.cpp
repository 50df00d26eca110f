#include "ui/AccessibleMenuItems.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QStyle>

namespace {

QString withoutMnemonic(QString text)
{
    for (qsizetype i = text.indexOf(QLatin1Char('&')); i >= 0 && i < text.size();
         i = text.indexOf(QLatin1Char('&'), i + 1))
        text.remove(i, 1);
    return text;
}

class MenuItemAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    MenuItemAccessible(QMenu* menu, QAction* action) : menu_(menu), action_(action) {}

    bool isValid() const override { return menu_ && action_; }
    QObject* object() const override { return action_; }
    QAccessibleInterface* parent() const override
    {
        return QAccessible::queryAccessibleInterface(menu_);
    }
    QAccessibleInterface* child(int index) const override
    {
        return index == 0 && action_->menu()
                   ? QAccessible::queryAccessibleInterface(action_->menu())
                   : nullptr;
    }
    int childCount() const override { return action_->menu() ? 1 : 0; }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return child && action_->menu() && child->object() == action_->menu() ? 0 : -1;
    }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return withoutMnemonic(action_->text());
        if (t == QAccessible::Accelerator)
            return action_->shortcut().toString(QKeySequence::NativeText);
        return {};
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override
    {
        const QRect local = menu_->actionGeometry(action_);
        return local.translated(menu_->mapToGlobal(QPoint(0, 0)));
    }
    // Qt tells no screen reader that a plain item can be checked, so such an item is a check
    // box within its menu, whose state is heard both ways.
    QAccessible::Role role() const override
    {
        if (action_->isSeparator())
            return QAccessible::Separator;
        return action_->isCheckable() ? QAccessible::CheckBox : QAccessible::MenuItem;
    }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.invisible = !menu_->isVisible() || !action_->isVisible();
        s.focused = menu_->activeAction() == action_;
        s.focusable = !action_->isSeparator();
        s.disabled = !action_->isEnabled() || action_->isSeparator();
        s.checkable = action_->isCheckable();
        s.checked = action_->isChecked();
        if (menu_->style()->styleHint(QStyle::SH_Menu_MouseTracking))
            s.hotTracked = true;
        return s;
    }
    void* interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::ActionInterface)
            return static_cast<QAccessibleActionInterface*>(this);
        return nullptr;
    }

    QStringList actionNames() const override
    {
        if (action_->isSeparator())
            return {};
        if (action_->menu())
            return {showMenuAction()};
        return {action_->isCheckable() ? toggleAction() : pressAction()};
    }
    void doAction(const QString& actionName) override
    {
        if (!action_->isEnabled())
            return;
        if (actionName == showMenuAction())
            menu_->setActiveAction(action_);
        else if (actionName == toggleAction() || actionName == pressAction())
            action_->trigger();
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QPointer<QMenu> menu_;
    QPointer<QAction> action_;
};

// A drop-down or context menu whose items are the ones above; Qt's own menu would count a
// check box among its items as none of them.
class MenuAccessible : public QAccessibleWidget {
public:
    explicit MenuAccessible(QMenu* menu) : QAccessibleWidget(menu, QAccessible::PopupMenu) {}

    QMenu* menu() const { return static_cast<QMenu*>(widget()); }

    QString text(QAccessible::Text t) const override
    {
        const QString text = QAccessibleWidget::text(t);
        if (text.isEmpty() && t == QAccessible::Name)
            return menu()->windowTitle();
        return text;
    }
    // The open menu holds the keyboard: until an item is chosen, the focus is the menu's.
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.focused = menu()->isVisible() && QApplication::activePopupWidget() == menu() &&
                    !menu()->activeAction();
        return s;
    }
    int childCount() const override { return static_cast<int>(menu()->actions().size()); }
    QAccessibleInterface* child(int index) const override
    {
        QAction* action = menu()->actions().value(index);
        return action ? QAccessible::queryAccessibleInterface(action) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        const auto* action = child ? qobject_cast<const QAction*>(child->object()) : nullptr;
        return action ? static_cast<int>(menu()->actions().indexOf(action)) : -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        QAction* action = menu()->actionAt(menu()->mapFromGlobal(QPoint(x, y)));
        return action && !action->isSeparator() ? QAccessible::queryAccessibleInterface(action)
                                                : nullptr;
    }
    // A menu belongs to the window it opens in, by its menu bar where it has one: a screen
    // reader that took it for a window of its own would hear the window come back at its
    // first item ("Tavix Dice frame.").
    QAccessibleInterface* parent() const override
    {
        for (QObject* owner : menu()->menuAction()->associatedObjects())
            if (auto* bar = qobject_cast<QMenuBar*>(owner))
                return QAccessible::queryAccessibleInterface(bar);
        if (QWidget* opener = menu()->parentWidget())
            return QAccessible::queryAccessibleInterface(opener->window());
        return QAccessibleWidget::parent();
    }
};

// A window also holds the context menus open over it, after its own controls: a menu that is
// no child of its window would be taken for a left-over and its name never said.
class WindowWithMenusAccessible : public QAccessibleWidget {
public:
    explicit WindowWithMenusAccessible(QWidget* window)
        : QAccessibleWidget(window, QAccessible::Window)
    {
    }

    QList<QMenu*> openMenus() const
    {
        QList<QMenu*> menus;
        for (QMenu* menu : widget()->findChildren<QMenu*>(Qt::FindDirectChildrenOnly))
            if (menu->isVisible())
                menus.append(menu);
        return menus;
    }
    int childCount() const override
    {
        return QAccessibleWidget::childCount() + static_cast<int>(openMenus().size());
    }
    QAccessibleInterface* child(int index) const override
    {
        const int own = QAccessibleWidget::childCount();
        if (index < own)
            return QAccessibleWidget::child(index);
        QMenu* menu = openMenus().value(index - own);
        return menu ? QAccessible::queryAccessibleInterface(menu) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        const int own = QAccessibleWidget::indexOfChild(child);
        if (own >= 0 || !child)
            return own;
        const auto found = openMenus().indexOf(qobject_cast<QMenu*>(child->object()));
        return found < 0 ? -1 : QAccessibleWidget::childCount() + static_cast<int>(found);
    }
};

QAccessibleInterface* menuItemInterface(const QString& className, QObject* object)
{
    if (className == QLatin1String("frmDiceBar") && object && object->isWidgetType())
        return new WindowWithMenusAccessible(static_cast<QWidget*>(object));
    if (className == QLatin1String("QMenu") && qobject_cast<QMenu*>(object))
        return new MenuAccessible(static_cast<QMenu*>(object));
    auto* action = qobject_cast<QAction*>(object);
    if (className != QLatin1String("QAction") || !action)
        return nullptr;
    // The menu the action is an item of; a menu's own action is an item of the bar or menu
    // that opens it, and keeps Qt's interface.
    for (QObject* owner : action->associatedObjects())
        if (auto* menu = qobject_cast<QMenu*>(owner); menu && menu->actions().contains(action))
            return new MenuItemAccessible(menu, action);
    return nullptr;
}

} // namespace

void useCheckableMenuItems()
{
    static const bool installed = [] {
        QAccessible::installFactory(menuItemInterface);
        return true;
    }();
    Q_UNUSED(installed);
}

void popupMenuHeard(QMenu* menu, const QPoint& at)
{
    menu->setActiveAction(nullptr);
    menu->popup(at);
    if (QAccessible::isActive()) {
        QAccessibleEvent opened(menu, QAccessible::Focus);
        QAccessible::updateAccessibility(&opened);
    }
}

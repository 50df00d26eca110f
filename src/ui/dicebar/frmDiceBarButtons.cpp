#include "ui/dicebar/frmDiceBar.h"

#include "ui/AccessibleMenuItems.h"
#include "ui/dicebar/DiceBarAccessible.h"

#include <QAction>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <algorithm>
#include <array>

namespace {

// The commands of a roll button's menu, in menu order; a new command is one more row here.
struct ButtonCommand {
    const char* name;
    QString caption;
    void (frmDiceBar::*run)(int index);
};

const std::array<ButtonCommand, 3>& buttonCommands()
{
    static const std::array<ButtonCommand, 3> commands{{
        {"mnuDiceRoll", QStringLiteral("Roll"), &frmDiceBar::RollButton},
        {"mnuDiceSettings", QStringLiteral("Dice Settings\u2026"), &frmDiceBar::OpenDiceSettings},
        {"mnuDiceOdds", QStringLiteral("Odds\u2026"), &frmDiceBar::ShowOdds},
    }};
    return commands;
}

} // namespace

void frmDiceBar::describeButton(int index, const clsDiceSetting& setting)
{
    if (index < 0 || index >= ButtonCount)
        return;
    QPushButton* roll = cmdDice[static_cast<size_t>(index)];
    QPushButton* settings = cmdDiceSettings[static_cast<size_t>(index)];

    // The tooltip of a label too long for its button is ShowButton's.
    roll->setAccessibleDescription(DiceBarAccessible::rollButtonDescription(setting));

    const QString settingsName = DiceBarAccessible::settingsButtonName(setting);
    settings->setAccessibleName(settingsName);
    settings->setToolTip(settingsName);
}

int frmDiceBar::rollButtonIndex(const QObject* widget) const
{
    const auto found = std::find(cmdDice.begin(), cmdDice.end(), widget);
    return found == cmdDice.end() ? -1 : static_cast<int>(found - cmdDice.begin());
}

int frmDiceBar::settingsButtonIndex(const QObject* widget) const
{
    const auto found = std::find(cmdDiceSettings.begin(), cmdDiceSettings.end(), widget);
    return found == cmdDiceSettings.end() ? -1 : static_cast<int>(found - cmdDiceSettings.begin());
}

bool frmDiceBar::handleButtonKeys(QObject* watched, const QKeyEvent& key)
{
    const Qt::KeyboardModifiers modifiers =
        key.modifiers() & ~Qt::KeyboardModifiers(Qt::KeypadModifier);
    const int roll = rollButtonIndex(watched);
    if (roll >= 0 && ((key.key() == Qt::Key_Menu && modifiers == Qt::NoModifier) ||
                      (key.key() == Qt::Key_F10 && modifiers == Qt::ShiftModifier))) {
        const QPushButton* button = cmdDice[static_cast<size_t>(roll)];
        ShowButtonMenu(roll, QPoint(0, button->height()));
        return true;
    }
    // Enter and the keypad's Enter press the focused button: a roll button rolls, a settings
    // button opens its dialog.
    if ((key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) &&
        modifiers == Qt::NoModifier) {
        if (auto* button = qobject_cast<QPushButton*>(watched);
            button && (roll >= 0 || settingsButtonIndex(watched) >= 0)) {
            button->click();
            return true;
        }
    }
    return false;
}

void frmDiceBar::ShowButtonMenu(int index, QPoint at)
{
    if (index < 0 || index >= ButtonCount)
        return;
    if (!buttonMenu_) {
        buttonMenu_ = new QMenu(this);
        buttonMenu_->setObjectName(QStringLiteral("mnuDiceButton"));
        for (const ButtonCommand& command : buttonCommands())
            buttonMenu_->addAction(command.caption)->setObjectName(QLatin1String(command.name));
    }
    // The menu is made once; each opening points its commands at the button it opened on.
    const QList<QAction*> actions = buttonMenu_->actions();
    for (size_t i = 0; i < buttonCommands().size(); ++i) {
        QAction* action = actions.at(static_cast<qsizetype>(i));
        action->disconnect(this);
        connect(action, &QAction::triggered, this,
                [this, run = buttonCommands()[i].run, index] { (this->*run)(index); });
    }
    // Named after its button, so that a screen reader says whose menu opened.
    buttonMenu_->setWindowTitle(Caption(cmdDice[static_cast<size_t>(index)])
                                    .replace(QStringLiteral("&&"), QStringLiteral("&")));
    popupMenuHeard(buttonMenu_, cmdDice[static_cast<size_t>(index)]->mapToGlobal(at));
}

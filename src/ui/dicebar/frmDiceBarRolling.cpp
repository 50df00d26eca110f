#include "ui/dicebar/frmDiceBar.h"

#include "platform/Clipboard.h"
#include "platform/SoundDevice.h"
#include "ui/dicebar/DiceBarAccessible.h"
#include "ui/dicebar/DiceBarLook.h"

#include <QAction>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>

void frmDiceBar::RollButton(int index)
{
    if (index < 0 || index >= ButtonCount || !ptrCurrentPage)
        return;
    lastButtonIndex = static_cast<qint16>(index);

    QString details;
    clsDiceSetting& setting = ptrCurrentPage->Button(index + 1);
    const QString result = setting.Roll(details, platform_.random);
    lblResult->setText(result);
    lblDetails->setText(details);
    lblDetails->setAccessibleDescription(details);
    // Announced on every roll, also when the result repeats the last one.
    DiceBarAccessible::announceName(lblResult,
                                    DiceBarAccessible::resultName(setting.Label, result));

    // Two results in a row always differ in colour, even when they are the same number.
    DiceBarLook::setTextColour(lblResult, DiceBarLook::textColour(lblResult) == DiceBarLook::Red
                                              ? DiceBarLook::Blue
                                              : DiceBarLook::Red);
    DiceBarLook::setBackground(lblResult, DiceBarLook::LabelGrey);
    DiceBarLook::setBackground(lblDetails, DiceBarLook::LabelGrey);

    if (mnuOptionsSound->isChecked()) {
        // Never waits: the sound plays on while the bar goes on; Prev makes the next roll play
        // it from its beginning.
        platform_.sound.play();
        platform_.sound.prev();
    }

    appendToRollsLog(cmdDice[static_cast<size_t>(index)]->text() + QStringLiteral(": ") +
                     lblResult->text() + QStringLiteral(" (") + lblDetails->text() +
                     QLatin1Char(')'));
}

void frmDiceBar::appendToRollsLog(const QString& line)
{
    const RollsLog::Change change = rollsLog_.append(line);

    // The widget follows the change rather than being refilled, so a full log costs no more
    // per roll than an empty one.
    QTextCursor cursor(txtRollsLog->document());
    if (change.cleared) {
        txtRollsLog->clear();
    } else if (change.droppedChars > 0) {
        cursor.setPosition(0);
        cursor.setPosition(static_cast<int>(change.droppedChars), QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
    }
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(change.appended);

    // Selecting the new line also scrolls the log to its end.
    cursor.setPosition(static_cast<int>(change.selectionStart));
    cursor.setPosition(static_cast<int>(change.selectionStart + change.selectionLength),
                       QTextCursor::KeepAnchor);
    txtRollsLog->setTextCursor(cursor);
}

void frmDiceBar::clearRollsLog()
{
    rollsLog_.clear();
    txtRollsLog->clear();
}

void frmDiceBar::copyLabel(QLabel* copied, QLabel* other)
{
    platform_.clipboard.setText(copied->text());
    DiceBarLook::setBackground(copied, DiceBarLook::CopiedGrey);
    DiceBarLook::setBackground(other, DiceBarLook::LabelGrey);
}

// Typed characters: digits roll, Space rolls again, P opens the page manager. Every character
// is used up here, so none reaches the control with the focus. Keys with Ctrl, Alt or Meta are
// no typing and go their usual way: menu shortcuts, and copying from the log.
bool frmDiceBar::handleTypedCharacters(QObject* watched, const QKeyEvent& key)
{
    const QString text = key.text();
    if (text.isEmpty() || key.key() == Qt::Key_Tab || key.key() == Qt::Key_Backtab)
        return false;
    if (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;

    for (const QChar typed : text) {
        const QChar character = typed.toUpper();
        if (character >= QLatin1Char('1') && character <= QLatin1Char('8')) {
            RollButton(character.digitValue() - 1);
        } else if (character == QLatin1Char(' ')) {
            // A focused settings button is pressed by Space, as buttons are; everywhere else
            // Space rolls again.
            if (const int settings = settingsButtonIndex(watched); settings >= 0)
                OpenDiceSettings(settings);
            else
                RollButton(lastButtonIndex);
        } else if (character == QLatin1Char('P')) {
            // Choosing the last entry opens the page manager, as a pick from the list does.
            const int managePages = cmbPages->count() - 1;
            if (cmbPages->currentIndex() != managePages)
                cmbPages->setCurrentIndex(managePages);
            else
                OpenPageManager();
        }
    }
    return true;
}

bool frmDiceBar::handleLabelMouse(QLabel* label, const QEvent& event)
{
    QLabel* other = label == lblResult ? lblDetails : lblResult;
    const auto& mouse = static_cast<const QMouseEvent&>(event);
    if (mouse.button() != Qt::LeftButton)
        return false;

    if (event.type() == QEvent::MouseButtonDblClick) {
        swallowNextLabelRelease_ = true;
        RollButton(lastButtonIndex);
        return true;
    }
    if (event.type() == QEvent::MouseButtonRelease) {
        if (swallowNextLabelRelease_) {
            swallowNextLabelRelease_ = false;
            return true;
        }
        if (label->rect().contains(mouse.position().toPoint()))
            copyLabel(label, other);
        return true;
    }
    if (event.type() == QEvent::MouseButtonPress)
        swallowNextLabelRelease_ = false;
    return false;
}

bool frmDiceBar::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        if (handleButtonKeys(watched, *static_cast<QKeyEvent*>(event)) ||
            handleTypedCharacters(watched, *static_cast<QKeyEvent*>(event)))
            return true;
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        if (watched == lblResult || watched == lblDetails)
            return handleLabelMouse(static_cast<QLabel*>(watched), *event);
        if (watched == txtRollsLog->viewport() && event->type() == QEvent::MouseButtonDblClick) {
            clearRollsLog();
            return true;
        }
        break;
    default: break;
    }
    return QMainWindow::eventFilter(watched, event);
}

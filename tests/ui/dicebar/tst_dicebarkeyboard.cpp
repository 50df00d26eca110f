/*
 * Sends keys and context menu events to the dice bar's buttons and checks which button rolls,
 * which settings dialog opens and what assistive technology can read afterwards. The tests that
 * watch rolls replace the random source with a scripted one, whose list of requests shows how many
 * rolls were made and with which die. A dialog is opened through driveModal, which takes the
 * action that opens it and a callback that reads the caption and cancels. Button indexes count
 * from 0 on the bar, but from 1 in captions and in the page data.
 */
#include "Controls.h"
#include "DiceBarFixture.h"
#include "EditSetting.h"
#include "ui/dicesettings/frmDiceSettings.h"
#include <QTextDocumentFragment>

#include <QAccessible>
#include <QAction>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

using namespace Qt::StringLiterals;

// Everything the bar does works from the keyboard: Enter and Space on its buttons, the roll
// buttons' own menu; and each roll is announced to a screen reader.
class tst_DiceBarKeyboard : public QObject {
    Q_OBJECT

private slots:
    void enterPressesTheFocusedButton_data();
    void enterPressesTheFocusedButton();
    void spaceOnASettingsButtonOpensItsDialog();
    void spaceOnARollButtonRollsTheLastButton();
    void buttonMenuOpens_data();
    void buttonMenuOpens();
    void buttonMenuCommandsActOnTheirButton_data();
    void buttonMenuCommandsActOnTheirButton();
    void resultIsNamedByTheButtonAndTheResult();
    void longLabelShowsItsTextInATooltip();

private:
    // A widget gets the keyboard focus only while its window is active, so the window is waited
    // for first. The focus may also arrive later than the call, hence the second wait.
    static void focus(frmDiceBar& bar, QWidget* widget)
    {
        QVERIFY(QTest::qWaitForWindowActive(&bar));
        widget->setFocus();
        QTRY_VERIFY(widget->hasFocus());
    }
};

void tst_DiceBarKeyboard::enterPressesTheFocusedButton_data()
{
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<bool>("settings");
    QTest::addRow("Enter on a roll button") << Qt::Key_Return << false;
    QTest::addRow("keypad Enter on a roll button") << Qt::Key_Enter << false;
    QTest::addRow("Enter on a settings button") << Qt::Key_Return << true;
    QTest::addRow("keypad Enter on a settings button") << Qt::Key_Enter << true;
}

void tst_DiceBarKeyboard::enterPressesTheFocusedButton()
{
    QFETCH(Qt::Key, key);
    QFETCH(bool, settings);
    DiceBarFixture f;
    frmDiceBar& bar = f.open();
    ScriptedRandomSource& random = f.fake.useScriptedRandom({3});
    // Index 3 is the fourth button, a d10 on the default page. Its dialog therefore says #4 (d10),
    // and a roll of it makes the request f10.
    QWidget* button = settings ? control<QPushButton>(bar, u"cmdDiceSettings"_s, 3)
                               : control<QPushButton>(bar, u"cmdDice"_s, 3);
    focus(bar, button);

    QString caption;
    // A real keypad Enter arrives with the keypad modifier set, so the simulated key carries it
    // too.
    const Qt::KeyboardModifiers modifiers =
        key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;
    const auto press = [&] { QTest::keyClick(button, key, modifiers); };
    if (settings)
        QVERIFY(driveModal<frmDiceSettings>(press, [&](frmDiceSettings& d) {
            caption = d.windowTitle();
            control<QPushButton>(d, u"cmdCancel"_s)->click();
        }));
    else
        press();

    if (settings) {
        QCOMPARE(caption, QStringLiteral("Dice Settings for Default Page button #4 (d10)"));
        // Enter on a settings button must open the dialog without also rolling the die beside it.
        QCOMPARE(random.requests(), QStringList());
    } else {
        QCOMPARE(random.requests(), QStringList{u"f10"_s});
        QCOMPARE(bar.lastRolledButton(), 3);
    }
}

void tst_DiceBarKeyboard::spaceOnASettingsButtonOpensItsDialog()
{
    DiceBarFixture f;
    frmDiceBar& bar = f.open();
    // The script is empty because this test expects no roll at all.
    ScriptedRandomSource& random = f.fake.useScriptedRandom({});
    focus(bar, control<QPushButton>(bar, u"cmdDiceSettings"_s, 5));

    QString caption;
    QVERIFY(driveModal<frmDiceSettings>(
        [&] { QTest::keyClick(control<QPushButton>(bar, u"cmdDiceSettings"_s, 5), Qt::Key_Space); },
        [&](frmDiceSettings& d) {
            caption = d.windowTitle();
            control<QPushButton>(d, u"cmdCancel"_s)->click();
        }));

    // Index 5 gives #6, the d20 of the default page.
    QCOMPARE(caption, QStringLiteral("Dice Settings for Default Page button #6 (d20)"));
    QCOMPARE(random.requests(), QStringList());
}

void tst_DiceBarKeyboard::spaceOnARollButtonRollsTheLastButton()
{
    DiceBarFixture f;
    frmDiceBar& bar = f.open();
    ScriptedRandomSource& random = f.fake.useScriptedRandom({1, 1});
    // This roll makes button 1, the d6, the last one rolled, before the focus moves to another
    // button.
    bar.RollButton(1);
    focus(bar, control<QPushButton>(bar, u"cmdDice"_s, 6));
    QTest::keyClick(control<QPushButton>(bar, u"cmdDice"_s, 6), Qt::Key_Space);
    // Space was pressed on button 6, the d30, yet the second request is f6 again. Space repeats
    // the last roll, whereas Enter rolls the button that has the focus.
    QCOMPARE(random.requests(), (QStringList{u"f6"_s, u"f6"_s}));
}

void tst_DiceBarKeyboard::buttonMenuOpens_data()
{
    QTest::addColumn<QString>("how");
    QTest::addRow("menu key") << "menu key";
    QTest::addRow("Shift+F10") << "Shift+F10";
    QTest::addRow("right click") << "right click";
}

void tst_DiceBarKeyboard::buttonMenuOpens()
{
    QFETCH(QString, how);
    DiceBarFixture f;
    frmDiceBar& bar = f.open();
    QPushButton* button = control<QPushButton>(bar, u"cmdDice"_s, 2);
    focus(bar, button);

    if (how == u"menu key"_s)
        QTest::keyClick(button, Qt::Key_Menu);
    else if (how == u"Shift+F10"_s)
        QTest::keyClick(button, Qt::Key_F10, Qt::ShiftModifier);
    else {
        // What the window system makes of a right click on the button.
        QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(10, 10),
                                button->mapToGlobal(QPoint(10, 10)));
        // sendEvent delivers the event before it returns, so an event on the stack is enough.
        QApplication::sendEvent(button, &click);
    }

    auto* menu = bar.findChild<QMenu*>(QStringLiteral("mnuDiceButton"));
    QVERIFY(menu);
    QTRY_VERIFY(menu->isVisible());
    QStringList captions;
    // The order counts as well as the words, since Roll has to come first for Down to reach it.
    for (const QAction* action : menu->actions())
        captions << action->text();
    QCOMPARE(captions, (QStringList{u"Roll"_s, u"Dice Settings\u2026"_s, u"Odds\u2026"_s}));
    // The menu itself has the focus, so that a screen reader names it; Down reaches its first
    // command.
    QVERIFY(!menu->activeAction());
    QVERIFY(QAccessible::queryAccessibleInterface(menu)->state().focused);
    QTest::keyClick(menu, Qt::Key_Down);
    QCOMPARE(menu->activeAction(), menu->actions().constFirst());
    QVERIFY(!QAccessible::queryAccessibleInterface(menu)->state().focused);
    // An open popup takes the keyboard and mouse input, so it is closed before the test ends.
    menu->hide();
}

void tst_DiceBarKeyboard::buttonMenuCommandsActOnTheirButton_data()
{
    QTest::addColumn<int>("button");
    QTest::addRow("first button") << 0;
    QTest::addRow("last button") << 7;
}

void tst_DiceBarKeyboard::buttonMenuCommandsActOnTheirButton()
{
    QFETCH(int, button);
    DiceBarFixture f;
    frmDiceBar& bar = f.open();
    // One value is enough, as only the Roll command draws a number.
    ScriptedRandomSource& random = f.fake.useScriptedRandom({1});
    // Page buttons count from 1, so bar button 7 is Button(8).
    const QString label = bar.pages().currentPage()->Button(button + 1).Label;

    // Another button's menu first, so a command never acts on the button it was last shown for.
    bar.ShowButtonMenu(button == 0 ? 7 : 0, {});
    control<QMenu>(bar, u"mnuDiceButton"_s)->hide();
    QTest::keyClick(control<QPushButton>(bar, u"cmdDice"_s, button), Qt::Key_Menu);
    QTRY_VERIFY(control<QMenu>(bar, u"mnuDiceButton"_s)->isVisible());
    // Down moves to the first command, Roll, and Return runs it.
    QTest::keyClick(control<QMenu>(bar, u"mnuDiceButton"_s), Qt::Key_Down);
    QTest::keyClick(control<QMenu>(bar, u"mnuDiceButton"_s), Qt::Key_Return);
    QTRY_COMPARE(bar.lastRolledButton(), button);
    // The row for button 0 depends on this count: lastRolledButton is 0 on a fresh bar too, so the
    // index alone would not show that a roll took place.
    QCOMPARE(random.requests().size(), 1);

    QString caption;
    // The menu is opened again for the same button, and this time its settings command is
    // triggered by object name instead of by keys.
    bar.ShowButtonMenu(button, {});
    QVERIFY(driveModal<frmDiceSettings>(
        [&] {
            control<QMenu>(bar, u"mnuDiceButton"_s)
                ->findChild<QAction*>(u"mnuDiceSettings"_s)
                ->trigger();
        },
        [&](frmDiceSettings& d) {
            caption = d.windowTitle();
            control<QPushButton>(d, u"cmdCancel"_s)->click();
        }));
    // Button 0 has to give #1 and button 7 #8, each with the label read from the page at the
    // start.
    QCOMPARE(caption, QStringLiteral("Dice Settings for Default Page button #%1 (%2)")
                          .arg(button + 1)
                          .arg(label));
    control<QMenu>(bar, u"mnuDiceButton"_s)->hide();
}

// What a screen reader reads after each roll. The offscreen platform has no accessibility bus
// to carry events, so that every roll also sends one, a repeated result included, is checked
// end to end on the real bus (tests/e2e/test_announce.sh).
void tst_DiceBarKeyboard::resultIsNamedByTheButtonAndTheResult()
{
    DiceBarFixture f;
    frmDiceBar& bar = f.open();
    // The values go to the rolls in order: 17 and 17 to the d20 at index 5, then 4 to the d6 at
    // index 1.
    f.fake.useScriptedRandom({17, 17, 4});
    auto* notice = bar.findChild<QWidget*>(u"rollNotice"_s);
    QVERIFY(notice);
    // A notification within a status bar, which a screen reader speaks by its text alone.
    QAccessibleInterface* told = QAccessible::queryAccessibleInterface(notice);
    QVERIFY(told);
    QCOMPARE(told->role(), QAccessible::Notification);
    QVERIFY(told->parent());
    QCOMPARE(told->parent()->role(), QAccessible::StatusBar);
    QAccessibleInterface* result =
        QAccessible::queryAccessibleInterface(control<ShortenedLabel>(bar, u"lblResult"_s));
    QVERIFY(result);
    QCOMPARE(result->text(QAccessible::Name), QStringLiteral("Result"));

    QStringList names;
    // The name is read after each roll, because the next roll replaces it. The same button and
    // value twice must give the same text twice.
    for (const int button : {5, 5, 1}) {
        bar.RollButton(button);
        names << told->text(QAccessible::Name);
    }
    QCOMPARE(names, (QStringList{u"d20: 17"_s, u"d20: 17"_s, u"d6: 4"_s}));
    // The details are at hand on the result and in the status bar, never in the announcement.
    QCOMPARE(result->text(QAccessible::Description), QStringLiteral("4"));
    // The status bar's name is the announcement with the details after it: d6: 4 and the details 4
    // make d6: 4, 4.
    QCOMPARE(told->parent()->text(QAccessible::Name), QStringLiteral("d6: 4, 4"));
    QVERIFY(told->text(QAccessible::Description).isEmpty());
    QCOMPARE(control<ShortenedLabel>(bar, u"lblDetails"_s)->accessibleDescription(),
             control<ShortenedLabel>(bar, u"lblDetails"_s)->text());
}

void tst_DiceBarKeyboard::longLabelShowsItsTextInATooltip()
{
    DiceBarFixture f;
    frmDiceBar& bar = f.open();
    const QString longLabel = QStringLiteral("Fireball of the ancient red dragon 8d6 + 12");
    // Setting 1 is the first button, cmdDice0. The edit is given the pages and not the bar, so
    // ShowPage follows to bring the new label to the buttons.
    editCurrentSetting(bar.pages(), 1, [&](clsDiceSetting& setting) { setting.Label = longLabel; });
    bar.ShowPage(*bar.pages().currentPage());
    // The tooltip is rich text, so that a long one wraps.
    QCOMPARE(QTextDocumentFragment::fromHtml(control<QPushButton>(bar, u"cmdDice"_s, 0)->toolTip())
                 .toPlainText(),
             longLabel);
    // A label that fits needs no tooltip.
    QCOMPARE(control<QPushButton>(bar, u"cmdDice"_s, 1)->toolTip(), QString());
}

QTEST_MAIN(tst_DiceBarKeyboard)
#include "tst_dicebarkeyboard.moc"

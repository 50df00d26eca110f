#include "DiceBarFixture.h"
#include "ui/dicebar/DiceBarLook.h"
#include "ui/pages/frmEditPages.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTextBlock>
#include <functional>

namespace {

const QColor Red(255, 0, 0);
const QColor Blue(0, 0, 255);
const QColor LabelGrey(224, 224, 224);
const QColor CopiedGrey(192, 192, 192);

// The face draws a single die of each default button asks for, in button order.
const QStringList DefaultDraws{"f4", "f6", "f8", "f10", "f12", "f20", "f30", "f100"};

// What the log widget shows for a text kept with CR LF breaks: one break a line.
QString displayed(QString text)
{
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
        .replace(QLatin1Char('\r'), QLatin1Char('\n'));
}

// A double click as the window system delivers it: press, release, double click, release.
void doubleClick(QWidget* widget)
{
    QTest::mousePress(widget, Qt::LeftButton);
    QTest::mouseRelease(widget, Qt::LeftButton);
    QTest::mouseDClick(widget, Qt::LeftButton);
    QTest::mouseRelease(widget, Qt::LeftButton);
}

} // namespace

// Rolling by click, key and double click; copying; the rolls log; the sound; closing.
class tst_DiceBarRolling : public QObject {
    Q_OBJECT

private slots:
    void clickRollsAndShows();
    void colourAlternates();
    void keysRoll_data();
    void keysRoll();
    void charactersNeverReachTheFocusedControl_data();
    void charactersNeverReachTheFocusedControl();
    void pOpensThePageManager_data();
    void pOpensThePageManager();
    void labelClickCopies_data();
    void labelClickCopies();
    void labelDoubleClickRollsAgain();
    void ampersandsInCaptionAndLog();
    void hiddenDetailsStillLogged();
    void logKeepsAThousandLines_data();
    void logKeepsAThousandLines();
    void logDoubleClickEmptiesIt();
    void soundFollowsTheOption();
    void storedPagesAndCurrentPage_data();
    void storedPagesAndCurrentPage();
    void closeUnloadsThenClosesSoundThenWrites();
};

void tst_DiceBarRolling::clickRollsAndShows()
{
    DiceBarFixture f;
    frmDiceBar& bar = f.open();
    ScriptedRandomSource& random = f.fake.useScriptedRandom({17});

    QTest::mouseClick(bar.cmdDice[5], Qt::LeftButton);

    QCOMPARE(random.requests(), QStringList{"f20"});
    QCOMPARE(bar.lastButtonIndex, 5);
    QCOMPARE(bar.lblResult->text(), QStringLiteral("17"));
    QString details;
    ScriptedRandomSource same({17});
    QCOMPARE(bar.ptrCurrentPage->Button(6).Roll(details, same), QStringLiteral("17"));
    QCOMPARE(bar.lblDetails->text(), details);
    QCOMPARE(bar.rollsLogText(), QStringLiteral("d20: 17 (%1)").arg(details));
    QCOMPARE(bar.rollsLogLineCount(), 1);
}

void tst_DiceBarRolling::colourAlternates()
{
    DiceBarFixture f;
    frmDiceBar& bar = f.open();
    f.fake.useScriptedRandom({2, 2, 2});

    QList<QColor> colours;
    for (int roll = 0; roll < 3; ++roll) {
        bar.RollButton(0);
        colours << DiceBarLook::textColour(bar.lblResult);
    }
    // The same number three times, and still a change of colour every time.
    QCOMPARE(colours, (QList<QColor>{Red, Blue, Red}));
}

void tst_DiceBarRolling::keysRoll_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QStringList>("draws");
    QTest::addColumn<int>("lastButton");
    QTest::addRow("1") << "1" << QStringList{"f4"} << 0;
    QTest::addRow("8") << "8" << QStringList{"f100"} << 7;
    QTest::addRow("every digit") << "12345678" << DefaultDraws << 7;
    QTest::addRow("space before any roll") << " " << QStringList{"f4"} << 0;
    QTest::addRow("space repeats") << "3  " << QStringList{"f8", "f8", "f8"} << 2;
    QTest::addRow("others do nothing") << "90q\r\x1b-" << QStringList{} << 0;
}

void tst_DiceBarRolling::keysRoll()
{
    QFETCH(QString, keys);
    QFETCH(QStringList, draws);
    QFETCH(int, lastButton);
    DiceBarFixture f;
    frmDiceBar& bar = f.open();
    ScriptedRandomSource& random = f.fake.useScriptedRandom(QList<int>(draws.size(), 1));

    for (const QChar key : keys)
        QTest::keyClick(&bar, key.toLatin1());

    QCOMPARE(random.requests(), draws);
    QCOMPARE(int(bar.lastButtonIndex), lastButton);
    QCOMPARE(bar.rollsLogLineCount(), draws.size());
}

void tst_DiceBarRolling::charactersNeverReachTheFocusedControl_data()
{
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<QStringList>("draws");
    // Space on a focused push button would click it and roll the fourth button.
    QTest::addRow("space") << Qt::Key_Space << QStringList{"f4"};
    QTest::addRow("9") << Qt::Key_9 << QStringList{};
    QTest::addRow("Q") << Qt::Key_Q << QStringList{};
}

void tst_DiceBarRolling::charactersNeverReachTheFocusedControl()
{
    QFETCH(Qt::Key, key);
    QFETCH(QStringList, draws);
    DiceBarFixture f;
    frmDiceBar& bar = f.open();
    ScriptedRandomSource& random = f.fake.useScriptedRandom(QList<int>(draws.size(), 1));
    QPushButton* fourth = bar.cmdDice[3];
    fourth->setFocus();
    QVERIFY(QTest::qWaitForWindowActive(&bar));
    QTRY_VERIFY(fourth->hasFocus());

    QTest::keyClick(fourth, key);

    QCOMPARE(random.requests(), draws);
    QCOMPARE(bar.lastButtonIndex, 0);
}

void tst_DiceBarRolling::pOpensThePageManager_data()
{
    QTest::addColumn<char>("key");
    QTest::addRow("upper case") << 'P';
    QTest::addRow("lower case") << 'p';
}

void tst_DiceBarRolling::pOpensThePageManager()
{
    QFETCH(char, key);
    DiceBarFixture f;
    frmDiceBar& bar = f.open();
    bool shown = false;
    whenModalShows<frmEditPages>(&bar, [&](frmEditPages* manager) {
        shown = true;
        manager->cmdClose->click();
    });

    QTest::keyClick(&bar, key);

    QTRY_VERIFY(shown);
    QVERIFY(bar.pageManager());
    // Closed with nothing chosen: back to the page shown before.
    QCOMPARE(bar.cmbPages->currentIndex(), 0);
    QCOMPARE(bar.ptrCurrentPage, &bar.ptrPages.at(0));
}

void tst_DiceBarRolling::labelClickCopies_data()
{
    QTest::addColumn<bool>("result");
    QTest::addRow("result") << true;
    QTest::addRow("details") << false;
}

void tst_DiceBarRolling::labelClickCopies()
{
    QFETCH(bool, result);
    DiceBarFixture f;
    frmDiceBar& bar = f.open();
    f.fake.useScriptedRandom({3, 4});
    bar.RollButton(0);
    QLabel* clicked = result ? bar.lblResult : bar.lblDetails;
    QLabel* other = result ? bar.lblDetails : bar.lblResult;
    DiceBarLook::setBackground(other, CopiedGrey);

    QTest::mouseClick(clicked, Qt::LeftButton);

    QCOMPARE(f.fake.clipboard.texts, QStringList{clicked->text()});
    QVERIFY(!clicked->text().isEmpty());
    QCOMPARE(DiceBarLook::background(clicked), CopiedGrey);
    QCOMPARE(DiceBarLook::background(other), LabelGrey);
    QCOMPARE(bar.rollsLogLineCount(), 1);

    // The next roll takes the marking away again.
    bar.RollButton(0);
    QCOMPARE(DiceBarLook::background(bar.lblResult), LabelGrey);
    QCOMPARE(DiceBarLook::background(bar.lblDetails), LabelGrey);
}

void tst_DiceBarRolling::labelDoubleClickRollsAgain()
{
    DiceBarFixture f;
    frmDiceBar& bar = f.open();
    ScriptedRandomSource& random = f.fake.useScriptedRandom({5, 2, 1});
    bar.RollButton(2);

    doubleClick(bar.lblResult);
    doubleClick(bar.lblDetails);

    QCOMPARE(random.requests(), (QStringList{"f8", "f8", "f8"}));
    // The double click rolls after its first click copied; its second release copies nothing.
    QCOMPARE(f.fake.clipboard.texts.size(), 2);
    QCOMPARE(f.fake.clipboard.texts.first(), QStringLiteral("5"));
    QCOMPARE(DiceBarLook::background(bar.lblResult), LabelGrey);
    QCOMPARE(DiceBarLook::background(bar.lblDetails), LabelGrey);
    QCOMPARE(bar.lblResult->text(), QStringLiteral("1"));
}

void tst_DiceBarRolling::ampersandsInCaptionAndLog()
{
    DiceBarFixture f;
    frmDiceBar& bar = f.open();
    f.fake.useScriptedRandom({1, 2, 3});
    clsDiceSetting& setting = bar.ptrCurrentPage->Button(1);
    setting.Label = QStringLiteral("D&D 3d6");
    setting.NumDice = 3;
    bar.ShowPage(*bar.ptrCurrentPage);

    QCOMPARE(bar.cmdDice[0]->text(), QStringLiteral("D&&D 3d6"));
    QCOMPARE(setting.Label, QStringLiteral("D&D 3d6"));
    QTest::keyClick(&bar, '1');
    QVERIFY(bar.rollsLogText().startsWith(QStringLiteral("D&&D 3d6: 6 (")));
}

void tst_DiceBarRolling::hiddenDetailsStillLogged()
{
    DiceBarFixture f;
    frmDiceBar& bar = f.open();
    f.fake.useScriptedRandom({1, 2});
    bar.ptrCurrentPage->Button(1).NumDice = 2;
    bar.ToggleShowIndividualRolls();

    bar.RollButton(0);

    QVERIFY(!bar.lblDetails->text().isEmpty());
    QCOMPARE(bar.rollsLogText(), QStringLiteral("d4: 3 (%1)").arg(bar.lblDetails->text()));
}

void tst_DiceBarRolling::logKeepsAThousandLines_data()
{
    QTest::addColumn<QString>("firstLabel");
    QTest::addColumn<QString>("laterLabel");
    QTest::addRow("plain labels") << "first"
                                  << "later";
    // A label read from a hand-edited store may hold line breaks of its own; the widget must
    // keep showing the same text and selecting the new line.
    QTest::addRow("labels with line breaks") << "fi\nrst\r"
                                             << "la\rter\n";
}

void tst_DiceBarRolling::logKeepsAThousandLines()
{
    QFETCH(QString, firstLabel);
    QFETCH(QString, laterLabel);
    DiceBarFixture f;
    frmDiceBar& bar = f.open();
    bar.ptrCurrentPage->Button(1).Label = firstLabel;
    bar.ptrCurrentPage->Button(2).Label = laterLabel;
    bar.ShowPage(*bar.ptrCurrentPage);

    bar.RollButton(0);
    for (int roll = 1; roll < 1000; ++roll)
        bar.RollButton(1);
    QCOMPARE(bar.rollsLogLineCount(), 1000);
    QVERIFY(bar.rollsLogText().startsWith(bar.cmdDice[0]->text() + QStringLiteral(": ")));
    const qsizetype breaks = bar.rollsLogText().count(QStringLiteral("\r\n"));

    bar.RollButton(1);

    // The oldest line made room: as many lines and breaks as before.
    QCOMPARE(bar.rollsLogLineCount(), 1000);
    QCOMPARE(bar.rollsLogText().count(QStringLiteral("\r\n")), breaks);
    QVERIFY(bar.rollsLogText().startsWith(bar.cmdDice[1]->text() + QStringLiteral(": ")));
    const QString newLine = bar.cmdDice[1]->text() + QStringLiteral(": ") + bar.lblResult->text() +
                            QStringLiteral(" (") + bar.lblDetails->text() + QLatin1Char(')');
    QVERIFY(bar.rollsLogText().endsWith(QStringLiteral("\r\n") + newLine));

    // The widget shows the same text, with the new line selected up to the end.
    QCOMPARE(bar.txtRollsLog->toPlainText(), displayed(bar.rollsLogText()));
    const QTextCursor selection = bar.txtRollsLog->textCursor();
    QCOMPARE(selection.selectedText(),
             displayed(newLine).replace(QLatin1Char('\n'), QChar::ParagraphSeparator));
    QCOMPARE(selection.position(), bar.txtRollsLog->document()->characterCount() - 1);
}

void tst_DiceBarRolling::logDoubleClickEmptiesIt()
{
    DiceBarFixture f;
    frmDiceBar& bar = f.open();
    bar.ToggleShowRollsLog();
    for (int roll = 0; roll < 5; ++roll)
        bar.RollButton(roll);

    QTest::mouseDClick(bar.txtRollsLog->viewport(), Qt::LeftButton);

    QCOMPARE(bar.rollsLogText(), QString());
    QCOMPARE(bar.txtRollsLog->toPlainText(), QString());
    QCOMPARE(bar.rollsLogLineCount(), 0);
    bar.RollButton(0);
    QCOMPARE(bar.rollsLogLineCount(), 1);
    QVERIFY(!bar.rollsLogText().contains(QLatin1Char('\r')));
}

void tst_DiceBarRolling::soundFollowsTheOption()
{
    DiceBarFixture f;
    frmDiceBar& bar = f.open();
    QStringList& commands = f.fake.sound.commands;
    commands.clear();

    bar.RollButton(0);
    QCOMPARE(commands, (QStringList{"Play", "Prev"}));
    bar.ToggleSound();
    bar.RollButton(0);
    bar.RollButton(1);
    QCOMPARE(commands, (QStringList{"Play", "Prev"}));
    bar.ToggleSound();
    bar.RollButton(0);
    QCOMPARE(commands, (QStringList{"Play", "Prev", "Play", "Prev"}));
}

void tst_DiceBarRolling::storedPagesAndCurrentPage_data()
{
    QTest::addColumn<QString>("currentPage");
    QTest::addColumn<QString>("expected");
    QTest::addRow("named page wins") << "Magic"
                                     << "Magic";
    QTest::addRow("letter case counts") << "magic"
                                        << "Melee";
}

void tst_DiceBarRolling::storedPagesAndCurrentPage()
{
    QFETCH(QString, currentPage);
    QFETCH(QString, expected);
    DiceBarFixture f;
    auto& values = f.fake.store.values;
    values.insert({"Startup", "NumPages"}, "3");
    values.insert({"Startup", "Page1"}, "Melee");
    values.insert({"Startup", "Page2"}, "");
    values.insert({"Startup", "Page3"}, "Magic");
    values.insert({"Startup", "CurrentPage"}, currentPage);
    frmDiceBar& bar = f.open();

    QStringList entries;
    for (int i = 0; i < bar.cmbPages->count(); ++i)
        entries << bar.cmbPages->itemText(i);
    QCOMPARE(entries, (QStringList{"Melee", "Magic", "Manage Pages..."}));
    QVERIFY(bar.ptrCurrentPage);
    QCOMPARE(bar.ptrCurrentPage->Label, expected);
    QCOMPARE(bar.cmbPages->currentText(), expected);
    QCOMPARE(int(bar.lastPageIndex), bar.cmbPages->currentIndex());
}

// A sound device that lets a test look at the bar at the moment it is closed.
class ClosingSound final : public SoundDevice {
public:
    std::function<void()> onClose;
    void open(const QString&) override {}
    void play() override {}
    void prev() override {}
    void close() override
    {
        if (onClose)
            onClose();
    }
};

void tst_DiceBarRolling::closeUnloadsThenClosesSoundThenWrites()
{
    FakePlatform fake;
    ClosingSound sound;
    const Platform faked = fake.platform();
    frmDiceBar bar({faked.prompts, faked.store, sound, faked.clipboard, faked.shell, faked.help,
                    faked.paths, faked.random});
    bar.show();
    int closes = 0;
    qsizetype writesAtClose = -1;
    bool managerLoadedAtClose = true;
    sound.onClose = [&] {
        ++closes;
        writesAtClose = fake.store.writes.size();
        managerLoadedAtClose = bar.pageManager() != nullptr;
    };

    // Load the page manager and leave it hidden.
    whenModalShows<frmEditPages>(&bar, [](frmEditPages* manager) { manager->cmdClose->click(); });
    bar.OpenPageManager();
    QPointer<frmEditPages> manager = bar.pageManager();
    QVERIFY(manager);
    QVERIFY(manager->isHidden());
    const qsizetype writesAtStart = fake.store.writes.size();

    bar.mnuFileExit->trigger();

    QVERIFY(!bar.isVisible());
    QVERIFY(!manager);
    QCOMPARE(closes, 1);
    QVERIFY(!managerLoadedAtClose);
    QCOMPARE(writesAtClose, writesAtStart);
    QVERIFY(fake.store.writes.size() > writesAtStart);
    QVERIFY(fake.store.writes.contains(QStringLiteral("Startup/Sound=True")));
}

QTEST_MAIN(tst_DiceBarRolling)
#include "tst_dicebarrolling.moc"

#include "Controls.h"
#include "DiceBarFixture.h"
#include "persistence/SettingsFile.h"
#include "persistence/StoreSaver.h"
#include "ui/dicesettings/frmDiceSettings.h"
#include "ui/pages/frmEditPages.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>

// Every change reaches the store soon after it is made, so that a crash loses nothing; a store
// that cannot be saved is said so, once, and never costs the user the bar's state silently.
class TestBarSaving : public QObject {
    Q_OBJECT

private slots:
    void everyKindOfChangeIsSaved_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("key"); // section/key that shows the change
        QTest::addColumn<QString>("value");
        QTest::addRow("option") << "option"
                                << "Startup/Sound"
                                << "False";
        QTest::addRow("dice settings OK") << "settings"
                                          << "Default Page/3Label"
                                          << "Fireball";
        QTest::addRow("page added") << "add page"
                                    << "Startup/Page2"
                                    << "Melee";
        QTest::addRow("current page") << "page"
                                      << "Startup/CurrentPage"
                                      << "Melee";
        QTest::addRow("import") << "import"
                                << "Startup/Page1"
                                << "Imported";
    }

    void everyKindOfChangeIsSaved()
    {
        QFETCH(QString, change);
        QFETCH(QString, key);
        QFETCH(QString, value);
        DiceBarFixture f;
        QTemporaryDir dir;
        if (change == "import") {
            auto page = std::make_unique<clsPage>();
            page->Create();
            page->Label = "Imported";
            const QList<const clsPage*> list{page.get()};
            const QString file = dir.filePath("party.tavix");
            QCOMPARE(SettingsFile::writeFile(
                         file, SettingsFile::encode(SettingsFile::toText(list, "Imported"))),
                     QString());
            f.fake.prompts.messageAnswers << PromptAnswer::Yes;
            f.fake.prompts.fileAnswers << file;
        }
        frmDiceBar& bar = f.open();
        const int savesAtStart = f.fake.store.saves;

        if (change == "option") {
            control<QAction>(bar, "mnuOptionsSound")->trigger();
        } else if (change == "settings") {
            QVERIFY(driveModal<frmDiceSettings>(
                [&] { control<QPushButton>(bar, "cmdDiceSettings", 2)->click(); },
                [](frmDiceSettings& d) {
                    control<QLineEdit>(d, "txtLabel")->setText("Fireball");
                    control<QPushButton>(d, "cmdOK")->click();
                }));
        } else if (change == "add page" || change == "page") {
            f.fake.prompts.inputAnswers << "Melee";
            QVERIFY(driveModal<frmEditPages>(
                [&] { bar.OpenPageManager(); },
                [](frmEditPages& manager) {
                    control<QPushButton>(manager, "cmdAdd")->click();
                    control<QListWidget>(manager, "lisPageList")->setCurrentRow(-1);
                    control<QPushButton>(manager, "cmdClose")->click();
                }));
            if (change == "page")
                control<QComboBox>(bar, "cmbPages")->setCurrentIndex(1);
        } else if (change == "import") {
            bar.ImportSettings();
        }

        const QString section = key.section('/', 0, 0);
        const QString name = key.section('/', 1);
        QTRY_COMPARE(f.fake.store.read(section, name, "absent"), value);
        QTRY_VERIFY(f.fake.store.saves > savesAtStart);
    }

    // Rolls change nothing that is stored and never wait for a save.
    void rollsSaveNothing()
    {
        DiceBarFixture f;
        frmDiceBar& bar = f.open();
        for (int i = 0; i < 5; ++i)
            bar.RollButton(i);
        QTest::qWait(StoreSaver::IntervalMs + 200);
        QCOMPARE(f.fake.store.saves, 0);
    }

    void aFailedSaveIsToldOnceAndTheStateKept()
    {
        DiceBarFixture f;
        f.fake.store.saveFailure = "No space left on device";
        frmDiceBar& bar = f.open();
        control<QAction>(bar, "mnuOptionsSound")->trigger();
        QTRY_COMPARE(f.fake.prompts.messageTexts().size(), 1);
        const QString text = f.fake.prompts.messageTexts().first();
        QVERIFY(text.contains("\"/home/player/Tavix Dice.conf\""));
        QVERIFY(text.contains("No space left on device"));
        QCOMPARE(f.fake.prompts.asked.first().title, "Tavix Dice");

        control<QAction>(bar, "mnuOptionsShowRollsLog")->trigger();
        QTRY_VERIFY(f.fake.store.saves >= 2);
        QCOMPARE(f.fake.prompts.messageTexts().size(), 1);
        QVERIFY(!control<QAction>(bar, "mnuOptionsSound")->isChecked());
    }

    // Closing with a store that cannot be saved asks first; No keeps the bar and its sound.
    void exitAsksWhenTheStoreCannotBeSaved()
    {
        DiceBarFixture f;
        f.fake.store.saveFailure = "Read-only file system";
        frmDiceBar& bar = f.open();
        f.fake.prompts.messageAnswers << PromptAnswer::No;
        bar.close();
        QVERIFY(bar.isVisible());
        const ScriptedPrompts::Asked& asked = f.fake.prompts.asked.last();
        QCOMPARE(asked.buttons, PromptButtons::YesNo);
        QVERIFY(asked.text.contains("Read-only file system"));
        QVERIFY(asked.text.contains("Exit anyway?"));
        QCOMPARE(f.fake.sound.commands.last().left(5), "Open ");

        f.fake.prompts.messageAnswers << PromptAnswer::Yes;
        bar.close();
        QVERIFY(!bar.isVisible());
    }

    // A signal or the end of the session closes with nobody to answer: no question then.
    void anUnattendedCloseAsksNothing()
    {
        DiceBarFixture f;
        f.fake.store.saveFailure = "Read-only file system";
        frmDiceBar& bar = f.open();
        bar.setUnattendedClose(true);
        bar.close();
        QVERIFY(!bar.isVisible());
        QVERIFY(f.fake.prompts.asked.isEmpty());
    }

    void aDamagedStoreIsKeptAndToldOnce_data()
    {
        QTest::addColumn<bool>("readWhole");
        QTest::addColumn<bool>("countKept");
        QTest::addColumn<bool>("damaged");
        QTest::addRow("whole") << true << true << false;
        QTest::addRow("cut inside a line") << false << true << true;
        QTest::addRow("page count gone") << true << false << true;
    }

    void aDamagedStoreIsKeptAndToldOnce()
    {
        QFETCH(bool, readWhole);
        QFETCH(bool, countKept);
        QFETCH(bool, damaged);
        DiceBarFixture f;
        f.fake.store.whole = readWhole;
        if (countKept) {
            f.fake.store.values.insert({"Startup", "NumPages"}, "1");
            f.fake.store.values.insert({"Startup", "Page1"}, "Melee");
        }
        f.fake.store.values.insert({"Melee", "1Label"}, "Sword");
        frmDiceBar& bar = f.open();
        QCOMPARE(control<QPushButton>(bar, "cmdDice", 0)->text(), "Sword");
        QCOMPARE(f.fake.store.copiesKept, damaged ? 1 : 0);
        if (damaged) {
            QTRY_COMPARE(f.fake.prompts.messageTexts().size(), 1);
            QVERIFY(f.fake.prompts.messageTexts().first().contains(
                "\"/home/player/Tavix Dice.conf.damaged\""));
        } else {
            QTest::qWait(20);
            QVERIFY(f.fake.prompts.asked.isEmpty());
        }
    }
};

QTEST_MAIN(TestBarSaving)
#include "tst_barsaving.moc"

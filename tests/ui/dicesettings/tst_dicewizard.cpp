#include "DiceSettingsFixture.h"
#include "model/DieTypeCode.h"

#include <QApplication>

using namespace DieTypeCode;

// The automatic label, the caption while the label is edited, and the die wizard, on the
// dialog itself.
class TestDiceWizard : public QObject {
    Q_OBJECT

private slots:
    // "Automatic" describes the fields as they stand, unconfirmed edits included, and the
    // caption follows.
    void automaticLabel_data()
    {
        QTest::addColumn<int>("dieType");
        QTest::addColumn<FieldTexts>("texts");
        QTest::addColumn<QString>("label");
        QTest::addRow("plain") << int(Total) << FieldTexts{"3", "6", "0", "0", "0", "1"} << "3d6";
        QTest::addRow("modifiers")
            << int(Total) << FieldTexts{"3", "6", "0", "2", "-1", "2"} << "3(d6+2) * 2 + -1";
        QTest::addRow("percentile open-ended")
            << int(OpenHigh) << FieldTexts{"1", "100", "3", "0", "0", "1"}
            << "d% high-open-ended(3)";
        QTest::addRow("exalted") << int(Exalted) << FieldTexts{"7", "10", "7", "0", "0", "1"}
                                 << "Exalted (7)";
        QTest::addRow("leading zero")
            << int(Total) << FieldTexts{"01", "6", "0", "0", "0", "1"} << "01d6";
        QTest::addRow("empty die adder")
            << int(Total) << FieldTexts{"1", "6", "0", "", "0", "1"} << "(d6+)";
    }

    void automaticLabel()
    {
        QFETCH(int, dieType);
        QFETCH(FieldTexts, texts);
        QFETCH(QString, label);
        DiceSettingsFixture f;
        f.startWithDieType(qint16(dieType), texts);
        control<QPushButton>(f.dialog, "cmdAutoLabel")->click();
        QCOMPARE(control<QLineEdit>(f.dialog, "txtLabel")->text(), label);
        const QString caption = "Dice Settings for Default Page button #1 (" + label + ")";
        QCOMPARE(f.dialog.windowTitle(), caption);
        control<QPushButton>(f.dialog, "cmdAutoLabel")->click();
        QCOMPARE(control<QLineEdit>(f.dialog, "txtLabel")->text(), label);
        QCOMPARE(f.dialog.windowTitle(), caption);
        QCOMPARE(f.fake.prompts.asked.size(), 0);
    }

    // Typing on after a label with parentheses keeps the caption's opening intact.
    void captionWhileTyping_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("loaded");
        QTest::addColumn<QString>("typed");
        QTest::addRow("adder in parentheses") << "Default Page"
                                              << "3(d6+2)"
                                              << " x";
        QTest::addRow("exalted") << "Default Page"
                                 << "Exalted (7)"
                                 << ")";
        QTest::addRow("lone parenthesis") << "Default Page"
                                          << "("
                                          << "(";
        QTest::addRow("page with parentheses") << "Page (2)"
                                               << "a)"
                                               << "b (c";
        QTest::addRow("empty") << "P"
                               << ""
                               << "3d6";
    }

    void captionWhileTyping()
    {
        QFETCH(QString, page);
        QFETCH(QString, loaded);
        QFETCH(QString, typed);
        DiceSettingsFixture f;
        f.dialog.Load(DiceSettingsFixture::Setting(Total, 1, 6, 0, loaded), page, 3);
        QVERIFY(f.showActive());
        control<QLineEdit>(f.dialog, "txtLabel")->setFocus();
        control<QLineEdit>(f.dialog, "txtLabel")->setCursorPosition(int(loaded.size()));
        QString label = loaded;
        for (QChar ch : typed) {
            QTest::keyClicks(control<QLineEdit>(f.dialog, "txtLabel"), QString(ch));
            label += ch;
            QCOMPARE(f.dialog.windowTitle(),
                     "Dice Settings for " + page + " button #4 (" + label + ")");
        }
        QTest::keyClick(control<QLineEdit>(f.dialog, "txtLabel"), Qt::Key_Backspace);
        label.chop(1);
        QCOMPARE(f.dialog.windowTitle(),
                 "Dice Settings for " + page + " button #4 (" + label + ")");
    }

    // Every preset applied from the same start: 8 dice of 6 faces, Total, sort order None,
    // every field out of the way.
    void presets_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<FieldTexts>("texts");
        QTest::addColumn<int>("dieType");
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("sort");
        QTest::addColumn<QStringList>("disabled");
        const QStringList none;
        const QStringList parameter{"cmdDieParamMinus", "cmdDieParamPlus", "txtDieParam"};
        const QStringList sortOptions{"optSortAscending", "optSortDescending", "optSortNone"};
        const QStringList totalModifiers{"cmdTotalAdderMinus",      "cmdTotalAdderPlus",
                                         "cmdTotalMultiplierMinus", "cmdTotalMultiplierPlus",
                                         "txtTotalAdder",           "txtTotalMultiplier"};
        QStringList arsMagica =
            QStringList{"cmdNumDiceMinus", "cmdNumDicePlus", "txtNumDice"} + sortOptions;
        arsMagica.sort();
        int index = 0;
        const auto row = [&](const char* entry, FieldTexts texts, qint16 type, const char* label,
                             int sort, const QStringList& disabled) {
            QTest::addRow("%s", entry)
                << index++ << entry << texts << int(type) << label << sort << disabled;
        };
        // Fields: number of dice, die size, parameter, die adder, total adder, multiplier.
        row("Tavix", {"1", "20", "1", "0", "0", "1"}, OpenEnded, "Tavix", 0, none);
        row("Tavix Stat", {"5", "20", "7", "0", "0", "1"}, Fudge, "Tavix Stat", 0, none);
        row("Rolemaster", {"1", "100", "5", "0", "0", "1"}, OpenEnded, "Rolemaster", 0, none);
        row("RM High", {"1", "100", "5", "0", "0", "1"}, OpenHigh, "Rolemaster High", 0, none);
        row("RM Low", {"1", "100", "5", "0", "0", "1"}, OpenLow, "Rolemaster Low", 0, none);
        row("GURPS", {"3", "6", "1", "0", "0", "1"}, Total, "GURPS", 0, parameter);
        row("FUDGE", {"4", "6", "2", "0", "0", "1"}, Fudge, "FUDGE", 0, none);
        row("In Nomine", {"3", "6", "1", "0", "0", "1"}, DigitDice, "In Nomine", 0, totalModifiers);
        row("Toon", {"2", "6", "1", "0", "0", "1"}, DigitDice, "Toon", 0, totalModifiers);
        row("AD&D Stats", {"3", "6", "1", "0", "0", "1"}, Total, "AD&D Stats", 0, parameter);
        row("D&D3e Stats", {"4", "6", "3", "0", "0", "1"}, TotalHighest, "D&D3e Stats", 2,
            sortOptions);
        row("Averaging d6", {"1", "6", "1", "0", "0", "1"}, Averaging, "Averaging Die", 0, none);
        row("Trinity/Aeon", {"6", "10", "7", "0", "0", "1"}, CountOver, "Trinity/Aeon", 1, none);
        row("Ars Magica stress", {"1", "10", "1", "0", "0", "1"}, ArsMagica, "Ars Magica stress", 0,
            arsMagica);
        row("Ars Magica quality", {"1", "10", "0", "0", "0", "1"}, ArsMagica, "Ars Magica quality",
            0, arsMagica);
        row("Champions stunning", {"1", "6", "1", "0", "0", "1"}, Champions, "Champions stunning",
            0, none);
        row("Champions killing", {"1", "6", "0", "0", "0", "1"}, Champions, "Champions killing", 0,
            none);
        row("Exalted", {"8", "10", "7", "0", "0", "1"}, Exalted, "Exalted", 0, none);
        row("WEG Wild Dice", {"3", "6", "1", "0", "0", "1"}, WegWild, "WEG Wild", 0, none);
        row("d6-d6", {"2", "6", "0", "0", "-7", "1"}, Total, "d6-d6", 0, parameter);
    }

    void presets()
    {
        QFETCH(int, index);
        QFETCH(QString, entry);
        QFETCH(FieldTexts, texts);
        QFETCH(int, dieType);
        QFETCH(QString, label);
        QFETCH(int, sort);
        QFETCH(QStringList, disabled);
        DiceSettingsFixture f;
        QCOMPARE(control<QComboBox>(f.dialog, "cmbWizard")->count(), 20);
        QCOMPARE(control<QComboBox>(f.dialog, "cmbWizard")->itemText(index), entry);
        clsDiceSetting start = DiceSettingsFixture::Setting(Total, 8, 6, 0, "8d6");
        start.DieAdder = 2;
        start.TotalAdder = 3;
        start.TotalMultiplier = 4;
        f.dialog.Load(start, "Default Page", 0);
        control<QComboBox>(f.dialog, "cmbWizard")->setCurrentIndex(index);
        QVERIFY(control<QPushButton>(f.dialog, "cmdWizard")->isEnabled());
        QCOMPARE(f.fields(),
                 FieldTexts({"8", "6", "0", "2", "3", "4"})); // choosing changes nothing
        control<QPushButton>(f.dialog, "cmdWizard")->click();
        QCOMPARE(f.fields(), texts);
        QCOMPARE(int(f.dialog.selectedDieType()), dieType);
        QCOMPARE(control<QLineEdit>(f.dialog, "txtLabel")->text(), label);
        QCOMPARE(f.dialog.windowTitle(),
                 "Dice Settings for Default Page button #1 (" + label + ")");
        QCOMPARE(f.selectedSort(), sort);
        QCOMPARE(f.disabledControls(), disabled);
        QCOMPARE(f.fake.prompts.asked.size(), 0);

        // Applying it again gives the same, the die-type handling running in full once more.
        control<QLabel>(f.dialog, "lblDieTypeExplanation")->setText("stale");
        control<QPushButton>(f.dialog, "cmdWizard")->click();
        QCOMPARE(f.fields(), texts);
        QCOMPARE(f.disabledControls(), disabled);
        QCOMPARE(f.selectedSort(), sort);
        QCOMPARE(control<QLabel>(f.dialog, "lblDieTypeExplanation")->text() == "stale",
                 dieType == Total);
    }

    // The only question a preset can bring: "Exalted" keeps a number of dice beyond 9999.
    void exaltedKeepsAnOutOfLimitsNumberOfDice()
    {
        DiceSettingsFixture f;
        f.dialog.Load(DiceSettingsFixture::Setting(Total, 8, 6, 0), "Default Page", 0);
        f.setFields({"12000"});
        control<QComboBox>(f.dialog, "cmbWizard")->setCurrentIndex(17);
        f.fake.prompts.messageAnswers << PromptAnswer::Yes;
        control<QPushButton>(f.dialog, "cmdWizard")
            ->click(); // Total was selected already, so step 1 checks nothing
        QCOMPARE(f.questions(), 1);
        QCOMPARE(f.fields().at(0), "9999");
        QCOMPARE(int(f.dialog.selectedDieType()), int(Exalted));
    }

    // With no preset selected the button only returns to Total, with Total's handling.
    void buttonWithNoPresetSelected()
    {
        DiceSettingsFixture f;
        f.dialog.Load(DiceSettingsFixture::Setting(CountOver, 3, 10, 7, "3d10 count over 7"),
                      "Default Page", 0);
        control<QComboBox>(f.dialog, "cmbWizard")->setCurrentIndex(5);
        QVERIFY(f.showActive()); // each showing clears the selection
        QCOMPARE(control<QComboBox>(f.dialog, "cmbWizard")->currentIndex(), -1);
        QVERIFY(control<QPushButton>(f.dialog, "cmdWizard")->isEnabled());
        f.setFields({"0", "10", "7", "0", "0", "1"});
        f.fake.prompts.messageAnswers << PromptAnswer::Yes;
        control<QPushButton>(f.dialog, "cmdWizard")->click();
        QCOMPARE(int(f.dialog.selectedDieType()), int(Total));
        QCOMPARE(control<QLabel>(f.dialog, "lblDieTypeExplanation")->text(),
                 "Roll the dice and add them up.");
        QCOMPARE(f.fields(), FieldTexts({"1", "10", "7", "0", "0", "1"}));
        QCOMPARE(control<QLineEdit>(f.dialog, "txtLabel")->text(), "3d10 count over 7");
        QCOMPARE(f.questions(), 1);
    }

    void buttonDisabledUntilAPresetIsChosen()
    {
        DiceSettingsFixture f;
        QVERIFY(!control<QPushButton>(f.dialog, "cmdWizard")->isEnabled());
        QVERIFY(f.showActive());
        QVERIFY(!control<QPushButton>(f.dialog, "cmdWizard")->isEnabled());
        control<QComboBox>(f.dialog, "cmbWizard")->setCurrentIndex(0);
        QVERIFY(control<QPushButton>(f.dialog, "cmdWizard")->isEnabled());
    }

    // Cancel after a preset leaves the button's setting as it was.
    void cancelAfterAPreset()
    {
        DiceSettingsFixture f;
        clsDiceSetting s = DiceSettingsFixture::Setting(Total, 2, 8, 0, "2d8");
        const clsDiceSetting before = s;
        bool ran = false;
        bool stored = true;
        QVERIFY(f.editModally(s, stored, [&] {
            control<QComboBox>(f.dialog, "cmbWizard")->setCurrentIndex(12);
            control<QPushButton>(f.dialog, "cmdWizard")->click();
            ran = control<QLineEdit>(f.dialog, "txtLabel")->text() == "Trinity/Aeon";
            control<QPushButton>(f.dialog, "cmdCancel")->click();
        }));
        QVERIFY(!stored);
        QVERIFY(ran);
        QCOMPARE(s, before);
    }
};

QTEST_MAIN(TestDiceWizard)
#include "tst_dicewizard.moc"

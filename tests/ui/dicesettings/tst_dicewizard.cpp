/*
 * Drives the dice settings dialog through its own controls and checks what it shows afterwards:
 * field texts, label, window caption, die type, sort order, disabled controls and questions asked.
 * Each test builds a fresh fixture holding the dialog and a fake for its prompts, loads a setting,
 * then clicks or types as a user would. Answers to expected questions have to be queued before the
 * click that raises them. The table of presets is kept elsewhere and must follow the order of the
 * wizard's list, because a row's index selects the entry to apply.
 */
#include "DiceSettingsFixture.h"
#include "WizardExpectations.h"
#include "model/DieTypeCode.h"

#include <QApplication>

using namespace Qt::StringLiterals;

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
        QTest::addRow("plain") << int(Total)
                               << FieldTexts{u"3"_s, u"6"_s, u"0"_s, u"0"_s, u"0"_s, u"1"_s}
                               << "3d6";
        // A die adder other than "0" puts the die in parentheses, then come the multiplier and the
        // total adder. The adder keeps its own sign after the plus, hence "+ -1".
        QTest::addRow("modifiers")
            << int(Total) << FieldTexts{u"3"_s, u"6"_s, u"0"_s, u"2"_s, u"-1"_s, u"2"_s}
            << "3(d6+2) * 2 + -1";
        // A size of 100 is written as "d%", and a single die is written without its number.
        QTest::addRow("percentile open-ended")
            << int(OpenHigh) << FieldTexts{u"1"_s, u"100"_s, u"3"_s, u"0"_s, u"0"_s, u"1"_s}
            << "d% high-open-ended(3)";
        QTest::addRow("exalted") << int(Exalted)
                                 << FieldTexts{u"7"_s, u"10"_s, u"7"_s, u"0"_s, u"0"_s, u"1"_s}
                                 << "Exalted (7)";
        // The label takes the text as typed, not its number: "01" stays, although a plain "1"
        // would be left out as in the next row.
        QTest::addRow("leading zero")
            << int(Total) << FieldTexts{u"01"_s, u"6"_s, u"0"_s, u"0"_s, u"0"_s, u"1"_s} << "01d6";
        // An empty adder is not the same as "0", so the parentheses and the plus appear with
        // nothing after them.
        QTest::addRow("empty die adder")
            << int(Total) << FieldTexts{u"1"_s, u"6"_s, u"0"_s, u""_s, u"0"_s, u"1"_s} << "(d6+)";
    }

    void automaticLabel()
    {
        QFETCH(int, dieType);
        QFETCH(FieldTexts, texts);
        QFETCH(QString, label);
        DiceSettingsFixture f;
        f.startWithDieType(qint16(dieType), texts);
        control<QPushButton>(f.dialog, u"cmdAutoLabel"_s)->click();
        QCOMPARE(control<QLineEdit>(f.dialog, u"txtLabel"_s)->text(), label);
        const QString caption = u"Dice Settings for Default Page button #1 ("_s + label + u")"_s;
        QCOMPARE(f.dialog.windowTitle(), caption);
        // A second click must rebuild the same label from the fields, not add to the one already
        // there.
        control<QPushButton>(f.dialog, u"cmdAutoLabel"_s)->click();
        QCOMPARE(control<QLineEdit>(f.dialog, u"txtLabel"_s)->text(), label);
        QCOMPARE(f.dialog.windowTitle(), caption);
        // Describing the fields does not check them, so even the row with the empty adder brings
        // no question.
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
        // The button's index counts from 0 while the caption counts from 1, so index 3 appears as
        // "#4".
        f.dialog.Load(DiceSettingsFixture::Setting(Total, 1, 6, 0, loaded), page, 3);
        // The window has to be active, since the key presses below depend on the label field
        // having the focus.
        QVERIFY(f.showActive());
        control<QLineEdit>(f.dialog, u"txtLabel"_s)->setFocus();
        // Placing the cursor at the end also drops any selection, so the typed characters are
        // added to the loaded label and do not replace it.
        control<QLineEdit>(f.dialog, u"txtLabel"_s)->setCursorPosition(int(loaded.size()));
        QString label = loaded;
        // The caption is compared after each single character. A wrongly found parenthesis could
        // spoil it at one step and be hidden by a later one.
        for (QChar ch : typed) {
            QTest::keyClicks(control<QLineEdit>(f.dialog, u"txtLabel"_s), QString(ch));
            label += ch;
            QCOMPARE(f.dialog.windowTitle(),
                     u"Dice Settings for "_s + page + u" button #4 ("_s + label + u")"_s);
        }
        // Deleting has to update the caption too, also where the last character is itself a
        // parenthesis.
        QTest::keyClick(control<QLineEdit>(f.dialog, u"txtLabel"_s), Qt::Key_Backspace);
        label.chop(1);
        QCOMPARE(f.dialog.windowTitle(),
                 u"Dice Settings for "_s + page + u" button #4 ("_s + label + u")"_s);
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
        // Turns the group named in the expectation into the list of controls that must be
        // disabled. Lists compare in order, so each group has to name its controls in the order in
        // which the fixture reports them.
        const auto disabledBy = [](WizardExpectation::Disables group) {
            switch (group) {
            case WizardExpectation::Disables::Nothing: return QStringList();
            case WizardExpectation::Disables::Parameter: return DisabledControls::parameter();
            case WizardExpectation::Disables::SortOptions: return DisabledControls::sortOptions();
            case WizardExpectation::Disables::TotalModifiers:
                return DisabledControls::totalModifiers();
            case WizardExpectation::Disables::ArsMagica: return DisabledControls::arsMagica();
            }
            // Reached only by a value outside the cases above. It is there so that each path
            // returns a list.
            return QStringList();
        };
        // The index serves both as the row's place in the expectations and as the entry to select
        // in the wizard's list.
        for (int index = 0; index < WizardExpectations().size(); ++index) {
            const WizardExpectation& preset = WizardExpectations().at(index);
            // Fields: number of dice (the start's 8 where the preset keeps it), die size,
            // parameter, die adder, total adder, multiplier.
            const QString numDice =
                qstrcmp(preset.numDice, "-") == 0 ? u"8"_s : QString::fromUtf8(preset.numDice);
            // The die adder is "0" and the multiplier "1" for each preset. As the test starts them
            // at 2 and 4, a preset that failed to reset them would show.
            const FieldTexts texts{
                numDice, QString::fromUtf8(preset.dieSize),    QString::fromUtf8(preset.param),
                u"0"_s,  QString::fromUtf8(preset.totalAdder), u"1"_s};
            QTest::addRow("%s", preset.entry)
                << index << QString::fromUtf8(preset.entry) << texts << int(preset.dieType)
                << QString::fromUtf8(preset.label) << preset.sortAfterwards
                << disabledBy(preset.disables);
        }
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
        // The count and the entry's text tie the expectations to the list. Without them, an entry
        // added or moved would make later rows test the wrong preset.
        QCOMPARE(control<QComboBox>(f.dialog, u"cmbWizard"_s)->count(), 20);
        QCOMPARE(control<QComboBox>(f.dialog, u"cmbWizard"_s)->itemText(index), entry);
        // The start differs from the usual values in its adders and multiplier, so that a field
        // left untouched by the preset cannot pass as one that was reset.
        clsDiceSetting start = DiceSettingsFixture::Setting(Total, 8, 6, 0, u"8d6"_s);
        start.DieAdder = 2;
        start.TotalAdder = 3;
        start.TotalMultiplier = 4;
        f.dialog.Load(start, u"Default Page"_s, 0);
        control<QComboBox>(f.dialog, u"cmbWizard"_s)->setCurrentIndex(index);
        QVERIFY(control<QPushButton>(f.dialog, u"cmdWizard"_s)->isEnabled());
        QCOMPARE(f.fields(), FieldTexts({u"8"_s, u"6"_s, u"0"_s, u"2"_s, u"3"_s,
                                         u"4"_s})); // choosing changes nothing
        control<QPushButton>(f.dialog, u"cmdWizard"_s)->click();
        QCOMPARE(f.fields(), texts);
        QCOMPARE(int(f.dialog.selectedDieType()), dieType);
        QCOMPARE(control<QLineEdit>(f.dialog, u"txtLabel"_s)->text(), label);
        QCOMPARE(f.dialog.windowTitle(),
                 u"Dice Settings for Default Page button #1 ("_s + label + u")"_s);
        QCOMPARE(f.selectedSort(), sort);
        QCOMPARE(f.disabledControls(), disabled);
        QCOMPARE(f.fake.prompts.asked.size(), 0);

        // Applying it again gives the same, the die-type handling running in full once more.
        control<QLabel>(f.dialog, u"lblDieTypeExplanation"_s)->setText(u"stale"_s);
        control<QPushButton>(f.dialog, u"cmdWizard"_s)->click();
        QCOMPARE(f.fields(), texts);
        QCOMPARE(f.disabledControls(), disabled);
        QCOMPARE(f.selectedSort(), sort);
        // Applying a preset first selects Total and then the preset's own type. If the type is
        // Total already, nothing changes and the marker survives; for any other type the change
        // away and back overwrites it.
        QCOMPARE(control<QLabel>(f.dialog, u"lblDieTypeExplanation"_s)->text() == u"stale"_s,
                 dieType == Total);
    }

    // The only question a preset can bring: "Exalted" keeps a number of dice beyond 9999.
    void exaltedKeepsAnOutOfLimitsNumberOfDice()
    {
        DiceSettingsFixture f;
        f.dialog.Load(DiceSettingsFixture::Setting(Total, 8, 6, 0), u"Default Page"_s, 0);
        // 12000 lies above the limit of 9999 dice. It goes unnoticed until the die type changes,
        // which happens when the preset moves from Total to Exalted.
        f.setFields({u"12000"_s});
        control<QComboBox>(f.dialog, u"cmbWizard"_s)->setCurrentIndex(17);
        // The answer is queued first because the question comes up while the click is still being
        // handled. Yes lets the dialog correct the number to the nearest limit, 9999.
        f.fake.prompts.messageAnswers << PromptAnswer::Yes;
        control<QPushButton>(f.dialog, u"cmdWizard"_s)
            ->click(); // Total was selected already, so step 1 checks nothing
        QCOMPARE(f.questions(), 1);
        QCOMPARE(f.fields().at(0), u"9999"_s);
        QCOMPARE(int(f.dialog.selectedDieType()), int(Exalted));
    }

    // With no preset selected the button only returns to Total, with Total's handling.
    void buttonWithNoPresetSelected()
    {
        DiceSettingsFixture f;
        f.dialog.Load(DiceSettingsFixture::Setting(CountOver, 3, 10, 7, u"3d10 count over 7"_s),
                      u"Default Page"_s, 0);
        // A selection is made before showing the dialog so that there is something for the showing
        // to clear.
        control<QComboBox>(f.dialog, u"cmbWizard"_s)->setCurrentIndex(5);
        QVERIFY(f.showActive()); // each showing clears the selection
        QCOMPARE(control<QComboBox>(f.dialog, u"cmbWizard"_s)->currentIndex(), -1);
        // Clearing the selection does not disable the button again, which is how it can be clicked
        // with no preset selected.
        QVERIFY(control<QPushButton>(f.dialog, u"cmdWizard"_s)->isEnabled());
        // With 0 dice the change to Total meets a value below its lower limit of 1, so its
        // handling has to ask. After Yes the field reads "1", while the parameter 7 stays because
        // Total permits it.
        f.setFields({u"0"_s, u"10"_s, u"7"_s, u"0"_s, u"0"_s, u"1"_s});
        f.fake.prompts.messageAnswers << PromptAnswer::Yes;
        control<QPushButton>(f.dialog, u"cmdWizard"_s)->click();
        QCOMPARE(int(f.dialog.selectedDieType()), int(Total));
        QCOMPARE(control<QLabel>(f.dialog, u"lblDieTypeExplanation"_s)->text(),
                 u"Roll the dice and add them up."_s);
        QCOMPARE(f.fields(), FieldTexts({u"1"_s, u"10"_s, u"7"_s, u"0"_s, u"0"_s, u"1"_s}));
        // The label is left alone, although it still describes the former die type. Only a preset
        // brings a label of its own.
        QCOMPARE(control<QLineEdit>(f.dialog, u"txtLabel"_s)->text(), u"3d10 count over 7"_s);
        QCOMPARE(f.questions(), 1);
    }

    void buttonDisabledUntilAPresetIsChosen()
    {
        DiceSettingsFixture f;
        QVERIFY(!control<QPushButton>(f.dialog, u"cmdWizard"_s)->isEnabled());
        QVERIFY(f.showActive());
        QVERIFY(!control<QPushButton>(f.dialog, u"cmdWizard"_s)->isEnabled());
        // Index 0 is a real choice, so it must enable the button just as later entries do.
        control<QComboBox>(f.dialog, u"cmbWizard"_s)->setCurrentIndex(0);
        QVERIFY(control<QPushButton>(f.dialog, u"cmdWizard"_s)->isEnabled());
    }

    // Cancel after a preset leaves the button's setting as it was.
    void cancelAfterAPreset()
    {
        DiceSettingsFixture f;
        clsDiceSetting s = DiceSettingsFixture::Setting(Total, 2, 8, 0, u"2d8"_s);
        // A copy taken before the dialog opens, for comparing the whole setting afterwards.
        const clsDiceSetting before = s;
        // Both flags start with the opposite of the expected result, so neither check can pass
        // unless the dialog and the steps inside it really ran.
        bool ran = false;
        bool stored = true;
        QVERIFY(f.editModally(s, stored, [&] {
            control<QComboBox>(f.dialog, u"cmbWizard"_s)->setCurrentIndex(12);
            control<QPushButton>(f.dialog, u"cmdWizard"_s)->click();
            // A failing check macro would only leave the lambda, so the result is carried out in a
            // flag. The label shows that the preset had taken effect before the cancel.
            ran = control<QLineEdit>(f.dialog, u"txtLabel"_s)->text() == u"Trinity/Aeon"_s;
            control<QPushButton>(f.dialog, u"cmdCancel"_s)->click();
        }));
        QVERIFY(!stored);
        QVERIFY(ran);
        QCOMPARE(s, before);
    }
};

// Widgets need a full QApplication, so this uses the main function that creates one.
QTEST_MAIN(TestDiceWizard)
#include "tst_dicewizard.moc"

/*
 * Checks what the dice settings dialog does when another die type is chosen: which explanations it
 * shows, which controls it disables, which values it forces, and how it brings fields back within
 * the limits of the new type. The fixture loads start values under a different type, queues
 * answers for the fake prompts and then chooses the type, since choosing the current one again has
 * no effect. Answers must be queued before the choice, because the questions come up while it is
 * being handled. Limits depend on other fields, so the expected texts also pin the order in which
 * the fields are corrected.
 */
#include "DiceSettingsFixture.h"
#include "model/DieTypeCode.h"

using namespace Qt::StringLiterals;

using namespace DieTypeCode;

namespace {

// Must match the dialog's question exactly, including the double blanks between the sentences.
const QString Question = QStringLiteral(
    "One or more fields are out of limits for this die type.  Should I reset those fields to be "
    "within limits?  (If you answer No, I'll change the dice type to Total.)");

using Answers = QList<PromptAnswer>;

} // namespace

// The die-type handling on the dialog: explanations, enabling, forced values and limits.
class TestDiceSettingsLimits : public QObject {
    Q_OBJECT

private slots:
    // Each die type with its entry, explanations, disabled controls and forced values.
    void dieTypeHandling_data()
    {
        // Position and code are separate columns because the list runs from 0 to 18 without gaps
        // while the codes jump, for example from 11 to 20 between positions 2 and 3.
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("typeText");
        QTest::addColumn<QString>("parameterText");
        QTest::addColumn<QStringList>("disabled");
        QTest::addColumn<int>("sort");
        // Counts up with each row, so the rows must stand in the order of the combo box entries; a
        // row moved or left out shifts the positions of those after it.
        int index = 0;
        const QStringList none;
        // These lists are compared with the disabled controls name by name and in order.
        const QStringList parameter = DisabledControls::parameter();
        const QStringList sortOptions = DisabledControls::sortOptions();
        const QStringList totalModifiers = DisabledControls::totalModifiers();
        const QStringList arsMagica = DisabledControls::arsMagica();
        // Each row starts from sort order Ascending.
        const auto row = [&](const char* entry, int code, const char* typeText,
                             const char* parameterText, QStringList disabled = {}, int sort = 1) {
            // A row that gives no list expects every control to be enabled, and one that gives no
            // sort order expects the starting order 1 to be kept.
            QTest::addRow("%s", entry)
                << index++ << entry << code << typeText << parameterText << disabled << sort;
        };
        row("Total", 0, "Roll the dice and add them up.", "No parameters for this type of dice.",
            parameter);
        // Sort order 2 differs from the starting 1, so this row shows that the type sets the order
        // itself while the options for it are disabled.
        row("Total Highest", 10, "Roll the dice and add up the highest few.",
            "Specify how many dice to add to the total.  Should be less than the number of dice "
            "rolled.",
            sortOptions, 2);
        row("Total Lowest", 11, "Roll the dice and add up the lowest few.",
            "Specify how many dice to add to the total.  Should be less than the number of dice "
            "rolled.",
            sortOptions, 1);
        row("Digit Dice", 20,
            "Count off the rolls as the digits of a number, the way 2d10 is read as a d%.",
            "Specify 0 to make each die count up from 0 (as with d%), or 1 to count up from 1 (as "
            "in Toon).",
            totalModifiers);
        row("Open-Ended", 30,
            "For each die, roll, and if the roll is over or under a certain value, reroll and add "
            "or subtract.",
            "How many roll values lead to a reroll?");
        row("Open-High", 31,
            "For each die, roll, and if the roll is over a certain value, reroll and add.",
            "How many roll values lead to a reroll?");
        row("Open-Low", 32,
            "For each die, roll, and if the roll is under a certain value, reroll and subtract.",
            "How many roll values lead to a reroll?");
        row("Count Under", 40, "Count how many rolls are under a certain value.",
            "Enter the number the rolls need to be under, to be counted.");
        row("Count Over", 41, "Count how many rolls are over a certain value.",
            "Enter the number the rolls need to be over, to be counted.");
        row("Total Under", 50, "Total all of the rolls that are under a certain value.",
            "Enter the number the rolls need to be under, to be totaled.");
        row("Total Over", 51, "Total all of the rolls that are over a certain value.",
            "Enter the number the rolls need to be over, to be totaled.");
        row("Averaging", 60,
            "Dice that implement a bell curve by changing which numbers are on the sides.  For "
            "instance, averaging d6s are labelled 2, 3, 3, 4, 4, 5.",
            "How many extreme values should be replaced with average values?");
        row("FUDGE", 61, "Replace sides of dice with -1, 0, and +1.",
            "Specify how many sides of each die are treated as -1 (the same number are treated as "
            "+1).");
        // The one type that changes the sort order to 0; the test method also expects it to set
        // the number of dice to 1.
        row("Ars Magica", 62,
            "Rolls of 1 cause a reroll, doubled.  0 rolls might require botch dice.",
            "How many botch dice to roll?  (0 for quality dice, usually 1 for stress dice but "
            "sometimes more.)",
            arsMagica, 0);
        row("Champions", 63,
            "Can do stunning or killing attacks; result shows points of stun and body damage.",
            "0 for killing attacks; otherwise, number of sides treated as 0 or 2 body damage "
            "(usually 1).");
        row("Exalted", 64, "Typically you use d10s with a threshold of 7 for successes in Exalted.",
            "Threshold for successes (rolls with a 1 and no successes are critical failures).");
        row("WEG Wild", 65, "WEG's Star Wars usually uses d6s, one of which is wild.",
            "Wild die of 1 means: 0=Highlight only; 1=remove it and highest roll; "
            "2=low-open-ended.");
        row("Series Count", 70,
            "Keep rolling as long as the roll is under a given value, then count the rolls.",
            "Specify the value you have to roll under, to keep rolling and counting.");
        row("Divided", 80, "Roll pairs of dice and divide one of them by the other.",
            "Specify the size of the denominator die (the die on the bottom of the fraction).");
    }

    void dieTypeHandling()
    {
        QFETCH(int, index);
        QFETCH(QString, entry);
        QFETCH(int, code);
        QFETCH(QString, typeText);
        QFETCH(QString, parameterText);
        QFETCH(QStringList, disabled);
        QFETCH(int, sort);
        DiceSettingsFixture f;
        // One entry for each row of the data, so a type added to the dialog needs a row here too.
        QCOMPARE(control<QComboBox>(f.dialog, u"cmbDieType"_s)->count(), 19);
        QCOMPARE(control<QComboBox>(f.dialog, u"cmbDieType"_s)->itemText(index), entry);
        QCOMPARE(control<QComboBox>(f.dialog, u"cmbDieType"_s)->itemData(index).toInt(), code);

        // Start from another type, so that choosing this one is a change.
        clsDiceSetting start =
            DiceSettingsFixture::Setting(code == Total ? Divided : Total, 3, 10, 2);
        // Gives the sort column a known start: a 1 afterwards can mean untouched, a 0 or 2 was set
        // by the type.
        start.SortType = 1;
        f.dialog.Load(start, u"Page"_s, 0);
        // Waits for the question that comes up if the start values are outside the limits of the
        // chosen type. Types that accept the values leave it unused.
        f.fake.prompts.messageAnswers << PromptAnswer::Yes;
        f.choose(qint16(code));
        QCOMPARE(control<QLabel>(f.dialog, u"lblDieTypeExplanation"_s)->text(), typeText);
        QCOMPARE(control<QLabel>(f.dialog, u"lblParameterExplanation"_s)->text(), parameterText);
        QCOMPARE(f.disabledControls(), disabled);
        QCOMPARE(f.selectedSort(), sort);
        if (code == ArsMagica)
            QCOMPARE(control<FieldEdit>(f.dialog, u"txtNumDice"_s)->text(), u"1"_s);

        // Another type enables again what this one disabled.
        f.fake.prompts.messageAnswers << PromptAnswer::Yes;
        // Series Count and Count Over disable nothing by themselves, so any control still disabled
        // is left over from the first type. Two are needed because the choice must differ from the
        // row's own type.
        f.choose(code == SeriesCount ? CountOver : SeriesCount);
        QCOMPARE(f.disabledControls(), QStringList());
    }

    // Selecting the entry already selected runs nothing.
    void sameEntryRunsNothing()
    {
        DiceSettingsFixture f;
        // 0 is below the lower limit of 2, so a check pass run by mistake would show up as a
        // question or a changed text.
        f.startWithDieType(CountOver, {u"1"_s, u"6"_s, u"0"_s}); // parameter below its limits
        // Serves as a marker: handling the type again would write its explanation over this text.
        control<QLabel>(f.dialog, u"lblDieTypeExplanation"_s)->setText(u"untouched"_s);
        // Tries both ways in, the dialog's own method and the choice made through the fixture.
        f.dialog.SelectDieType(CountOver);
        f.choose(CountOver);
        QCOMPARE(control<QLabel>(f.dialog, u"lblDieTypeExplanation"_s)->text(), u"untouched"_s);
        QCOMPARE(f.questions(), 0);
        QCOMPARE(f.fields().at(2), u"0"_s);
    }

    // The check pass when a die type is chosen: at most one question, Yes resets, No falls
    // back to Total (whose own pass may ask once more).
    void limitQuestion_data()
    {
        // Four texts per list: number of dice, die size, parameter, die adder.
        QTest::addColumn<FieldTexts>("start");
        QTest::addColumn<int>("chosen");
        QTest::addColumn<Answers>("answers");
        QTest::addColumn<FieldTexts>("expected");
        QTest::addColumn<int>("finalType");
        QTest::addColumn<int>("questions");
        const auto Yes = PromptAnswer::Yes;
        const auto No = PromptAnswer::No;
        QTest::addRow("count over, yes")
            << FieldTexts{u"1"_s, u"6"_s, u"0"_s, u"0"_s} << int(CountOver) << Answers{Yes}
            << FieldTexts{u"1"_s, u"6"_s, u"2"_s, u"0"_s} << int(CountOver) << 1;
        // After No the type becomes Total and the parameter keeps its 0, since Total finds nothing
        // wrong with it and asks nothing more.
        QTest::addRow("count over, no")
            << FieldTexts{u"1"_s, u"6"_s, u"0"_s, u"0"_s} << int(CountOver) << Answers{No}
            << FieldTexts{u"1"_s, u"6"_s, u"0"_s, u"0"_s} << int(Total) << 1;
        // The number of dice goes from 1 to 2 first. The parameter limit is then 2 - 1 = 1, so 0
        // becomes 1, and the first Yes covers this second correction.
        QTest::addRow("total highest of one d20, one question for two fields")
            << FieldTexts{u"1"_s, u"20"_s, u"0"_s, u"0"_s} << int(TotalHighest) << Answers{Yes}
            << FieldTexts{u"2"_s, u"20"_s, u"1"_s, u"0"_s} << int(TotalHighest) << 1;
        QTest::addRow("total highest, no")
            << FieldTexts{u"1"_s, u"20"_s, u"0"_s, u"0"_s} << int(TotalHighest) << Answers{No}
            << FieldTexts{u"1"_s, u"20"_s, u"0"_s, u"0"_s} << int(Total) << 1;
        // The numbers fit a highest digit of 9: a d10 counted from 0 already reaches it, so both
        // the parameter and the die adder must be 0.
        QTest::addRow("digit dice on a d10")
            << FieldTexts{u"2"_s, u"10"_s, u"1"_s, u"2"_s} << int(DigitDice) << Answers{Yes}
            << FieldTexts{u"2"_s, u"10"_s, u"0"_s, u"0"_s} << int(DigitDice) << 1;
        // Counted from 1 a d6 shows 1 to 6, and adding 3 gives at most 9, so nothing is asked.
        QTest::addRow("digit dice on a d6 within limits")
            << FieldTexts{u"2"_s, u"6"_s, u"1"_s, u"3"_s} << int(DigitDice) << Answers{}
            << FieldTexts{u"2"_s, u"6"_s, u"1"_s, u"3"_s} << int(DigitDice) << 0;
        // All four fields are too high, and each drops to its upper limit: 13 dice to 12, the d12
        // to a d10, then the parameter and the adder to the 0 that a d10 allows.
        QTest::addRow("digit dice for thirteen d12")
            << FieldTexts{u"13"_s, u"12"_s, u"1"_s, u"1"_s} << int(DigitDice) << Answers{Yes}
            << FieldTexts{u"12"_s, u"10"_s, u"0"_s, u"0"_s} << int(DigitDice) << 1;
        // The parameter 5 is held against the corrected size of 4, not against the 2 it started
        // with.
        QTest::addRow("champions on a d2, size before parameter")
            << FieldTexts{u"1"_s, u"2"_s, u"5"_s, u"0"_s} << int(Champions) << Answers{Yes}
            << FieldTexts{u"1"_s, u"4"_s, u"1"_s, u"0"_s} << int(Champions) << 1;
        // On a d2 the upper limit, 1 / 2 rounded down, is 0, yet 0 is still below the lower limit.
        // The upper limit wins, so the question is asked although no text changes.
        QTest::addRow("open-ended on a d2 ends at the upper limit")
            << FieldTexts{u"1"_s, u"2"_s, u"0"_s, u"0"_s} << int(OpenEnded) << Answers{Yes}
            << FieldTexts{u"1"_s, u"2"_s, u"0"_s, u"0"_s} << int(OpenEnded) << 1;
        QTest::addRow("divided on a d3 ends at the upper limit")
            << FieldTexts{u"1"_s, u"3"_s, u"5"_s, u"0"_s} << int(Divided) << Answers{Yes}
            << FieldTexts{u"1"_s, u"3"_s, u"1"_s, u"0"_s} << int(Divided) << 1;
        QTest::addRow("averaging at 120 faces")
            << FieldTexts{u"1"_s, u"120"_s, u"1"_s, u"0"_s} << int(Averaging) << Answers{Yes}
            << FieldTexts{u"1"_s, u"100"_s, u"1"_s, u"0"_s} << int(Averaging) << 1;
        QTest::addRow("averaging d6 with parameter 2")
            << FieldTexts{u"1"_s, u"6"_s, u"2"_s, u"0"_s} << int(Averaging) << Answers{}
            << FieldTexts{u"1"_s, u"6"_s, u"2"_s, u"0"_s} << int(Averaging) << 0;
        // The first value past the limit: the row before shows that 2 is accepted on a d6, so 3
        // goes back to 2.
        QTest::addRow("averaging d6 with parameter 3")
            << FieldTexts{u"1"_s, u"6"_s, u"3"_s, u"0"_s} << int(Averaging) << Answers{Yes}
            << FieldTexts{u"1"_s, u"6"_s, u"2"_s, u"0"_s} << int(Averaging) << 1;
        // With a single die the upper limit of the parameter is 0, so the 1 is reset.
        QTest::addRow("weg wild with one die")
            << FieldTexts{u"1"_s, u"6"_s, u"1"_s, u"0"_s} << int(WegWild) << Answers{Yes}
            << FieldTexts{u"1"_s, u"6"_s, u"0"_s, u"0"_s} << int(WegWild) << 1;
        // The first No switches to Total, whose own pass still finds 0 dice and asks again. With
        // Total already chosen there is nothing to fall back to, so the second No resets the
        // number to 1 just as Yes does in the next row.
        QTest::addRow("no dice, no and no again")
            << FieldTexts{u"0"_s, u"6"_s, u"0"_s, u"0"_s} << int(CountOver) << Answers{No, No}
            << FieldTexts{u"1"_s, u"6"_s, u"0"_s, u"0"_s} << int(Total) << 2;
        QTest::addRow("no dice, no then yes")
            << FieldTexts{u"0"_s, u"6"_s, u"0"_s, u"0"_s} << int(CountOver) << Answers{No, Yes}
            << FieldTexts{u"1"_s, u"6"_s, u"0"_s, u"0"_s} << int(Total) << 2;
        // The parameter is checked before the die adder. Its No switches to Total, and -9, which
        // Count Over would refuse on a d6, is then judged by Total's limits and stays.
        QTest::addRow("no falls back to total's limits for later fields")
            << FieldTexts{u"1"_s, u"6"_s, u"0"_s, u"-9"_s} << int(CountOver) << Answers{No}
            << FieldTexts{u"1"_s, u"6"_s, u"0"_s, u"-9"_s} << int(Total) << 1;
        // Numbers too long for 16 bits must not wrap: the huge one ends at the upper limit 9999
        // and the negative one at the smallest size 4. The parameter 5 then drops to 4 - 1 = 3.
        QTest::addRow("texts beyond 16 bits")
            << FieldTexts{u"99999999999999999999"_s, u"-99999999999"_s, u"5"_s, u"0"_s}
            << int(CountOver) << Answers{Yes} << FieldTexts{u"9999"_s, u"4"_s, u"3"_s, u"0"_s}
            << int(CountOver) << 1;
    }

    void limitQuestion()
    {
        QFETCH(FieldTexts, start);
        QFETCH(int, chosen);
        QFETCH(Answers, answers);
        QFETCH(FieldTexts, expected);
        QFETCH(int, finalType);
        QFETCH(int, questions);
        DiceSettingsFixture f;
        // Total is not the chosen type in any row, so each choice is a real change and starts a
        // check pass.
        f.startWithDieType(Total, start);
        // Answers are used in the order they are queued: the first for the chosen type, a second
        // for Total's own pass.
        for (PromptAnswer a : answers)
            f.fake.prompts.messageAnswers.enqueue(a);
        f.choose(qint16(chosen));
        QCOMPARE(f.fields().mid(0, 4), expected);
        QCOMPARE(int(f.dialog.selectedDieType()), finalType);
        // Guards against one question per field; the rows with two expect them only because Total
        // runs a pass of its own.
        QCOMPARE(f.questions(), questions);
        for (const auto& asked : f.fake.prompts.asked) {
            QCOMPARE(asked.text, Question);
            QCOMPARE(asked.title, u"Dice Settings"_s);
            QCOMPARE(asked.icon, PromptIcon::Question);
        }
        if (finalType == Total) {
            // Total's own handling ran last: its texts, and its parameter disabled.
            QCOMPARE(control<QLabel>(f.dialog, u"lblDieTypeExplanation"_s)->text(),
                     u"Roll the dice and add them up."_s);
            QVERIFY(!control<FieldEdit>(f.dialog, u"txtDieParam"_s)->isEnabled());
        }
    }

    // Any code outside 1 to 8 gives 0 and is never out of limits.
    void limitFunctionsOnTheDialog()
    {
        DiceSettingsFixture f;
        // The parameter 20 is above the range for a d10, while 3 dice are within theirs.
        f.startWithDieType(CountOver, {u"3"_s, u"10"_s, u"20"_s, u"0"_s});
        // Codes 5 and 6 are the lower and upper limit of the parameter, here 2 and 10 - 1 = 9.
        QCOMPARE(f.dialog.GetLimit(5), 2);
        QCOMPARE(f.dialog.GetLimit(6), 9);
        // 20 is not below the lower limit, yet code 5 reports it as well: either code of a field
        // tests the value against both limits.
        QVERIFY(f.dialog.OutOfLimits(5));
        QVERIFY(f.dialog.OutOfLimits(6));
        QVERIFY(!f.dialog.OutOfLimits(1));
        QCOMPARE(f.dialog.GetLimit(0), 0);
        QCOMPARE(f.dialog.GetLimit(9), 0);
        QVERIFY(!f.dialog.OutOfLimits(9));
        // Starting with Yes stands for a question already answered, so the correction below must
        // not ask.
        frmDiceSettings::ResetAnswer answer = frmDiceSettings::ResetAnswer::Yes;
        // An unknown code must change nothing; code 6 then brings the parameter from 20 down to 9.
        f.dialog.EnforceLimits(answer, 9);
        f.dialog.EnforceLimits(answer, 6);
        QCOMPARE(f.fields().at(2), u"9"_s);
        QCOMPARE(f.questions(), 0);
    }
};

// The generated .moc file must be included after the class, because the Q_OBJECT code it holds
// needs the full definition.
QTEST_MAIN(TestDiceSettingsLimits)
#include "tst_dicesettingslimits.moc"

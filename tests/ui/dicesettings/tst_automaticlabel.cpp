/*
 * Checks the text rules behind a dice setting's label and caption, working on plain strings
 * without opening a dialog. Three of the tests are tables: a slot ending in _data declares columns
 * and rows, and Qt Test then runs the slot of the same name once per row, fetching the columns by
 * name. The fourth holds its inputs in its body. The number-reading table comes first because the
 * label rows lean on it: some parts of a label are chosen by a field's numeric value, others by
 * its exact text. The rows share no state, so they can be added or reordered freely.
 */
#include "engine/AutomaticLabel.h"
#include "engine/FieldValue.h"
#include "model/DieTypeCode.h"
#include "ui/dicesettings/DiceSettingsCaption.h"

#include <QTest>

using namespace Qt::StringLiterals;

using namespace DieTypeCode;

class TestAutomaticLabel : public QObject {
    Q_OBJECT

    // A row of the label table; the fields not named keep the dialog's quiet texts.
    struct Row {
        // The order of these members is the order of the braces in the rows below, where trailing
        // values may be left out. A row that sets only the total adder must therefore still spell
        // out the five members after the die size.
        QString numDice = QStringLiteral("1");
        QString dieSize = QStringLiteral("20");
        qint16 type = Total;
        QString param = QStringLiteral("0");
        QString dieAdder = QStringLiteral("0");
        // The multiplier's quiet text is 1, not 0: a zero multiplier is written out, as in "d6 *
        // 0".
        QString multiplier = QStringLiteral("1");
        QString totalAdder = QStringLiteral("0");
    };

    // Streams the row in the order in which automaticLabel_data() declares its columns, so the two
    // must change together. The type is widened because its column is an int and Qt Test rejects a
    // value of another type. The name goes through "%s" since addRow takes a printf format and
    // names such as "d% open-high" contain a percent sign.
    static void addLabelRow(const char* name, const Row& row, const QString& label)
    {
        QTest::addRow("%s", name) << row.numDice << row.dieSize << int(row.type) << row.param
                                  << row.dieAdder << row.multiplier << row.totalAdder << label;
    }

private slots:
    // The expected value is that of one optional sign and the ASCII digits right after it, ending
    // at the first other character. Text with no such digits at its start counts as 0, so "12abc"
    // gives 12 but "a12" gives 0. The qint64 casts match the column's type.
    void fieldValue_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("value");
        QTest::addRow("empty") << "" << qint64(0);
        QTest::addRow("lone minus") << "-" << qint64(0);
        QTest::addRow("lone plus") << "+" << qint64(0);
        QTest::addRow("digits") << "42" << qint64(42);
        QTest::addRow("leading zeros") << "007" << qint64(7);
        QTest::addRow("negative") << "-12" << qint64(-12);
        QTest::addRow("plus sign") << "+5" << qint64(5);
        QTest::addRow("stops at a letter") << "12abc" << qint64(12);
        QTest::addRow("letter first") << "a12" << qint64(0);
        // Leading blanks are not skipped, unlike in the usual library conversions.
        QTest::addRow("blank first") << " 5" << qint64(0);
        QTest::addRow("two signs") << "--5" << qint64(0);
        QTest::addRow("sign after digits") << "5-3" << qint64(5);
        // This character is a decimal digit in Unicode, so a check with QChar::isDigit would
        // accept it; only 0 to 9 may count.
        QTest::addRow("non-ascii digit") << "\u0663" << qint64(0);
    }

    void fieldValue()
    {
        QFETCH(QString, text);
        QFETCH(qint64, value);
        QCOMPARE(FieldValue(text), value);
    }

    // Forty nines do not fit in a qint64, so the exact result is left open. What counts is that it
    // stays outside the 16-bit range on the side of its sign instead of wrapping to a small
    // number. Both signs must also give exact opposites, which the two limits of qint64 are not.
    void hugeFieldValuesStayHugeWithTheirSign()
    {
        const QString digits(40, QLatin1Char('9'));
        QVERIFY(FieldValue(digits) > 32767);
        QVERIFY(FieldValue(QLatin1Char('-') + digits) < -32768);
        QCOMPARE(FieldValue(digits), -FieldValue(QLatin1Char('-') + digits));
    }

    // Each row lists the dialog's texts and the whole label they must give. Unless a row says
    // otherwise, the adders are 0 and the multiplier is 1, which add nothing to the label.
    void automaticLabel_data()
    {
        QTest::addColumn<QString>("numDice");
        QTest::addColumn<QString>("dieSize");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("param");
        QTest::addColumn<QString>("dieAdder");
        QTest::addColumn<QString>("multiplier");
        QTest::addColumn<QString>("totalAdder");
        QTest::addColumn<QString>("label");

        // The worked examples.
        addLabelRow("3d6", {u"3"_s, u"6"_s}, u"3d6"_s);
        // A die size of 100 is written as %, and a count of 1 is left out.
        addLabelRow("percentile", {u"1"_s, u"100"_s}, u"d%"_s);
        // The die adder goes inside parentheses with the die; the multiplier and then the total
        // adder follow. The total adder keeps its own minus after the plus, giving "+ -1", whereas
        // a negative die adder replaces the plus.
        addLabelRow("all modifiers", {u"3"_s, u"6"_s, Total, u"0"_s, u"2"_s, u"2"_s, u"-1"_s},
                    u"3(d6+2) * 2 + -1"_s);
        addLabelRow("percentile with adder", {u"1"_s, u"100"_s, Total, u"0"_s, u"2"_s},
                    u"(d%+2)"_s);
        addLabelRow("total highest", {u"4"_s, u"6"_s, TotalHighest, u"3"_s}, u"4d6 highest 3"_s);
        addLabelRow("digit dice", {u"2"_s, u"10"_s, DigitDice, u"0"_s}, u"2d10 digit dice"_s);
        // A parameter of 5 on d% and 1 on d20 is the standard one for open-ended dice and is not
        // shown. Other values appear in parentheses, and the two standards do not carry over to
        // each other's die, as later rows check.
        addLabelRow("standard d% open-ended", {u"1"_s, u"100"_s, OpenEnded, u"5"_s},
                    u"d% open-ended"_s);
        addLabelRow("d% open-high", {u"1"_s, u"100"_s, OpenHigh, u"3"_s},
                    u"d% high-open-ended(3)"_s);
        addLabelRow("standard d20 open-ended", {u"1"_s, u"20"_s, OpenEnded, u"1"_s},
                    u"d20 open-ended"_s);
        addLabelRow("count over", {u"5"_s, u"10"_s, CountOver, u"8"_s}, u"5d10 count over 8"_s);
        addLabelRow("averaging", {u"3"_s, u"6"_s, Averaging, u"1"_s}, u"3d6 averaging dice"_s);
        addLabelRow("fudge", {u"4"_s, u"6"_s, Fudge, u"2"_s}, u"FUDGE 4d6 dice"_s);
        addLabelRow("ars magica botch", {u"1"_s, u"20"_s, ArsMagica, u"2"_s},
                    u"Ars Magica stress (2 botch)"_s);
        addLabelRow("champions killing", {u"1"_s, u"20"_s, Champions, u"0"_s},
                    u"Champions killing"_s);
        // Ten-sided dice with parameter 7 take the short form, which shows only the number of
        // dice. Other combinations write the dice and then the parameter after a colon.
        addLabelRow("exalted standard", {u"7"_s, u"10"_s, Exalted, u"7"_s}, u"Exalted (7)"_s);
        addLabelRow("exalted other", {u"5"_s, u"6"_s, Exalted, u"4"_s}, u"Exalted 5d6:4"_s);
        // Six-sided dice show just their number in parentheses, other sizes the full notation.
        // Parameter 1 adds "(drop)" and 2 adds "(low)".
        addLabelRow("weg wild d6 drop", {u"4"_s, u"6"_s, WegWild, u"1"_s},
                    u"WEG Wild (4) (drop)"_s);
        addLabelRow("weg wild d8 low", {u"4"_s, u"8"_s, WegWild, u"2"_s}, u"WEG Wild 4d8 (low)"_s);
        addLabelRow("series count", {u"1"_s, u"6"_s, SeriesCount, u"3"_s}, u"d6 series under 3"_s);
        addLabelRow("divided", {u"3"_s, u"20"_s, Divided, u"6"_s}, u"3(d20/d6)"_s);

        // The remaining types.
        addLabelRow("total lowest", {u"4"_s, u"6"_s, TotalLowest, u"3"_s}, u"4d6 lowest 3"_s);
        addLabelRow("open-low", {u"2"_s, u"10"_s, OpenLow, u"4"_s}, u"2d10 low-open-ended(4)"_s);
        addLabelRow("count under", {u"5"_s, u"10"_s, CountUnder, u"3"_s}, u"5d10 count under 3"_s);
        addLabelRow("total under", {u"5"_s, u"10"_s, TotalUnder, u"3"_s}, u"5d10 total under 3"_s);
        addLabelRow("total over", {u"5"_s, u"10"_s, TotalOver, u"8"_s}, u"5d10 total over 8"_s);
        addLabelRow("ars magica quality", {u"1"_s, u"10"_s, ArsMagica, u"0"_s},
                    u"Ars Magica quality"_s);
        addLabelRow("ars magica stress", {u"1"_s, u"10"_s, ArsMagica, u"1"_s},
                    u"Ars Magica stress"_s);
        addLabelRow("champions stunning", {u"1"_s, u"6"_s, Champions, u"1"_s},
                    u"Champions stunning"_s);
        addLabelRow("champions sides", {u"1"_s, u"6"_s, Champions, u"2"_s},
                    u"Champions stunning (2 sides)"_s);
        // A code that matches no type must still give a usable label, so it falls back to the
        // plain dice notation.
        addLabelRow("unknown type reads as total", {u"2"_s, u"6"_s, 99}, u"2d6"_s);

        // Exact texts against values.
        addLabelRow("single plain die", {u"1"_s, u"6"_s}, u"d6"_s);
        addLabelRow("negative die adder", {u"1"_s, u"6"_s, Total, u"0"_s, u"-1"_s}, u"(d6-1)"_s);
        addLabelRow("dice count with adder", {u"3"_s, u"6"_s, Total, u"0"_s, u"2"_s}, u"3(d6+2)"_s);
        addLabelRow("two percentile dice", {u"2"_s, u"100"_s}, u"2d%"_s);
        // The count is dropped when its text is exactly "1". "01" has the same value but stays.
        addLabelRow("leading zero dice", {u"01"_s, u"6"_s}, u"01d6"_s);
        // The percent sign also depends on the text: "100" becomes %, "0100" does not.
        addLabelRow("leading zero die size", {u"1"_s, u"0100"_s}, u"d0100"_s);
        // Only the exact text "0" hides the die adder, so "00" brings the parentheses in.
        addLabelRow("leading zero die adder", {u"1"_s, u"6"_s, Total, u"0"_s, u"00"_s},
                    u"(d6+00)"_s);
        // The standard parameter is matched as text too, so "05" is shown although its value is 5.
        addLabelRow("leading zero open-ended parameter", {u"1"_s, u"100"_s, OpenEnded, u"05"_s},
                    u"d% open-ended(05)"_s);
        addLabelRow("leading zero d20 parameter", {u"1"_s, u"20"_s, OpenEnded, u"01"_s},
                    u"d20 open-ended(01)"_s);
        addLabelRow("d20 with the d% parameter", {u"1"_s, u"20"_s, OpenEnded, u"5"_s},
                    u"d20 open-ended(5)"_s);
        addLabelRow("d% with the d20 parameter", {u"1"_s, u"100"_s, OpenEnded, u"1"_s},
                    u"d% open-ended(1)"_s);
        // The multiplier and the total adder are judged by value, unlike the die adder: "01" is 1
        // and "00" is 0, so both vanish. When one is shown, its text is written as typed, as in
        // "d6 * 02".
        addLabelRow("leading zero multiplier", {u"1"_s, u"6"_s, Total, u"0"_s, u"0"_s, u"01"_s},
                    u"d6"_s);
        addLabelRow("leading zero total adder",
                    {u"1"_s, u"6"_s, Total, u"0"_s, u"0"_s, u"1"_s, u"00"_s}, u"d6"_s);
        addLabelRow("multiplier as typed", {u"1"_s, u"6"_s, Total, u"0"_s, u"0"_s, u"02"_s},
                    u"d6 * 02"_s);
        addLabelRow("zero multiplier", {u"1"_s, u"6"_s, Total, u"0"_s, u"0"_s, u"0"_s},
                    u"d6 * 0"_s);
        addLabelRow("positive total adder", {u"2"_s, u"6"_s, Total, u"0"_s, u"0"_s, u"1"_s, u"3"_s},
                    u"2d6 + 3"_s);
        addLabelRow("ars magica by value", {u"1"_s, u"10"_s, ArsMagica, u"01"_s},
                    u"Ars Magica stress"_s);
        addLabelRow("champions by value", {u"1"_s, u"6"_s, Champions, u"00"_s},
                    u"Champions killing"_s);
        // Die size and parameter are compared by value here: "010" and "07" still select the short
        // form. The number of dice is copied as typed, as the next row shows.
        addLabelRow("exalted by value", {u"8"_s, u"010"_s, Exalted, u"07"_s}, u"Exalted (8)"_s);
        addLabelRow("exalted number as typed", {u"01"_s, u"10"_s, Exalted, u"7"_s},
                    u"Exalted (01)"_s);
        addLabelRow("weg wild by die size value", {u"4"_s, u"06"_s, WegWild, u"0"_s},
                    u"WEG Wild (4)"_s);
        // Within this one type the die size is read by value but the parameter by text: "06"
        // counts as six-sided, while "01" is not "1" and adds no "(drop)".
        addLabelRow("weg wild parameter by text", {u"4"_s, u"6"_s, WegWild, u"01"_s},
                    u"WEG Wild (4)"_s);
        // The count of 1 is kept here, although the plain notation would leave it out.
        addLabelRow("weg wild single die", {u"1"_s, u"8"_s, WegWild, u"0"_s}, u"WEG Wild 1d8"_s);
        addLabelRow("divided number by text", {u"01"_s, u"20"_s, Divided, u"6"_s}, u"01(d20/d6)"_s);

        // The rows that build afresh drop the dice notation and write the die size as typed.
        addLabelRow("ars magica ignores the dice", {u"3"_s, u"6"_s, ArsMagica, u"1"_s, u"2"_s},
                    u"Ars Magica stress"_s);
        addLabelRow("champions ignores the dice", {u"3"_s, u"20"_s, Champions, u"0"_s, u"2"_s},
                    u"Champions killing"_s);
        addLabelRow("exalted standard drops the adder", {u"7"_s, u"10"_s, Exalted, u"7"_s, u"1"_s},
                    u"Exalted (7)"_s);
        // This form is built on the ordinary dice notation, so it keeps the die adder and, in the
        // next row, the percent sign. The short form above drops the adder.
        addLabelRow("exalted other keeps the adder", {u"5"_s, u"6"_s, Exalted, u"4"_s, u"1"_s},
                    u"Exalted 5(d6+1):4"_s);
        addLabelRow("exalted other on d100", {u"1"_s, u"100"_s, Exalted, u"7"_s},
                    u"Exalted d%:7"_s);
        addLabelRow("weg wild drops the adder", {u"3"_s, u"6"_s, WegWild, u"1"_s, u"2"_s},
                    u"WEG Wild (3) (drop)"_s);
        addLabelRow("weg wild percentile as typed", {u"2"_s, u"100"_s, WegWild, u"0"_s, u"2"_s},
                    u"WEG Wild 2d100"_s);
        // With a count of exactly "1" both the count and the parentheses go; "01" above keeps
        // them.
        addLabelRow("divided percentile as typed", {u"1"_s, u"100"_s, Divided, u"6"_s},
                    u"d100/d6"_s);
        addLabelRow("divided drops the adder", {u"3"_s, u"20"_s, Divided, u"6"_s, u"4"_s},
                    u"3(d20/d6)"_s);

        // The types that keep the dice notation keep its adder.
        addLabelRow("fudge with adder", {u"4"_s, u"6"_s, Fudge, u"2"_s, u"1"_s},
                    u"FUDGE 4(d6+1) dice"_s);
        addLabelRow("total highest with adder", {u"4"_s, u"6"_s, TotalHighest, u"3"_s, u"-1"_s},
                    u"4(d6-1) highest 3"_s);

        // The multiplier and the total adder follow every type, disabled fields included.
        addLabelRow("digit dice with modifiers",
                    {u"2"_s, u"10"_s, DigitDice, u"0"_s, u"0"_s, u"2"_s, u"1"_s},
                    u"2d10 digit dice * 2 + 1"_s);
        addLabelRow("ars magica with modifiers",
                    {u"1"_s, u"10"_s, ArsMagica, u"1"_s, u"0"_s, u"3"_s, u"-2"_s},
                    u"Ars Magica stress * 3 + -2"_s);
        addLabelRow("divided with modifiers",
                    {u"3"_s, u"20"_s, Divided, u"6"_s, u"0"_s, u"2"_s, u"1"_s},
                    u"3(d20/d6) * 2 + 1"_s);

        // Texts that are no number.
        addLabelRow("empty die adder", {u"1"_s, u"6"_s, Total, u"0"_s, u""_s}, u"(d6+)"_s);
        // A lone minus has the value 0, so it is not taken as negative: the plus is put in and the
        // typed minus follows it.
        addLabelRow("lone minus die adder", {u"1"_s, u"6"_s, Total, u"0"_s, u"-"_s}, u"(d6+-)"_s);
        addLabelRow("empty number of dice", {u""_s, u"6"_s}, u"d6"_s);
        addLabelRow("empty die size", {u"1"_s, u""_s}, u"d"_s);
        // Empty text has the value 0, which is not 1, so the multiplication sign is written with
        // nothing after it. The label therefore ends in a blank, which the comparison includes. An
        // empty total adder is also 0, but there 0 means leaving it out.
        addLabelRow("empty multiplier reads as zero",
                    {u"1"_s, u"6"_s, Total, u"0"_s, u"0"_s, u""_s}, u"d6 * "_s);
        addLabelRow("empty total adder reads as zero",
                    {u"1"_s, u"6"_s, Total, u"0"_s, u"0"_s, u"1"_s, u""_s}, u"d6"_s);
        addLabelRow("lone minus total adder",
                    {u"1"_s, u"6"_s, Total, u"0"_s, u"0"_s, u"1"_s, u"-"_s}, u"d6"_s);
        addLabelRow("empty ars magica parameter", {u"1"_s, u"10"_s, ArsMagica, u""_s},
                    u"Ars Magica quality"_s);
        addLabelRow("empty champions parameter", {u"1"_s, u"6"_s, Champions, u""_s},
                    u"Champions killing"_s);
        // An empty parameter is not 7, so the long form is chosen and ends at its colon.
        addLabelRow("empty exalted parameter", {u"7"_s, u"10"_s, Exalted, u""_s},
                    u"Exalted 7d10:"_s);
        addLabelRow("empty exalted die size", {u"7"_s, u""_s, Exalted, u"7"_s}, u"Exalted 7d:7"_s);
        addLabelRow("empty weg wild die size", {u"4"_s, u""_s, WegWild, u"0"_s}, u"WEG Wild 4d"_s);
        addLabelRow("empty open-ended parameter", {u"1"_s, u"20"_s, OpenEnded, u""_s},
                    u"d20 open-ended()"_s);

        // Numbers beyond the 16-bit range are still written as typed.
        addLabelRow("huge total adder",
                    {u"1"_s, u"6"_s, Total, u"0"_s, u"0"_s, u"1"_s, u"99999999999"_s},
                    u"d6 + 99999999999"_s);
        addLabelRow("huge multiplier", {u"1"_s, u"6"_s, Total, u"0"_s, u"0"_s, u"10000"_s},
                    u"d6 * 10000"_s);
    }

    // LabelFields takes its texts by position and leaves out the type, which is passed separately.
    // As they are all strings, a swapped pair would still compile; note that the multiplier comes
    // before the total adder. The cast back to qint16 loses nothing, since addLabelRow() widened
    // the type from a qint16.
    void automaticLabel()
    {
        QFETCH(QString, numDice);
        QFETCH(QString, dieSize);
        QFETCH(int, type);
        QFETCH(QString, param);
        QFETCH(QString, dieAdder);
        QFETCH(QString, multiplier);
        QFETCH(QString, totalAdder);
        QFETCH(QString, label);
        const LabelFields fields{numDice, dieSize, param, dieAdder, multiplier, totalAdder};
        QCOMPARE(AutomaticLabel(fields, static_cast<qint16>(type)), label);
    }

    // Page and label are inserted unchanged, whatever parentheses or ampersands they hold, and the
    // button number appears as passed.
    void caption_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("caption");
        QTest::addRow("plain") << "Default Page" << 3 << "3d6"
                               << "Dice Settings for Default Page button #3 (3d6)";
        // The ampersand must be neither doubled nor removed, although in button and menu texts Qt
        // reads it as a shortcut mark.
        QTest::addRow("ampersand unchanged") << "Default Page" << 1 << "Fire & Ice"
                                             << "Dice Settings for Default Page button #1 (Fire "
                                                "& Ice)";
        QTest::addRow("parentheses in the label")
            << "Default Page" << 8 << "3(d6+2)"
            << "Dice Settings for Default Page button #8 (3(d6+2))";
        QTest::addRow("label ending in a parenthesis")
            << "P" << 2 << "Exalted (7)"
            << "Dice Settings for P button #2 (Exalted (7))";
        QTest::addRow("parentheses in the page") << "Melee (old)" << 4 << "d20"
                                                 << "Dice Settings for Melee (old) button #4 (d20)";
        // The label's parentheses are not balanced or escaped: "x) (" simply gets the caption's
        // own pair around it.
        QTest::addRow("unbalanced label") << "P" << 5 << "x) ("
                                          << "Dice Settings for P button #5 (x) ()";
        // An empty label still leaves its pair of parentheses in the caption.
        QTest::addRow("empty label") << "P" << 6 << ""
                                     << "Dice Settings for P button #6 ()";
    }

    // The caption is built in two steps: the opening from page and button, then the whole from
    // that opening and the label. The test covers both together, so a failing row does not tell
    // which step broke.
    void caption()
    {
        QFETCH(QString, page);
        QFETCH(int, button);
        QFETCH(QString, label);
        QFETCH(QString, caption);
        QCOMPARE(DiceSettingsCaption(DiceSettingsCaptionOpening(page, button), label), caption);
    }
};

// No widget is created here, so the test runs on a QCoreApplication and needs no display.
QTEST_GUILESS_MAIN(TestAutomaticLabel)
#include "tst_automaticlabel.moc"

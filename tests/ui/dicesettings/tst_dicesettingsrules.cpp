/*
 * Checks the plain rules behind a dice settings form, with no window involved: the limits of each
 * field, the conversion of typed text to a 16-bit number, the filters for keys and pasted text,
 * the spin steps and the table of die types. Most checks come as a pair, a table of inputs with
 * expected results and a slot that runs once for each row. The limit tests build on each other:
 * first the limits themselves by die type, size and number of dice, then the test that compares
 * field values with them. No state is shared between the tests, so their order does not matter.
 */
#include "engine/DiceLimits.h"
#include "engine/DieTypeRegistry.h"
#include "engine/FieldValue.h"
#include "model/DieTypeCode.h"
#include "ui/dicesettings/KeyFilters.h"
#include "ui/dicesettings/SpinStep.h"

#include <QTest>

using namespace Qt::StringLiterals;

using Limits = QList<int>; // lower and upper of number of dice, die size, parameter, die adder

// Qt Test runs the private slots. One whose name ends in _data fills the table for the slot of the
// same name without that ending, so both must be renamed together or the test is left without its
// rows.
class TestDiceSettingsRules : public QObject {
    Q_OBJECT

private slots:
    // Each row holds the eight limits expected for one die type, as four pairs of lower and upper.
    // The number of dice and the die size are inputs because some parameter and adder limits are
    // worked out from them.
    void getLimitPerTypeAndSize_data()
    {
        QTest::addColumn<int>("dieType");
        QTest::addColumn<qint64>("numDice");
        QTest::addColumn<qint64>("dieSize");
        QTest::addColumn<Limits>("limits");
        using namespace DieTypeCode;
        // The name goes through "%s" so that a percent sign in it could not be taken as a format.
        // The type is widened to int because Qt Test insists that a value has exactly the type its
        // column was declared with.
        const auto row = [](const char* name, qint16 type, qint64 n, qint64 d, Limits limits) {
            QTest::addRow("%s", name) << int(type) << n << d << limits;
        };
        const int big = 30000;
        // Read in pairs: 1 to 9999 dice, sizes 2 to 30000, a parameter from 0 to 9999 and a die
        // adder from -30000 to 30000.
        row("Total 5d20", Total, 5, 20, {1, 9999, 2, big, 0, 9999, -big, big});
        // The upper parameter limit is one less than the number of dice, here 5 - 1 = 4, and at
        // least 2 dice are needed so that the range 1 to 1 still holds a value.
        row("Total Highest 5d20", TotalHighest, 5, 20, {2, 9999, 2, big, 1, 4, -big, big});
        row("Total Lowest 5d20", TotalLowest, 5, 20, {2, 9999, 2, big, 1, 4, -big, big});
        // The size 20 lies outside this type's own range of 2 to 10, yet limits are still returned
        // for it. The upper adder limits in these four rows fit 9 minus the size, not below 0: d6
        // gives 3, while d9, d10 and d20 give 0. The upper parameter limit is 0 for d10 and 1 for
        // the other sizes.
        row("Digit Dice 5d20", DigitDice, 5, 20, {2, 12, 2, 10, 0, 1, 0, 0});
        row("Digit Dice 2d10", DigitDice, 2, 10, {2, 12, 2, 10, 0, 0, 0, 0});
        row("Digit Dice 2d9", DigitDice, 2, 9, {2, 12, 2, 10, 0, 1, 0, 0});
        row("Digit Dice 2d6", DigitDice, 2, 6, {2, 12, 2, 10, 0, 1, 0, 3});
        row("Open-Ended 5d20", OpenEnded, 5, 20, {1, 9999, 2, big, 1, 9, -big, big});
        row("Open-High 5d20", OpenHigh, 5, 20, {1, 9999, 2, big, 1, 9, -big, big});
        row("Open-Low 5d20", OpenLow, 5, 20, {1, 9999, 2, big, 1, 9, -big, big});
        // For the counting types the die adder is bounded by the size as well: d20 gives -19 to
        // 19, where the totalling types below keep -30000 to 30000.
        row("Count Under 5d20", CountUnder, 5, 20, {1, 9999, 4, big, 2, 19, -19, 19});
        row("Count Over 5d20", CountOver, 5, 20, {1, 9999, 4, big, 2, 19, -19, 19});
        row("Total Under 5d20", TotalUnder, 5, 20, {1, 9999, 4, big, 2, 19, -big, big});
        row("Total Over 5d20", TotalOver, 5, 20, {1, 9999, 4, big, 2, 19, -big, big});
        // This type caps the die size at 100. The parameter's upper limit fits (size + 1) / 3 in
        // whole numbers, so d20 gives 21 / 3 = 7.
        row("Averaging 5d20", Averaging, 5, 20, {1, 9999, 4, 100, 1, 7, -big, big});
        row("FUDGE 5d20", Fudge, 5, 20, {1, 9999, 4, big, 1, 9, -big, big});
        row("Ars Magica 5d20", ArsMagica, 5, 20, {1, 9999, 2, big, 0, 2, -big, big});
        row("Champions 5d20", Champions, 5, 20, {1, 9999, 4, big, 0, 9, -big, big});
        row("Exalted 5d20", Exalted, 5, 20, {1, 9999, 2, big, 2, 19, -big, big});
        // The upper parameter limit follows the number of dice, not the size: 5 dice give 4, and a
        // single die in the next row gives 0.
        row("WEG Wild 5d20", WegWild, 5, 20, {1, 9999, 2, big, 0, 4, -big, big});
        row("WEG Wild 1d6", WegWild, 1, 6, {1, 9999, 2, big, 0, 0, -big, big});
        row("Series Count 5d20", SeriesCount, 5, 20, {1, 9999, 2, big, 1, 19, -big, big});
        // The lower adder limit is 0 here, so a negative die adder is refused for this type. The
        // parameter may go up to half the size, 10 for d20.
        row("Divided 5d20", Divided, 5, 20, {1, 9999, 2, big, 2, 10, 0, big});
        // A code without a die type is not an error for the limits. It gets the same eight values
        // as the first row.
        row("unknown type takes Total", 99, 5, 20, {1, 9999, 2, big, 0, 9999, -big, big});
    }

    void getLimitPerTypeAndSize()
    {
        QFETCH(int, dieType);
        QFETCH(qint64, numDice);
        QFETCH(qint64, dieSize);
        QFETCH(Limits, limits);
        Limits actual;
        // Codes 1 to 8 run through the pairs in the order of the expected list, the odd ones being
        // lower limits and the even ones upper. Comparing whole lists lets a failure name the
        // first index that differs.
        for (qint16 code = 1; code <= 8; ++code)
            actual << GetLimit(qint16(dieType), code, numDice, dieSize);
        QCOMPARE(actual, limits);
    }

    // The parameter's limits that depend on H, A and Q at small and typical sizes, including
    // those where the lower limit exceeds the upper.
    void parameterLimitsAtSmallSizes_data()
    {
        QTest::addColumn<int>("dieType");
        QTest::addColumn<qint64>("dieSize");
        QTest::addColumn<int>("lower");
        QTest::addColumn<int>("upper");
        using namespace DieTypeCode;
        // The rows marked H fit (size - 1) / 2 in whole numbers, so d2 gives 0, d5 gives 2 and
        // d100 gives 49. With a lower limit of 1, a d2 leaves no permitted value, and the crossed
        // pair is returned as it is, not repaired.
        QTest::addRow("H d2 open-ended, 1 above 0") << int(OpenEnded) << qint64(2) << 1 << 0;
        QTest::addRow("H d2 FUDGE, 1 above 0") << int(Fudge) << qint64(2) << 1 << 0;
        QTest::addRow("H d2 Champions") << int(Champions) << qint64(2) << 0 << 0;
        QTest::addRow("H d3") << int(OpenHigh) << qint64(3) << 1 << 1;
        QTest::addRow("H d4") << int(OpenLow) << qint64(4) << 1 << 1;
        QTest::addRow("H d5") << int(OpenEnded) << qint64(5) << 1 << 2;
        QTest::addRow("H d6") << int(OpenEnded) << qint64(6) << 1 << 2;
        QTest::addRow("H d10") << int(OpenEnded) << qint64(10) << 1 << 4;
        QTest::addRow("H d100") << int(OpenEnded) << qint64(100) << 1 << 49;
        // Rows marked A fit (size + 1) / 3 in whole numbers: d4 gives 5 / 3 = 1, d8 gives 9 / 3 =
        // 3 and d100 gives 101 / 3 = 33.
        QTest::addRow("A d4") << int(Averaging) << qint64(4) << 1 << 1;
        QTest::addRow("A d5") << int(Averaging) << qint64(5) << 1 << 2;
        QTest::addRow("A d6") << int(Averaging) << qint64(6) << 1 << 2;
        QTest::addRow("A d8") << int(Averaging) << qint64(8) << 1 << 3;
        QTest::addRow("A d100") << int(Averaging) << qint64(100) << 1 << 33;
        // Rows marked Q fit size / 2 in whole numbers, so d7 gives 3. Both d2 and d3 give 1, below
        // the lower limit of 2.
        QTest::addRow("Q d2, 2 above 1") << int(Divided) << qint64(2) << 2 << 1;
        QTest::addRow("Q d3, 2 above 1") << int(Divided) << qint64(3) << 2 << 1;
        QTest::addRow("Q d7") << int(Divided) << qint64(7) << 2 << 3;
        QTest::addRow("count over d2, 2 above 1") << int(CountOver) << qint64(2) << 2 << 1;
        QTest::addRow("series d1, 1 above 0") << int(SeriesCount) << qint64(1) << 1 << 0;
        // A negative size goes through the same arithmetic without being raised to 0 first: (-5 -
        // 1) / 2 = -3.
        QTest::addRow("H negative size") << int(OpenEnded) << qint64(-5) << 1 << -3;
        // The limit is worked out from a 64-bit size but returned in 16 bits. It must stop at the
        // largest 16-bit value, since a plain narrowing could wrap round to a small or negative
        // limit.
        QTest::addRow("beyond 16 bits held to 32767")
            << int(CountOver) << FieldValueCeiling << 2 << 32767;
    }

    void parameterLimitsAtSmallSizes()
    {
        QFETCH(int, dieType);
        QFETCH(qint64, dieSize);
        QFETCH(int, lower);
        QFETCH(int, upper);
        // The number of dice stays at 3 in all rows, so a difference between rows of the same type
        // comes from the size.
        QCOMPARE(GetLimit(qint16(dieType), LimitCode::DieParamLower, 3, dieSize), lower);
        QCOMPARE(GetLimit(qint16(dieType), LimitCode::DieParamUpper, 3, dieSize), upper);
    }

    // The counterpart for limits taken from the number of dice, with the size fixed at 6. The
    // expected value is one less than that number: 3 dice give 2.
    void limitsDependOnTheNumberOfDice_data()
    {
        QTest::addColumn<int>("dieType");
        QTest::addColumn<qint64>("numDice");
        QTest::addColumn<int>("upper");
        QTest::addRow("highest of 1, 1 above 0")
            << int(DieTypeCode::TotalHighest) << qint64(1) << 0;
        QTest::addRow("lowest of 3") << int(DieTypeCode::TotalLowest) << qint64(3) << 2;
        // No floor at 0 is applied: 0 dice give -1. The next row shows where the result does stop,
        // at the smallest 16-bit value.
        QTest::addRow("wild of 0 dice") << int(DieTypeCode::WegWild) << qint64(0) << -1;
        QTest::addRow("wild far below 16 bits")
            << int(DieTypeCode::WegWild) << -FieldValueCeiling << -32768;
    }

    void limitsDependOnTheNumberOfDice()
    {
        QFETCH(int, dieType);
        QFETCH(qint64, numDice);
        QFETCH(int, upper);
        QCOMPARE(GetLimit(qint16(dieType), LimitCode::DieParamUpper, numDice, 6), upper);
    }

    // Codes just outside 1 to 8 and at both ends of the 16-bit range, so that a lookup by code
    // cannot run past its table unnoticed.
    void limitCodesOutsideTheTable_data()
    {
        QTest::addColumn<int>("code");
        QTest::addRow("zero") << 0;
        QTest::addRow("nine") << 9;
        QTest::addRow("negative") << -1;
        QTest::addRow("largest") << 32767;
        QTest::addRow("smallest") << -32768;
    }

    void limitCodesOutsideTheTable()
    {
        QFETCH(int, code);
        // All four fields lie far below the lower limits of this type, so any valid code would
        // report them as out. A result of false can therefore come only from the code being
        // unknown.
        const LimitedFieldValues far{-FieldValueCeiling, -FieldValueCeiling, -FieldValueCeiling,
                                     -FieldValueCeiling};
        QCOMPARE(GetLimit(DieTypeCode::Total, qint16(code), 1, 6), qint16(0));
        QCOMPARE(OutOfLimits(DieTypeCode::Total, qint16(code), far), false);
    }

    // Either code of a pair stands for the whole pair: the field it belongs to is tested against
    // both its lower and its upper limit. The rows therefore often ask with the code of the end
    // that is not crossed.
    void outOfLimitsTestsBothEnds_data()
    {
        QTest::addColumn<int>("dieType");
        QTest::addColumn<int>("code");
        QTest::addColumn<qint64>("numDice");
        QTest::addColumn<qint64>("dieSize");
        QTest::addColumn<qint64>("dieParam");
        QTest::addColumn<qint64>("dieAdder");
        QTest::addColumn<bool>("out");
        using namespace DieTypeCode;
        // The limits themselves are permitted values, so 1 die is still within 1 to 9999.
        QTest::addRow("dice at lower")
            << int(Total) << 1 << qint64(1) << qint64(6) << qint64(0) << qint64(0) << false;
        // The upper code is asked, but 0 dice fail at the lower limit of 1. The next row is the
        // reverse: the lower code is asked and 13 dice exceed 12.
        QTest::addRow("dice below, upper code")
            << int(Total) << 2 << qint64(0) << qint64(6) << qint64(0) << qint64(0) << true;
        QTest::addRow("dice above, lower code")
            << int(DigitDice) << 1 << qint64(13) << qint64(6) << qint64(0) << qint64(0) << true;
        // The field is compared in its full 64 bits. Cut down to 16 bits first, a huge size could
        // land inside the range.
        QTest::addRow("size huge")
            << int(Total) << 3 << qint64(1) << FieldValueCeiling << qint64(0) << qint64(0) << true;
        // The limits for a d2 are 1 and 0. The value 0 does not exceed the upper one but is below
        // the lower one, which is enough to be out; with crossed limits no value is within.
        QTest::addRow("parameter between crossed limits")
            << int(OpenEnded) << 5 << qint64(1) << qint64(2) << qint64(0) << qint64(0) << true;
        QTest::addRow("parameter at count over top")
            << int(CountOver) << 6 << qint64(1) << qint64(10) << qint64(9) << qint64(0) << false;
        // For a d10 the adder may go down to -9, the size less one, so -10 is the first value out.
        QTest::addRow("adder below count over")
            << int(CountOver) << 7 << qint64(1) << qint64(10) << qint64(5) << qint64(-10) << true;
        QTest::addRow("adder negative on divided")
            << int(Divided) << 8 << qint64(1) << qint64(6) << qint64(2) << qint64(-1) << true;
    }

    void outOfLimitsTestsBothEnds()
    {
        QFETCH(int, dieType);
        QFETCH(int, code);
        QFETCH(qint64, numDice);
        QFETCH(qint64, dieSize);
        QFETCH(qint64, dieParam);
        QFETCH(qint64, dieAdder);
        QFETCH(bool, out);
        // The braces fill the field values in the order number of dice, die size, parameter, die
        // adder. They sit inside the call's parentheses, which keeps their commas from splitting
        // the macro's arguments.
        QCOMPARE(OutOfLimits(qint16(dieType), qint16(code), {numDice, dieSize, dieParam, dieAdder}),
                 out);
    }

    // Text either converts as a whole or gives no value. The value column is not looked at in rows
    // that do not convert.
    void fieldToInt16AcceptsWholeNumbersInRange_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("converts");
        QTest::addColumn<int>("value");
        QTest::addRow("largest") << "32767" << true << 32767;
        QTest::addRow("smallest") << "-32768" << true << -32768;
        QTest::addRow("just above") << "32768" << false << 0;
        QTest::addRow("just below") << "-32769" << false << 0;
        QTest::addRow("plus sign") << "+5" << true << 5;
        // The number decides, not the length of the text: leading zeros are accepted, while the
        // long row of nines fails on its size.
        QTest::addRow("leading zeros") << "0000000000000007" << true << 7;
        QTest::addRow("negative zero") << "-0" << true << 0;
        QTest::addRow("empty") << "" << false << 0;
        QTest::addRow("lone sign") << "-" << false << 0;
        QTest::addRow("two signs") << "--5" << false << 0;
        QTest::addRow("trailing letter") << "5a" << false << 0;
        QTest::addRow("inner blank") << "1 2" << false << 0;
        QTest::addRow("very long") << "99999999999999999999" << false << 0;
    }

    void fieldToInt16AcceptsWholeNumbersInRange()
    {
        QFETCH(QString, text);
        QFETCH(bool, converts);
        QFETCH(int, value);
        const std::optional<qint16> result = FieldToInt16(text);
        QCOMPARE(result.has_value(), converts);
        // Reading an empty optional is undefined, so the value is compared only where a conversion
        // is expected and the check above has confirmed it.
        if (converts)
            QCOMPARE(*result, value);
    }

    // A filter returns the key's code to let it through and 0 to swallow it. The position matters
    // only for a sign, which the signed filter takes at position 0 alone.
    void keyFilters_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("selectionStart");
        QTest::addColumn<bool>("digitsPass");
        QTest::addColumn<bool>("signedPass");
        QTest::addRow("digit 0") << int('0') << 2 << true << true;
        QTest::addRow("digit 9") << int('9') << 0 << true << true;
        // The codes 8 and 127 are not digits but must pass both filters, or typed text could not
        // be deleted.
        QTest::addRow("backspace") << 8 << 1 << true << true;
        QTest::addRow("ctrl backspace") << 127 << 1 << true << true;
        QTest::addRow("minus at start") << int('-') << 0 << false << true;
        QTest::addRow("plus at start") << int('+') << 0 << false << true;
        QTest::addRow("minus after digit") << int('-') << 1 << false << false;
        QTest::addRow("letter") << int('a') << 0 << false << false;
        QTest::addRow("blank") << int(' ') << 0 << false << false;
        QTest::addRow("ctrl v") << 22 << 0 << false << false;
        QTest::addRow("carriage return") << 13 << 0 << false << false;
        QTest::addRow("full stop") << int('.') << 0 << false << false;
    }

    void keyFilters()
    {
        QFETCH(int, key);
        QFETCH(int, selectionStart);
        QFETCH(bool, digitsPass);
        QFETCH(bool, signedPass);
        QCOMPARE(OnlyDigits(qint16(key)), digitsPass ? qint16(key) : qint16(0));
        QCOMPARE(OnlyDigitsAndMinus(qint16(key), selectionStart),
                 signedPass ? qint16(key) : qint16(0));
    }

    // Pasted text is accepted or refused as a whole, so one unsuitable character rejects all of
    // it.
    void pastedTextFilteredLikeTyping_data()
    {
        QTest::addColumn<int>("filter");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("selectionStart");
        QTest::addColumn<bool>("accepted");
        const int digits = int(KeyFilter::Digits);
        const int sign = int(KeyFilter::DigitsAndSign);
        QTest::addRow("digits") << digits << "123" << 0 << true;
        QTest::addRow("digits with letter") << digits << "12x" << 0 << false;
        QTest::addRow("digits with sign") << digits << "-3" << 0 << false;
        QTest::addRow("signed at start") << sign << "-3" << 0 << true;
        // A sign is judged by where it would land. Here it would follow an existing character, and
        // in the next row the "3" before it moves it to position 1.
        QTest::addRow("signed after digit") << sign << "-3" << 1 << false;
        QTest::addRow("sign inside text") << sign << "3-" << 0 << false;
        // Unlike the typed key of the same code, a backspace character inside pasted text is
        // refused.
        QTest::addRow("backspace character") << digits << QString(QChar(8)) << 0 << false;
        QTest::addRow("wide character") << digits << QString(QChar(0x4e00)) << 0 << false;
        QTest::addRow("label takes anything") << int(KeyFilter::None) << "a&b-" << 3 << true;
    }

    void pastedTextFilteredLikeTyping()
    {
        QFETCH(int, filter);
        QFETCH(QString, text);
        QFETCH(int, selectionStart);
        QFETCH(bool, accepted);
        QCOMPARE(FilterAcceptsText(KeyFilter(filter), text, selectionStart), accepted);
    }

    // A step moves by 1 towards the stop. A value already at or past the stop gives the stop
    // itself and is marked as refused.
    void spinSteps_data()
    {
        QTest::addColumn<bool>("up");
        QTest::addColumn<qint64>("value");
        QTest::addColumn<qint64>("stop");
        QTest::addColumn<qint64>("result");
        QTest::addColumn<bool>("refused");
        QTest::addRow("down") << false << qint64(5) << qint64(1) << qint64(4) << false;
        QTest::addRow("down at stop") << false << qint64(1) << qint64(1) << qint64(1) << true;
        // The value is brought back into range although the step counts as refused: -3 with a stop
        // of 1 gives 1, not -4.
        QTest::addRow("down below stop") << false << qint64(-3) << qint64(1) << qint64(1) << true;
        // The stop bounds one direction only. Going down from 50 with a stop of 2 is an ordinary
        // step to 49.
        QTest::addRow("down above an upper stop is a step")
            << false << qint64(50) << qint64(2) << qint64(49) << false;
        QTest::addRow("up") << true << qint64(20) << qint64(30000) << qint64(21) << false;
        QTest::addRow("up at stop") << true << qint64(10) << qint64(10) << qint64(10) << true;
        QTest::addRow("up beyond stop")
            << true << qint64(40000) << qint64(32767) << qint64(32767) << true;
    }

    void spinSteps()
    {
        QFETCH(bool, up);
        QFETCH(qint64, value);
        QFETCH(qint64, stop);
        QFETCH(qint64, result);
        QFETCH(bool, refused);
        const SpinResult step = up ? SpinUp(value, stop) : SpinDown(value, stop);
        QCOMPARE(step.value, result);
        QCOMPARE(step.refused, refused);
    }

    // The texts and codes are parallel lists in the order of the table: the 17th text, "WEG Wild",
    // belongs to the 17th code, 65. Changing a code or the order of entries must show up here.
    void dieTypeListOrderAndCodes()
    {
        const QStringList texts{
            u"Total"_s,      u"Total Highest"_s, u"Total Lowest"_s, u"Digit Dice"_s,
            u"Open-Ended"_s, u"Open-High"_s,     u"Open-Low"_s,     u"Count Under"_s,
            u"Count Over"_s, u"Total Under"_s,   u"Total Over"_s,   u"Averaging"_s,
            u"FUDGE"_s,      u"Ars Magica"_s,    u"Champions"_s,    u"Exalted"_s,
            u"WEG Wild"_s,   u"Series Count"_s,  u"Divided"_s};
        const QList<int> codes{0,  10, 11, 20, 30, 31, 32, 40, 41, 50,
                               51, 60, 61, 62, 63, 64, 65, 70, 80};
        QStringList actualTexts;
        QList<int> actualCodes;
        for (const DieTypeEntry& entry : DieTypeEntries()) {
            actualTexts << QString::fromUtf8(entry.listText);
            actualCodes << entry.code;
        }
        QCOMPARE(actualTexts, texts);
        QCOMPARE(actualCodes, codes);
        // The codes have gaps, and looking up one of them gives a null pointer, whereas the limits
        // fall back to those of Total for an unknown code.
        QCOMPARE(FindDieTypeEntry(7), nullptr);
        QCOMPARE(FindDieTypeEntry(65)->listText, "WEG Wild");
    }

    // The texts with two blanks after a full stop keep both.
    void explanationsKeepTheirDoubleBlanks_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("text");
        QTest::addRow("Total Highest parameter")
            << 10
            << "Specify how many dice to add to the total.  Should be less than the number of "
               "dice rolled.";
        QTest::addRow("Averaging type")
            << 60
            << "Dice that implement a bell curve by changing which numbers are on the sides.  "
               "For instance, averaging d6s are labelled 2, 3, 3, 4, 4, 5.";
        QTest::addRow("Ars Magica type")
            << 62 << "Rolls of 1 cause a reroll, doubled.  0 rolls might require botch dice.";
        QTest::addRow("Ars Magica parameter")
            << 62
            << "How many botch dice to roll?  (0 for quality dice, usually 1 for stress dice but "
               "sometimes more.)";
    }

    void explanationsKeepTheirDoubleBlanks()
    {
        QFETCH(int, code);
        QFETCH(QString, text);
        const DieTypeEntry* entry = FindDieTypeEntry(qint16(code));
        // A failed check leaves the function here, before the pointer is used.
        QVERIFY(entry);
        // The row does not say which of the two explanations holds the text, so both are searched
        // at once. The bar between them prevents a match that runs from the end of one into the
        // start of the other.
        const QString both = QString::fromUtf8(entry->typeExplanation) + QLatin1Char('|') +
                             QString::fromUtf8(entry->parameterExplanation);
        QVERIFY2(both.contains(text), qPrintable(both));
    }
};

// Starts without a GUI application, which is enough as long as no test here creates a widget. The
// moc file is included below because the class with Q_OBJECT is defined in this source file and
// not in a header.
QTEST_GUILESS_MAIN(TestDiceSettingsRules)
#include "tst_dicesettingsrules.moc"

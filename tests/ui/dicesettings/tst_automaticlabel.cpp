#include "engine/AutomaticLabel.h"
#include "engine/FieldValue.h"
#include "model/DieTypeCode.h"
#include "ui/dicesettings/DiceSettingsCaption.h"

#include <QTest>

using namespace DieTypeCode;

class TestAutomaticLabel : public QObject {
    Q_OBJECT

    // A row of the label table; the fields not named keep the dialog's quiet texts.
    struct Row {
        QString numDice = QStringLiteral("1");
        QString dieSize = QStringLiteral("20");
        qint16 type = Total;
        QString param = QStringLiteral("0");
        QString dieAdder = QStringLiteral("0");
        QString multiplier = QStringLiteral("1");
        QString totalAdder = QStringLiteral("0");
    };

    static void addLabelRow(const char* name, const Row& row, const QString& label)
    {
        QTest::addRow("%s", name) << row.numDice << row.dieSize << int(row.type) << row.param
                                  << row.dieAdder << row.multiplier << row.totalAdder << label;
    }

private slots:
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
        QTest::addRow("blank first") << " 5" << qint64(0);
        QTest::addRow("two signs") << "--5" << qint64(0);
        QTest::addRow("sign after digits") << "5-3" << qint64(5);
        QTest::addRow("non-ascii digit") << "\u0663" << qint64(0);
    }

    void fieldValue()
    {
        QFETCH(QString, text);
        QFETCH(qint64, value);
        QCOMPARE(FieldValue(text), value);
    }

    void hugeFieldValuesStayHugeWithTheirSign()
    {
        const QString digits(40, QLatin1Char('9'));
        QVERIFY(FieldValue(digits) > 32767);
        QVERIFY(FieldValue(QLatin1Char('-') + digits) < -32768);
        QCOMPARE(FieldValue(digits), -FieldValue(QLatin1Char('-') + digits));
    }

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
        addLabelRow("3d6", {"3", "6"}, "3d6");
        addLabelRow("percentile", {"1", "100"}, "d%");
        addLabelRow("all modifiers", {"3", "6", Total, "0", "2", "2", "-1"}, "3(d6+2) * 2 + -1");
        addLabelRow("percentile with adder", {"1", "100", Total, "0", "2"}, "(d%+2)");
        addLabelRow("total highest", {"4", "6", TotalHighest, "3"}, "4d6 highest 3");
        addLabelRow("digit dice", {"2", "10", DigitDice, "0"}, "2d10 digit dice");
        addLabelRow("standard d% open-ended", {"1", "100", OpenEnded, "5"}, "d% open-ended");
        addLabelRow("d% open-high", {"1", "100", OpenHigh, "3"}, "d% high-open-ended(3)");
        addLabelRow("standard d20 open-ended", {"1", "20", OpenEnded, "1"}, "d20 open-ended");
        addLabelRow("count over", {"5", "10", CountOver, "8"}, "5d10 count over 8");
        addLabelRow("averaging", {"3", "6", Averaging, "1"}, "3d6 averaging dice");
        addLabelRow("fudge", {"4", "6", Fudge, "2"}, "FUDGE 4d6 dice");
        addLabelRow("ars magica botch", {"1", "20", ArsMagica, "2"}, "Ars Magica stress (2 botch)");
        addLabelRow("champions killing", {"1", "20", Champions, "0"}, "Champions killing");
        addLabelRow("exalted standard", {"7", "10", Exalted, "7"}, "Exalted (7)");
        addLabelRow("exalted other", {"5", "6", Exalted, "4"}, "Exalted 5d6:4");
        addLabelRow("weg wild d6 drop", {"4", "6", WegWild, "1"}, "WEG Wild (4) (drop)");
        addLabelRow("weg wild d8 low", {"4", "8", WegWild, "2"}, "WEG Wild 4d8 (low)");
        addLabelRow("series count", {"1", "6", SeriesCount, "3"}, "d6 series under 3");
        addLabelRow("divided", {"3", "20", Divided, "6"}, "3(d20/d6)");

        // The remaining types.
        addLabelRow("total lowest", {"4", "6", TotalLowest, "3"}, "4d6 lowest 3");
        addLabelRow("open-low", {"2", "10", OpenLow, "4"}, "2d10 low-open-ended(4)");
        addLabelRow("count under", {"5", "10", CountUnder, "3"}, "5d10 count under 3");
        addLabelRow("total under", {"5", "10", TotalUnder, "3"}, "5d10 total under 3");
        addLabelRow("total over", {"5", "10", TotalOver, "8"}, "5d10 total over 8");
        addLabelRow("ars magica quality", {"1", "10", ArsMagica, "0"}, "Ars Magica quality");
        addLabelRow("ars magica stress", {"1", "10", ArsMagica, "1"}, "Ars Magica stress");
        addLabelRow("champions stunning", {"1", "6", Champions, "1"}, "Champions stunning");
        addLabelRow("champions sides", {"1", "6", Champions, "2"}, "Champions stunning (2 sides)");
        addLabelRow("unknown type reads as total", {"2", "6", 99}, "2d6");

        // Exact texts against values.
        addLabelRow("single plain die", {"1", "6"}, "d6");
        addLabelRow("negative die adder", {"1", "6", Total, "0", "-1"}, "(d6-1)");
        addLabelRow("dice count with adder", {"3", "6", Total, "0", "2"}, "3(d6+2)");
        addLabelRow("two percentile dice", {"2", "100"}, "2d%");
        addLabelRow("leading zero dice", {"01", "6"}, "01d6");
        addLabelRow("leading zero die size", {"1", "0100"}, "d0100");
        addLabelRow("leading zero die adder", {"1", "6", Total, "0", "00"}, "(d6+00)");
        addLabelRow("leading zero open-ended parameter", {"1", "100", OpenEnded, "05"},
                    "d% open-ended(05)");
        addLabelRow("leading zero d20 parameter", {"1", "20", OpenEnded, "01"},
                    "d20 open-ended(01)");
        addLabelRow("d20 with the d% parameter", {"1", "20", OpenEnded, "5"}, "d20 open-ended(5)");
        addLabelRow("d% with the d20 parameter", {"1", "100", OpenEnded, "1"}, "d% open-ended(1)");
        addLabelRow("leading zero multiplier", {"1", "6", Total, "0", "0", "01"}, "d6");
        addLabelRow("leading zero total adder", {"1", "6", Total, "0", "0", "1", "00"}, "d6");
        addLabelRow("multiplier as typed", {"1", "6", Total, "0", "0", "02"}, "d6 * 02");
        addLabelRow("zero multiplier", {"1", "6", Total, "0", "0", "0"}, "d6 * 0");
        addLabelRow("positive total adder", {"2", "6", Total, "0", "0", "1", "3"}, "2d6 + 3");
        addLabelRow("ars magica by value", {"1", "10", ArsMagica, "01"}, "Ars Magica stress");
        addLabelRow("champions by value", {"1", "6", Champions, "00"}, "Champions killing");
        addLabelRow("exalted by value", {"8", "010", Exalted, "07"}, "Exalted (8)");
        addLabelRow("exalted number as typed", {"01", "10", Exalted, "7"}, "Exalted (01)");
        addLabelRow("weg wild by die size value", {"4", "06", WegWild, "0"}, "WEG Wild (4)");
        addLabelRow("weg wild parameter by text", {"4", "6", WegWild, "01"}, "WEG Wild (4)");
        addLabelRow("weg wild single die", {"1", "8", WegWild, "0"}, "WEG Wild 1d8");
        addLabelRow("divided number by text", {"01", "20", Divided, "6"}, "01(d20/d6)");

        // The rows that build afresh drop the dice notation and write the die size as typed.
        addLabelRow("ars magica ignores the dice", {"3", "6", ArsMagica, "1", "2"},
                    "Ars Magica stress");
        addLabelRow("champions ignores the dice", {"3", "20", Champions, "0", "2"},
                    "Champions killing");
        addLabelRow("exalted standard drops the adder", {"7", "10", Exalted, "7", "1"},
                    "Exalted (7)");
        addLabelRow("exalted other keeps the adder", {"5", "6", Exalted, "4", "1"},
                    "Exalted 5(d6+1):4");
        addLabelRow("exalted other on d100", {"1", "100", Exalted, "7"}, "Exalted d%:7");
        addLabelRow("weg wild drops the adder", {"3", "6", WegWild, "1", "2"},
                    "WEG Wild (3) (drop)");
        addLabelRow("weg wild percentile as typed", {"2", "100", WegWild, "0", "2"},
                    "WEG Wild 2d100");
        addLabelRow("divided percentile as typed", {"1", "100", Divided, "6"}, "d100/d6");
        addLabelRow("divided drops the adder", {"3", "20", Divided, "6", "4"}, "3(d20/d6)");

        // The types that keep the dice notation keep its adder.
        addLabelRow("fudge with adder", {"4", "6", Fudge, "2", "1"}, "FUDGE 4(d6+1) dice");
        addLabelRow("total highest with adder", {"4", "6", TotalHighest, "3", "-1"},
                    "4(d6-1) highest 3");

        // The multiplier and the total adder follow every type, disabled fields included.
        addLabelRow("digit dice with modifiers", {"2", "10", DigitDice, "0", "0", "2", "1"},
                    "2d10 digit dice * 2 + 1");
        addLabelRow("ars magica with modifiers", {"1", "10", ArsMagica, "1", "0", "3", "-2"},
                    "Ars Magica stress * 3 + -2");
        addLabelRow("divided with modifiers", {"3", "20", Divided, "6", "0", "2", "1"},
                    "3(d20/d6) * 2 + 1");

        // Texts that are no number.
        addLabelRow("empty die adder", {"1", "6", Total, "0", ""}, "(d6+)");
        addLabelRow("lone minus die adder", {"1", "6", Total, "0", "-"}, "(d6+-)");
        addLabelRow("empty number of dice", {"", "6"}, "d6");
        addLabelRow("empty die size", {"1", ""}, "d");
        addLabelRow("empty multiplier reads as zero", {"1", "6", Total, "0", "0", ""}, "d6 * ");
        addLabelRow("empty total adder reads as zero", {"1", "6", Total, "0", "0", "1", ""}, "d6");
        addLabelRow("lone minus total adder", {"1", "6", Total, "0", "0", "1", "-"}, "d6");
        addLabelRow("empty ars magica parameter", {"1", "10", ArsMagica, ""}, "Ars Magica quality");
        addLabelRow("empty champions parameter", {"1", "6", Champions, ""}, "Champions killing");
        addLabelRow("empty exalted parameter", {"7", "10", Exalted, ""}, "Exalted 7d10:");
        addLabelRow("empty exalted die size", {"7", "", Exalted, "7"}, "Exalted 7d:7");
        addLabelRow("empty weg wild die size", {"4", "", WegWild, "0"}, "WEG Wild 4d");
        addLabelRow("empty open-ended parameter", {"1", "20", OpenEnded, ""}, "d20 open-ended()");

        // Numbers beyond the 16-bit range are still written as typed.
        addLabelRow("huge total adder", {"1", "6", Total, "0", "0", "1", "99999999999"},
                    "d6 + 99999999999");
        addLabelRow("huge multiplier", {"1", "6", Total, "0", "0", "10000"}, "d6 * 10000");
    }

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

    void caption_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("caption");
        QTest::addRow("plain") << "Default Page" << 3 << "3d6"
                               << "Dice Settings for Default Page button #3 (3d6)";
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
        QTest::addRow("unbalanced label") << "P" << 5 << "x) ("
                                          << "Dice Settings for P button #5 (x) ()";
        QTest::addRow("empty label") << "P" << 6 << ""
                                     << "Dice Settings for P button #6 ()";
    }

    void caption()
    {
        QFETCH(QString, page);
        QFETCH(int, button);
        QFETCH(QString, label);
        QFETCH(QString, caption);
        QCOMPARE(DiceSettingsCaption(DiceSettingsCaptionOpening(page, button), label), caption);
    }
};

QTEST_GUILESS_MAIN(TestAutomaticLabel)
#include "tst_automaticlabel.moc"

#include "NotationSamples.h"
#include "engine/DieTypeRegistry.h"
#include "model/DieTypeCode.h"
#include "model/SettingFields.h"
#include "notation/DiceNotation.h"
#include "notation/RollExpression.h"

#include <QTest>

#include <random>

using namespace DieTypeCode;
using namespace NotationSamples;
using namespace Qt::StringLiterals;

namespace {

// A term as the tables write it: its sign, its text, "@" and the index where the text begins
// ("+1d20@0", "-d4@4", "+3@9"). A text of digits is a whole number, any other a dice group.
QString written(const QString& text, const ExpressionTerm& term)
{
    const QString body = text.sliced(term.at, term.length);
    QString out = (term.sign < 0 ? u"-"_s : u"+"_s) + body + u'@' + QString::number(term.at);
    if (const qint32* constant = term.constant())
        out += u" number "_s + QString::number(*constant);
    if (const clsDiceSetting* dice = term.dice())
        out += u" dice "_s + describe(*dice);
    return out;
}

// The same, with each group as readNotation reads its text alone.
QString expected(const QString& term)
{
    const qsizetype at = term.lastIndexOf(u'@');
    const QString body = term.sliced(1, at - 1);
    QString out = term;
    bool isNumber = false;
    const int number = body.toInt(&isNumber);
    if (isNumber && body.front().isDigit()) {
        out += u" number "_s + QString::number(number);
    } else {
        const NotationReading reading = readNotation(body);
        out += u" dice "_s + (reading.setting ? describe(*reading.setting) : reading.error);
    }
    return out;
}

QStringList writtenTerms(const QString& text, const RollExpression& expression)
{
    QStringList terms;
    for (const ExpressionTerm& term : expression.terms)
        terms.append(written(text, term));
    return terms;
}

// The numbers of a setting read alone, as they stand in a sum: the total adder is a term of
// its own there.
QString withoutTotalAdder(clsDiceSetting s)
{
    s.TotalAdder = 0;
    s.Label.clear();
    return describe(s);
}

QString numbersOf(const ExpressionTerm& term)
{
    return term.dice() ? withoutTotalAdder(*term.dice()) : QString();
}

} // namespace

class TestExpression : public QObject {
    Q_OBJECT

private slots:
    void readsExpressions_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("terms");
        QTest::addColumn<QString>("label");
        const auto row = [](const char* text, const QStringList& terms, const char* label = "") {
            QTest::addRow("%s", text)
                << QString::fromUtf8(text) << terms << QString::fromUtf8(label);
        };
        row("1d20+1d6+3", {u"+1d20@0"_s, u"+1d6@5"_s, u"+3@9"_s});
        row("2d6+1d4-1", {u"+2d6@0"_s, u"+1d4@4"_s, u"-1@8"_s});
        row("d20-d4", {u"+d20@0"_s, u"-d4@4"_s});
        row("3d6 + 2d4 + 1d8", {u"+3d6@0"_s, u"+2d4@6"_s, u"+1d8@12"_s});
        row(" 2d6 - 1d4 ", {u"+2d6@1"_s, u"-1d4@7"_s});
        // A number between groups is a term of its own, not the total adder of the group
        // before it.
        row("2d6+1+1d4", {u"+2d6@0"_s, u"+1@4"_s, u"+1d4@6"_s});
        row("5 + 1d20", {u"+5@0"_s, u"+1d20@4"_s});
        row("1d20+1d4-32768", {u"+1d20@0"_s, u"+1d4@5"_s, u"-32768@9"_s});
        // Every kind of group the notation reader knows.
        row("4d6kh3 + 3d6! + 10d10>=8 - d% + 4dF",
            {u"+4d6kh3@0"_s, u"+3d6!@9"_s, u"+10d10>=8@16"_s, u"-d%@27"_s, u"+4dF@32"_s});
        row("FUDGE 4d6 dice + WEG Wild (4) (drop) - 2",
            {u"+FUDGE 4d6 dice@0"_s, u"+WEG Wild (4) (drop)@17"_s, u"-2@39"_s});
        row("3d6*2 sd + (d4-1)", {u"+3d6*2 sd@0"_s, u"+(d4-1)@11"_s});
        row("d% high - open - ended ( 3 ) - 3(d20/d6)",
            {u"+d% high - open - ended ( 3 )@0"_s, u"-3(d20/d6)@31"_s});
        row("Ars Magica quality + 1d6", {u"+Ars Magica quality@0"_s, u"+1d6@21"_s});
        row("4d6dl1+d20 adv", {u"+4d6dl1@0"_s, u"+d20 adv@7"_s});
        // After "+", a term may carry its own sign, as the dialog's labels write a negative
        // total adder.
        row("3(d6+2) * 2 + -1 + 1d4", {u"+3(d6+2) * 2@0"_s, u"-1@15"_s, u"+1d4@19"_s});
        row("1d20 + -1d4", {u"+1d20@0"_s, u"-1d4@8"_s});
        row("d20 + 2 d4", {u"+d20@0"_s, u"+2 d4@6"_s});
        // Labels.
        row("1d20+5 # attack", {u"+1d20+5@0"_s}, "attack");
        row("d6+d6+d6 #three", {u"+d6@0"_s, u"+d6@3"_s, u"+d6@6"_s}, "three");
        row("2d6+1d4 # a # b", {u"+2d6@0"_s, u"+1d4@4"_s}, "a # b");
        row("3d6 #", {u"+3d6@0"_s});
        // One group alone reads as before, its total adder and all.
        row("2d6+1", {u"+2d6+1@0"_s});
        row("3(d6+2) * 2 + -1", {u"+3(d6+2) * 2 + -1@0"_s});
        row("Champions killing + 3", {u"+Champions killing + 3@0"_s});
        row("  4d6 + 1 sd ", {u"+4d6 + 1 sd@2"_s});
    }

    void readsExpressions()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, terms);
        QFETCH(QString, label);
        const ExpressionReading reading = readExpression(text);
        QVERIFY2(reading.expression, qPrintable(reading.error));
        QStringList wanted;
        for (const QString& term : terms)
            wanted.append(expected(term));
        QCOMPARE(writtenTerms(text, *reading.expression), wanted);
        QCOMPARE(reading.expression->label, label);
        const qsizetype hash = text.indexOf(u'#');
        QCOMPARE(reading.expression->notation, (hash < 0 ? text : text.first(hash)).trimmed());
        QCOMPARE(reading.expression->singleGroup() != nullptr, terms.size() == 1);
        QVERIFY(reading.error.isEmpty());
    }

    void refusesBadExpressions_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("offset");
        const auto row = [](const char* text, const char* problem, int position, int offset) {
            const QString t = QString::fromUtf8(text);
            QTest::addRow("%s", text)
                << t << t + u": "_s + QString::fromUtf8(problem) << position << offset;
        };
        // A result that is not one number cannot be added to another term.
        row("Champions killing + 1d6",
            "\"Champions killing\" gives no single number, so it cannot be added to other terms "
            "at character 1",
            1, 0);
        row("1d6 + Exalted (7)",
            "\"Exalted (7)\" gives no single number, so it cannot be added to other terms at "
            "character 7",
            7, 6);
        row("2d10 digit dice - d4",
            "\"2d10 digit dice\" gives no single number, so it cannot be added to other terms at "
            "character 1",
            1, 0);
        row("d20 + Ars Magica stress",
            "\"Ars Magica stress\" gives no single number, so it cannot be added to other terms "
            "at character 7",
            7, 6);
        row("5 - Champions stunning (2 sides)",
            "\"Champions stunning (2 sides)\" gives no single number, so it cannot be added to "
            "other terms at character 5",
            5, 4);
        // Faults inside a later group are placed in the whole text.
        row("d20-d4kx", "unknown modifier \"kx\" at character 7", 7, 6);
        row("d20-d", "expected a die size after \"d\" at the end", 6, 5);
        row("1d20 + 1d6 sd sa", "the sort order is given twice at character 15", 15, 14);
        row("1d20+4d6dl5", "cannot drop 5 of 4 dice at character 9", 9, 8);
        row("1d20 + 3d6 fudge", "the die type \"fudge\" must come before the dice at character 12",
            12, 11);
        // What stands between the terms.
        row("1d20+1d6+", "expected dice or a number after \"+\" at the end", 10, 9);
        row("1d20+1d6 - -1", "expected dice or a number after \"-\" at character 12", 12, 11);
        row("1d20+1d6+40000", "the number 40000 is outside -32768..32767 at character 10", 10, 9);
        row("1d20+1d6-32769", "the number -32769 is outside -32768..32767 at character 10", 10, 9);
        row("2d6+1*2+1d4", "the multiplier must come right after the dice at character 6", 6, 5);
        row("2d6+1 sd+1d4", "the sort order must come right after the dice at character 7", 7, 6);
        row("d20 + 1d4 + 2 4", "expected \"+\" or \"-\" after the number at character 15", 15, 14);
        row("-1d4+1d20", "expected dice such as \"3d6\" at character 1", 1, 0);
        // The label stands after the roll, and a fault before it is not at the end.
        row("3d #x", "expected a die size after \"d\" at character 4", 4, 3);
        row("\U0001F3B2 + d4 - d6", "expected dice such as \"3d6\" at character 1", 1, 0);
        row("d4 - d6 + \U0001F3B2", "expected dice or a number after \"+\" at character 11", 11,
            10);
    }

    void refusesBadExpressions()
    {
        QFETCH(QString, text);
        QFETCH(QString, message);
        QFETCH(int, position);
        QFETCH(int, offset);
        const ExpressionReading reading = readExpression(text);
        QVERIFY2(!reading.expression,
                 qPrintable(writtenTerms(text, *reading.expression).join(u" "_s)));
        QCOMPARE(reading.error, message);
        QCOMPARE(reading.position, position);
        QCOMPARE(reading.offset, offset);
    }

    void emptyRollIsRefused_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addRow("empty") << QString();
        QTest::addRow("blanks") << u"  "_s;
        QTest::addRow("label alone") << u"# attack"_s;
        QTest::addRow("blanks and a label") << u"  #"_s;
    }

    void emptyRollIsRefused()
    {
        QFETCH(QString, text);
        const ExpressionReading reading = readExpression(text);
        QVERIFY(!reading.expression);
        QCOMPARE(reading.error, u"the notation is empty"_s);
        QCOMPARE(reading.position, 0);
    }

    // Every text the notation reader refuses that holds one group is refused in the same words
    // at the same place. "3d6+2d4" and "d20-d4" hold two groups, and are sums here.
    void singleGroupFaultsAsBefore_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("position");
        addBadNotationRows();
    }

    void singleGroupFaultsAsBefore()
    {
        QFETCH(QString, text);
        QFETCH(QString, message);
        QFETCH(int, position);
        const ExpressionReading reading = readExpression(text);
        if (QByteArray(QTest::currentDataTag()).startsWith("two dice")) {
            QVERIFY2(reading.expression, qPrintable(reading.error));
            QCOMPARE(reading.expression->terms.size(), 2);
            return;
        }
        QVERIFY(!reading.expression);
        QCOMPARE(reading.error, message);
        QCOMPARE(reading.position, position);
    }

    // Each automatic label and each written notation of a setting within the dialog's limits
    // reads as before when it stands alone; in a sum it is one group, its total adder a number
    // beside it, or it is refused at its place when its result is not one number.
    void everySingleGroupReadsAsBefore_data()
    {
        QTest::addColumn<int>("type");
        for (const DieTypeEntry& entry : DieTypeEntries())
            QTest::addRow("%s", entry.listText) << int(entry.code);
    }

    void everySingleGroupReadsAsBefore()
    {
        QFETCH(int, type);
        std::mt19937 random(500 + type);
        int checked = 0;
        for (int i = 0; i < 1500; ++i) {
            const std::optional<clsDiceSetting> s = randomSetting(random, qint16(type));
            if (!s)
                continue;
            for (const QString& text : {automaticLabel(*s), notationOf(*s)}) {
                const NotationReading alone = readNotation(text);
                QVERIFY2(alone.setting, qPrintable(alone.error));
                const ExpressionReading reading = readExpression(text);
                QVERIFY2(reading.expression, qPrintable(reading.error));
                const clsDiceSetting* group = reading.expression->singleGroup();
                QVERIFY2(group, qPrintable(text));
                QCOMPARE(describe(*group), describe(*alone.setting));
                QCOMPARE(reading.expression->terms.front().at, 0);
                QCOMPARE(reading.expression->terms.front().length, text.size());
            }
            // The dialog's labels write no sort order, which in a sum comes before the number
            // that the written notation puts last.
            const QString label = automaticLabel(*s);
            checkInSum(label, *readNotation(label).setting);
            ++checked;
        }
        QVERIFY(checked > 500);
    }

    // Whatever the notation reader reads, the expression reader reads as the same one group;
    // a text without any sign that one refuses, the other refuses in the same words. The texts
    // are run together from pieces of notation, so that many of them read.
    void anyTextReadsAsBefore()
    {
        // Dice, numbers and signs, each often followed by what may follow it in a group, and
        // now and then a piece that may stand anywhere or nowhere.
        const QStringList terms{u"3d6"_s, u"d20"_s, u"2d%"_s, u"4dF"_s,       u"(d6-1)"_s, u"5"_s,
                                u"12"_s,  u"d"_s,   u"3"_s,   u"FUDGE 2d6"_s, u"-2"_s};
        const QStringList after{u"kh"_s, u"dl1"_s, u"!"_s,  u">=5"_s,         u" sd"_s, u" adv"_s,
                                u"*2"_s, u":2"_s,  u"+1"_s, u" open-ended"_s, u"/d6"_s};
        const QStringList signs{u"+"_s, u"-"_s, u" + "_s, u" - "_s, u"+ -"_s, u"*"_s};
        const QStringList anywhere{
            u" "_s,      u"("_s, u")"_s, u"#"_s, u"x"_s, u"\t"_s, u"champions killing"_s,
            u"\u00e9"_s, u"D"_s, u"%"_s};
        std::mt19937 random(11);
        const auto any = [&random](const QStringList& list) {
            return list[std::uniform_int_distribution<qsizetype>(0, list.size() - 1)(random)];
        };
        const auto chance = [&random](int percent) {
            return std::uniform_int_distribution<int>(1, 100)(random) <= percent;
        };
        int same = 0;
        int sums = 0;
        for (int i = 0; i < 20000; ++i) {
            QString text;
            const int count = std::uniform_int_distribution<int>(0, 4)(random);
            for (int t = 0; t < count; ++t) {
                if (t > 0)
                    text += any(signs);
                text += any(terms);
                if (chance(40))
                    text += any(after);
                if (chance(10))
                    text += any(anywhere);
            }
            const ExpressionReading reading = readExpression(text);
            QVERIFY2(reading.expression.has_value() != !reading.error.isEmpty(), qPrintable(text));
            if (!reading.expression) {
                QVERIFY2(reading.position >= 0 && reading.position <= text.size() + 1,
                         qPrintable(text));
                QVERIFY2(reading.offset >= 0 && reading.offset <= text.size(), qPrintable(text));
            }
            if (reading.expression && reading.expression->terms.size() > 1) {
                // Each group of a sum is its own text as the notation reader reads it, with no
                // total adder.
                for (const ExpressionTerm& term : reading.expression->terms) {
                    const clsDiceSetting* group = term.dice();
                    if (!group)
                        continue;
                    QCOMPARE(group->Label, text.sliced(term.at, term.length));
                    const NotationReading groupAlone = readNotation(group->Label);
                    QVERIFY2(groupAlone.setting, qPrintable(text + u": "_s + groupAlone.error));
                    QCOMPARE(describe(*group), describe(*groupAlone.setting));
                    QCOMPARE(group->TotalAdder, qint16(0));
                }
                ++sums;
            }
            const NotationReading alone = readNotation(text);
            if (alone.setting) {
                QVERIFY2(reading.expression && reading.expression->singleGroup(),
                         qPrintable(text + u": "_s + reading.error));
                QCOMPARE(describe(*reading.expression->singleGroup()), describe(*alone.setting));
                ++same;
            } else if (!text.contains(u'+') && !text.contains(u'-') && !text.contains(u'#')) {
                QCOMPARE(reading.error, alone.error);
                QCOMPARE(reading.position, alone.position);
            }
        }
        QVERIFY(same > 1500);
        QVERIFY(sums > 1500);
    }

private:
    // The group in "text + d4" and in "d4 - text".
    void checkInSum(const QString& text, const clsDiceSetting& alone)
    {
        const bool oneNumber = YieldsOneNumber(alone.DieType, alone.DieParam);
        const QString first = text + u" + d4"_s;
        const QString second = u"d4 - "_s + text;
        for (const QString& sum : {first, second}) {
            const qsizetype at = sum == first ? 0 : 5;
            const ExpressionReading reading = readExpression(sum);
            if (!oneNumber) {
                QVERIFY2(!reading.expression, qPrintable(sum));
                QVERIFY2(reading.error.contains(u"gives no single number"_s),
                         qPrintable(reading.error));
                QCOMPARE(reading.offset, at);
                continue;
            }
            QVERIFY2(reading.expression, qPrintable(reading.error));
            const QList<ExpressionTerm>& terms = reading.expression->terms;
            const qsizetype index = sum == first ? 0 : 1;
            const int adderTerms = alone.TotalAdder != 0 ? 1 : 0;
            QCOMPARE(terms.size(), 2 + adderTerms);
            const ExpressionTerm& group = terms[index];
            QCOMPARE(group.at, at);
            QCOMPARE(group.sign, sum == first ? 1 : -1);
            QCOMPARE(numbersOf(group), withoutTotalAdder(alone));
            QCOMPARE(group.dice()->Label, sum.sliced(group.at, group.length));
            if (adderTerms) {
                const ExpressionTerm& adder = terms[index + 1];
                QVERIFY(adder.constant());
                QCOMPARE(adder.sign * *adder.constant(), qint32(alone.TotalAdder));
            }
            const ExpressionTerm& d4 = sum == first ? terms.back() : terms.front();
            QVERIFY(d4.dice());
            QCOMPARE(d4.dice()->DieSize, qint16(4));
        }
    }
};

QTEST_GUILESS_MAIN(TestExpression)
#include "tst_expression.moc"

#include "ScriptedRandomSource.h"
#include "engine/Roll.h"
#include "engine/RollFormatter.h"
#include "notation/DiceNotation.h"
#include "notation/ExpressionRoll.h"
#include "notation/RollExpression.h"

#include <QTest>

using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(QList<int>)

namespace {

// The expression of a text, or an empty one after failing the running test.
RollExpression expressionOf(const QString& text)
{
    ExpressionReading reading = readExpression(text);
    [&] { QVERIFY2(reading.expression, qPrintable(text + u": "_s + reading.error)); }();
    return reading.expression.value_or(RollExpression{});
}

} // namespace

class TestExpressionRoll : public QObject {
    Q_OBJECT

private slots:
    // The total is the signed sum of the groups rolled one by one from the same draws and of
    // the numbers, and each group's outcome is the one the engine gives its setting.
    void sumsTheGroups_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<int>>("draws");
        QTest::addColumn<int>("total");
        QTest::addColumn<QString>("details");
        QTest::newRow("two groups and a number")
            << u"1d20+1d6+3"_s << QList<int>{17, 4} << 24 << u"[17] + [4] + 3"_s;
        QTest::newRow("subtracted group")
            << u"d20-d4"_s << QList<int>{2, 4} << -2 << u"[2] - [4]"_s;
        QTest::newRow("groups of several dice")
            << u"2d6+1d4-1"_s << QList<int>{3, 5, 2} << 9 << u"[3,  5] + [2] - 1"_s;
        QTest::newRow("blanks between terms")
            << u"3d6 + 2d4 + 1d8"_s << QList<int>{1, 2, 3, 4, 4, 8} << 22
            << u"[1,  2,  3] + [4,  4] + [8]"_s;
        QTest::newRow("a number first") << u"2+1d6"_s << QList<int>{6} << 8 << u"2 + [6]"_s;
        QTest::newRow("a number between groups")
            << u"1d6-2+1d4"_s << QList<int>{1, 3} << 2 << u"[1] - 2 + [3]"_s;
        QTest::newRow("keep highest and open-ended groups")
            << u"4d6kh3+1d6!"_s << QList<int>{1, 6, 5, 4, 6, 2} << 23 << QString();
        QTest::newRow("with a label")
            << u"1d20+1d4+5 # attack"_s << QList<int>{12, 1} << 18 << u"[12] + [1] + 5"_s;
    }
    void sumsTheGroups()
    {
        QFETCH(QString, text);
        QFETCH(QList<int>, draws);
        QFETCH(int, total);
        QFETCH(QString, details);
        const RollExpression expression = expressionOf(text);
        QVERIFY(!expression.terms.isEmpty());

        ScriptedRandomSource source(draws);
        const ExpressionOutcome outcome = rollExpression(expression, source);
        QCOMPARE(source.remaining(), 0);
        QVERIFY(!source.overrun());

        ScriptedRandomSource alone(draws);
        int sum = 0;
        std::size_t group = 0;
        for (const ExpressionTerm& term : expression.terms) {
            if (const qint32* constant = term.constant()) {
                sum += term.sign * *constant;
                continue;
            }
            const RollOutcome expected = roll(*term.dice(), alone);
            QVERIFY(group < outcome.groups.size());
            QCOMPARE(formatRoll(outcome.groups[group]).details, formatRoll(expected).details);
            QCOMPARE(outcome.groups[group].result(), expected.result());
            sum += term.sign * expected.total.value();
            ++group;
        }
        QCOMPARE(outcome.groups.size(), group);
        QCOMPARE(sum, total);
        QCOMPARE(outcome.result, RollResult::number(static_cast<qint16>(total)));
        QCOMPARE(outcome.texts.result, QString::number(total));
        if (!details.isNull())
            QCOMPARE(outcome.texts.details, details);
    }

    // A sum outside the 16-bit range is refused as an overflowing single roll is, with the
    // same texts; a group refused within a sum gives its own refusal and nothing is added.
    void refusesWhatDoesNotFit_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<int>>("draws");
        QTest::addColumn<QString>("single"); // a setting whose roll gives the same refusal
        QTest::newRow("sum above the range")
            << u"32767+1d6"_s << QList<int>{1} << u"1d6*32767+32767"_s;
        QTest::newRow("sum below the range")
            << u"1d1-32767-1d6"_s << QList<int>{1, 3} << u"1d6*32767+32767"_s;
        QTest::newRow("just inside stays a number") << u"32766+1d1"_s << QList<int>{1} << QString();
        QTest::newRow("a group that overflows")
            << u"1d6+1d6*32767"_s << QList<int>{2, 3} << u"1d6*32767+32767"_s;
    }
    void refusesWhatDoesNotFit()
    {
        QFETCH(QString, text);
        QFETCH(QList<int>, draws);
        QFETCH(QString, single);
        ScriptedRandomSource source(draws);
        const RollExpression expression = expressionOf(text);
        QVERIFY(!expression.terms.isEmpty());
        const ExpressionOutcome outcome = rollExpression(expression, source);
        if (single.isNull()) {
            QCOMPARE(outcome.result, RollResult::number(32767));
            return;
        }
        const NotationReading reading = readNotation(single);
        QVERIFY(reading.setting);
        ScriptedRandomSource high({6});
        const RollOutcome refused = roll(*reading.setting, high);
        QCOMPARE(refused.kind, ResultKind::Refused);
        QCOMPARE(outcome.result, refused.result());
        QCOMPARE(outcome.texts.result, formatRoll(refused).result);
        QCOMPARE(outcome.texts.details, formatRoll(refused).details);
    }

    // A text of one group rolls exactly as its setting does: the same draws asked for, the same
    // outcome and the same texts, refusals included.
    void singleGroupUnchanged_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<int>>("draws");
        QTest::newRow("plain") << u"3d6"_s << QList<int>{1, 2, 3};
        QTest::newRow("with total adder") << u"2d6+1"_s << QList<int>{6, 6};
        QTest::newRow("keep highest") << u"4d6kh3"_s << QList<int>{5, 1, 6, 2};
        QTest::newRow("FUDGE") << u"4dF"_s << QList<int>{1, 2, 3, 1};
        QTest::newRow("percent") << u"d%"_s << QList<int>{42};
        QTest::newRow("counting") << u"10d10>=8"_s << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
        QTest::newRow("overflowing") << u"1d6*32767+32767"_s << QList<int>{6};
        QTest::newRow("labelled") << u"3d6 # save"_s << QList<int>{4, 4, 4};
    }
    void singleGroupUnchanged()
    {
        QFETCH(QString, text);
        QFETCH(QList<int>, draws);
        const RollExpression expression = expressionOf(text);
        QVERIFY(expression.singleGroup());

        ScriptedRandomSource source(draws);
        const ExpressionOutcome outcome = rollExpression(expression, source);
        ScriptedRandomSource alone(draws);
        const RollOutcome expected = roll(*expression.singleGroup(), alone);

        QCOMPARE(source.requests(), alone.requests());
        QCOMPARE(outcome.groups.size(), std::size_t{1});
        QCOMPARE(outcome.result, expected.result());
        QCOMPARE(outcome.groups.front().result(), expected.result());
        QCOMPARE(outcome.texts.result, formatRoll(expected).result);
        QCOMPARE(outcome.texts.details, formatRoll(expected).details);
    }
};

QTEST_APPLESS_MAIN(TestExpressionRoll)
#include "tst_expressionroll.moc"

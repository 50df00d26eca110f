#include "ScriptedRandomSource.h"
#include "engine/Roll.h"
#include "model/DieTypeCode.h"
#include "odds/Odds.h"
#include "odds/SessionLuck.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

clsDiceSetting dice(qint16 count, qint16 size, qint16 type = 0)
{
    clsDiceSetting setting;
    setting.Create(size);
    setting.NumDice = count;
    setting.DieSize = size;
    setting.DieType = type;
    setting.Label = QStringLiteral("%1d%2").arg(count).arg(size);
    return setting;
}

} // namespace

class TestSessionLuck : public QObject {
    Q_OBJECT

private slots:
    void percentilesStandWhereTheResultStands_data()
    {
        QTest::addColumn<int>("result");
        QTest::addColumn<double>("percentile");
        QTest::addRow("lowest of 3d6") << 3 << 0.5 / 216;
        QTest::addRow("middle of 3d6") << 10 << 0.5 - 27.0 / 216 / 2;
        QTest::addRow("highest of 3d6") << 18 << 1 - 0.5 / 216;
    }

    void percentilesStandWhereTheResultStands()
    {
        QFETCH(int, result);
        QFETCH(double, percentile);
        const OddsDistribution odds = computeOdds(dice(3, 6));
        const std::optional<double> p =
            Luck::percentileOf(odds, RollResult::number(qint16(result)));
        QVERIFY(p);
        QVERIFY(std::abs(*p - percentile) < 1e-12);
        QVERIFY(!Luck::percentileOf(odds, RollResult::botch(1)));
    }

    // The luck reads the number from the roll's outcome, digit dice as the number they show,
    // and knows a result that is no number by its kind.
    void luckIsFedByOutcomes()
    {
        const clsDiceSetting digits = dice(2, 10, DieTypeCode::DigitDice);
        clsDiceSetting fromZero = digits;
        fromZero.DieParam = 0;
        ScriptedRandomSource draws({0, 7});
        const RollOutcome seven = roll(fromZero, draws);
        QVERIFY(!seven.total);
        const OddsDistribution digitOdds = computeOdds(fromZero);
        const std::optional<double> p = Luck::percentileOf(digitOdds, seven.result());
        QVERIFY(p);
        QVERIFY(std::abs(*p - 7.5 / 100) < 1e-12);
        QCOMPARE(Luck::lastRollText(digitOdds, seven.result()),
                 u"Your last roll: 07. 93.0% of rolls are this high or higher."_s);

        clsDiceSetting exalted = dice(1, 10, DieTypeCode::Exalted);
        exalted.DieParam = 7;
        ScriptedRandomSource one({1});
        const RollOutcome fumble = roll(exalted, one);
        QCOMPARE(fumble.kind, ResultKind::Fumble);
        const OddsDistribution exaltedOdds = computeOdds(exalted);
        QVERIFY(!Luck::percentileOf(exaltedOdds, fumble.result()));
        QCOMPARE(Luck::lastRollText(exaltedOdds, fumble.result()),
                 u"Your last roll: Fumble!. 10.0% of rolls come out so."_s);
        QCOMPARE(Luck::lastRollText(exaltedOdds, std::nullopt), u"No roll of this button yet."_s);

        SessionLuck luck;
        const clsDiceSetting d20 = dice(1, 20);
        for (const int face : {20, 1, 20}) {
            ScriptedRandomSource drawn({face});
            luck.record(u"b1"_s, d20, roll(d20, drawn).result());
        }
        QCOMPARE(Luck::sessionText(computeOdds(d20), luck.resultsOf(u"b1"_s, d20)),
                 u"Over 3 rolls you stood at the 66th percentile."_s);
    }

    void textsSayHowTheRollsStood()
    {
        const OddsDistribution odds = computeOdds(dice(1, 20));
        QCOMPARE(Luck::lastRollText(odds, RollResult::number(17)),
                 u"Your last roll: 17. 20.0% of rolls are this high or higher."_s);
        QCOMPARE(Luck::sessionText(odds, {RollResult::number(20), RollResult::number(20)}),
                 u"Over 2 rolls you stood at the 98th percentile."_s);
        QCOMPARE(Luck::sessionText(odds, {RollResult::number(1), RollResult::number(2)}),
                 u"Over 2 rolls you stood at the 5th percentile."_s);
        QCOMPARE(Luck::sessionText(odds, {RollResult::botch(1)}),
                 u"No numeric rolls of this setting this session."_s);
        QCOMPARE(Luck::ordinal(11), u"11th"_s);
        QCOMPARE(Luck::ordinal(22), u"22nd"_s);
        QCOMPARE(Luck::ordinal(101), u"101st"_s);
    }

    // Known values of the chi-square upper tail, and the check itself: fair results pass, one
    // face over and over does not, and too few rolls give no verdict.
    void fairnessFollowsPearson()
    {
        QVERIFY(std::abs(Luck::chiSquareUpperTail(3.841458820694124, 1) - 0.05) < 1e-9);
        QVERIFY(std::abs(Luck::chiSquareUpperTail(18.307038053275146, 10) - 0.05) < 1e-9);
        QVERIFY(std::abs(Luck::chiSquareUpperTail(2.0, 2) - std::exp(-1.0)) < 1e-12);

        const OddsDistribution odds = computeOdds(dice(1, 6));
        QList<RollResult> even;
        for (int i = 0; i < 60; ++i)
            even.append(RollResult::number(qint16(i % 6 + 1)));
        QVERIFY(!Luck::fairnessOf(odds, even.mid(0, 29)));
        const std::optional<Luck::Fairness> fair = Luck::fairnessOf(odds, even);
        QVERIFY(fair);
        QCOMPARE(fair->degreesOfFreedom, 5);
        QCOMPARE(fair->chiSquare, 0.0);
        QVERIFY(Luck::fairnessText(*fair).contains(u"nothing unusual"_s));

        const std::optional<Luck::Fairness> loaded =
            Luck::fairnessOf(odds, QList<RollResult>(60, RollResult::number(6)));
        QVERIFY(loaded && loaded->pValue < 1e-6);
        QVERIFY(Luck::fairnessText(*loaded).contains(u"Worth a look at the dice"_s));
    }

    // A button's rolls count against the setting they were rolled with; the label alone does
    // not change the odds.
    void rollsBelongToTheirButtonAndDice()
    {
        SessionLuck luck;
        clsDiceSetting d6 = dice(1, 6);
        luck.record(u"b1"_s, d6, RollResult::number(3));
        luck.record(u"b1"_s, dice(1, 8), RollResult::number(7));
        luck.record(u"b2"_s, d6, RollResult::number(5));
        d6.Label = u"renamed"_s;
        luck.record(u"b1"_s, d6, RollResult::number(4));
        QCOMPARE(luck.resultsOf(u"b1"_s, d6),
                 QList<RollResult>({RollResult::number(3), RollResult::number(4)}));
        QCOMPARE(luck.lastResultOf(u"b1"_s), std::optional(RollResult::number(4)));
        QCOMPARE(luck.lastResultOf(u"b3"_s), std::nullopt);
    }
};

QTEST_GUILESS_MAIN(TestSessionLuck)
#include "tst_sessionluck.moc"

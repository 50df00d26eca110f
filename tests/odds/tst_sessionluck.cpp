#include "odds/Odds.h"
#include "odds/SessionLuck.h"

#include <QTest>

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
        QTest::addColumn<QString>("result");
        QTest::addColumn<double>("percentile");
        QTest::addRow("lowest of 3d6") << "3" << 0.5 / 216;
        QTest::addRow("middle of 3d6") << "10" << 0.5 - 27.0 / 216 / 2;
        QTest::addRow("highest of 3d6") << "18" << 1 - 0.5 / 216;
    }

    void percentilesStandWhereTheResultStands()
    {
        QFETCH(QString, result);
        QFETCH(double, percentile);
        const OddsDistribution odds = computeOdds(dice(3, 6));
        const std::optional<double> p = Luck::percentileOf(odds, result);
        QVERIFY(p);
        QVERIFY(std::abs(*p - percentile) < 1e-12);
        QVERIFY(!Luck::percentileOf(odds, "Botch!"));
    }

    void textsSayHowTheRollsStood()
    {
        const OddsDistribution odds = computeOdds(dice(1, 20));
        QCOMPARE(Luck::lastRollText(odds, "17"),
                 "Your last roll: 17. 20.0% of rolls are this high or higher.");
        QCOMPARE(Luck::sessionText(odds, {"20", "20"}),
                 "Over 2 rolls you stood at the 98th percentile.");
        QCOMPARE(Luck::sessionText(odds, {"1", "2"}),
                 "Over 2 rolls you stood at the 5th percentile.");
        QCOMPARE(Luck::sessionText(odds, {"Botch!"}),
                 "No numeric rolls of this setting this session.");
        QCOMPARE(Luck::ordinal(11), "11th");
        QCOMPARE(Luck::ordinal(22), "22nd");
        QCOMPARE(Luck::ordinal(101), "101st");
    }

    // Known values of the chi-square upper tail, and the check itself: fair results pass, one
    // face over and over does not, and too few rolls give no verdict.
    void fairnessFollowsPearson()
    {
        QVERIFY(std::abs(Luck::chiSquareUpperTail(3.841458820694124, 1) - 0.05) < 1e-9);
        QVERIFY(std::abs(Luck::chiSquareUpperTail(18.307038053275146, 10) - 0.05) < 1e-9);
        QVERIFY(std::abs(Luck::chiSquareUpperTail(2.0, 2) - std::exp(-1.0)) < 1e-12);

        const OddsDistribution odds = computeOdds(dice(1, 6));
        QList<QString> even;
        for (int i = 0; i < 60; ++i)
            even.append(QString::number(i % 6 + 1));
        QVERIFY(!Luck::fairnessOf(odds, even.mid(0, 29)));
        const std::optional<Luck::Fairness> fair = Luck::fairnessOf(odds, even);
        QVERIFY(fair);
        QCOMPARE(fair->degreesOfFreedom, 5);
        QCOMPARE(fair->chiSquare, 0.0);
        QVERIFY(Luck::fairnessText(*fair).contains("nothing unusual"));

        const std::optional<Luck::Fairness> loaded =
            Luck::fairnessOf(odds, QList<QString>(60, "6"));
        QVERIFY(loaded && loaded->pValue < 1e-6);
        QVERIFY(Luck::fairnessText(*loaded).contains("Worth a look at the dice"));
    }

    // A button's rolls count against the setting they were rolled with; the label alone does
    // not change the odds.
    void rollsBelongToTheirButtonAndDice()
    {
        SessionLuck luck;
        clsDiceSetting d6 = dice(1, 6);
        luck.record("b1", d6, "3");
        luck.record("b1", dice(1, 8), "7");
        luck.record("b2", d6, "5");
        d6.Label = "renamed";
        luck.record("b1", d6, "4");
        QCOMPARE(luck.resultsOf("b1", d6), QList<QString>({"3", "4"}));
        QCOMPARE(luck.lastResultOf("b1"), "4");
        QCOMPARE(luck.lastResultOf("b3"), QString());
    }
};

QTEST_GUILESS_MAIN(TestSessionLuck)
#include "tst_sessionluck.moc"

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
        QVERIFY(!Luck::percentileOf(odds, u"Botch!"_s));
    }

    void textsSayHowTheRollsStood()
    {
        const OddsDistribution odds = computeOdds(dice(1, 20));
        QCOMPARE(Luck::lastRollText(odds, u"17"_s),
                 u"Your last roll: 17. 20.0% of rolls are this high or higher."_s);
        // A few rolls have no standing beyond the last roll's, which its own text gives.
        QCOMPARE(Luck::sessionText(odds, {u"17"_s}), QString());
        QCOMPARE(Luck::sessionText(odds, {u"20"_s, u"20"_s, u"1"_s, u"20"_s}), QString());
        QCOMPARE(Luck::sessionText(odds, QList<QString>(6, u"Botch!"_s)), QString());
        QCOMPARE(Luck::sessionText(odds, QList<QString>(5, u"20"_s)),
                 u"Your 5 rolls of this setting stood on average at the 98th percentile; fair "
                 "dice average the 50th."_s);
        QCOMPARE(Luck::sessionText(odds, {u"1"_s, u"2"_s, u"Botch!"_s, u"1"_s, u"2"_s, u"1"_s}),
                 u"Your 5 rolls of this setting stood on average at the 5th percentile; fair "
                 "dice average the 50th."_s);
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
        QList<QString> even;
        for (int i = 0; i < 60; ++i)
            even.append(QString::number(i % 6 + 1));
        QVERIFY(!Luck::fairnessOf(odds, even.mid(0, 29)));
        const std::optional<Luck::Fairness> fair = Luck::fairnessOf(odds, even);
        QVERIFY(fair);
        QCOMPARE(fair->degreesOfFreedom, 5);
        QCOMPARE(fair->chiSquare, 0.0);
        QVERIFY(Luck::fairnessText(*fair).contains(u"nothing unusual"_s));

        const std::optional<Luck::Fairness> loaded =
            Luck::fairnessOf(odds, QList<QString>(60, u"6"_s));
        QVERIFY(loaded && loaded->pValue < 1e-6);
        QVERIFY(Luck::fairnessText(*loaded).contains(u"Worth a look at the dice"_s));
    }

    // A button's rolls count against the setting they were rolled with; the label alone does
    // not change the odds.
    void rollsBelongToTheirButtonAndDice()
    {
        SessionLuck luck;
        clsDiceSetting d6 = dice(1, 6);
        luck.record(u"b1"_s, d6, u"3"_s);
        luck.record(u"b1"_s, dice(1, 8), u"7"_s);
        luck.record(u"b2"_s, d6, u"5"_s);
        d6.Label = u"renamed"_s;
        luck.record(u"b1"_s, d6, u"4"_s);
        QCOMPARE(luck.resultsOf(u"b1"_s, d6), QList<QString>({u"3"_s, u"4"_s}));
        QCOMPARE(luck.lastResultOf(u"b1"_s), u"4"_s);
        QCOMPARE(luck.lastResultOf(u"b3"_s), QString());
    }

    // However long a session, a button and setting keeps its last rolls, and the figures the
    // odds window shows are those of exactly these rolls.
    void aLongSessionKeepsTheLastRollsOfASetting()
    {
        SessionLuck luck;
        const clsDiceSetting d20 = dice(1, 20);
        const clsDiceSetting d6 = dice(1, 6);
        luck.record(u"b2"_s, d6, u"6"_s);
        QList<QString> rolled;
        for (int i = 0; i < 5 * SessionLuck::MaxRollsPerSetting; ++i) {
            // High results at first, fair ones later, so a figure over every roll would differ.
            const QString result = QString::number(i < 1000 ? 20 : (i * 7) % 20 + 1);
            luck.record(u"b1"_s, d20, result);
            rolled.append(result);
        }
        const QList<QString> last = rolled.mid(rolled.size() - SessionLuck::MaxRollsPerSetting);
        QCOMPARE(luck.rollsKept(), SessionLuck::MaxRollsPerSetting + 1);
        QCOMPARE(luck.resultsOf(u"b1"_s, d20), last);
        // Equal results share one text.
        QCOMPARE(luck.charactersKept(), qsizetype(1 + 9 + 2 * 11));
        // A setting rolled once among them keeps its roll.
        QCOMPARE(luck.resultsOf(u"b2"_s, d6), QList<QString>({u"6"_s}));

        const OddsDistribution odds = computeOdds(d20);
        QCOMPARE(
            Luck::sessionText(odds, luck.resultsOf(u"b1"_s, d20)),
            u"Your 1000 rolls of this setting stood on average at the 50th percentile; fair dice "
            u"average the 50th."_s);
        // Over every roll of the session the figure would read otherwise.
        QCOMPARE(
            Luck::sessionText(odds, rolled),
            u"Your 5000 rolls of this setting stood on average at the 60th percentile; fair dice "
            u"average the 50th."_s);
        const std::optional<Luck::Fairness> fairness =
            Luck::fairnessOf(odds, luck.resultsOf(u"b1"_s, d20));
        const std::optional<Luck::Fairness> expected = Luck::fairnessOf(odds, last);
        QVERIFY(fairness && expected);
        QCOMPARE(fairness->rolls, 1000);
        QCOMPARE(fairness->chiSquare, expected->chiSquare);
    }

    // Settings beyond the limit give way least recently rolled first; rolling one again keeps
    // it.
    void settingsBeyondTheLimitGiveWayLeastRecentlyRolledFirst()
    {
        SessionLuck luck;
        const int extra = 6;
        for (int size = 2; size < 2 + SessionLuck::MaxSettings + extra; ++size) {
            luck.record(u"b1"_s, dice(1, qint16(size)), u"1"_s);
            luck.record(u"b1"_s, dice(1, 2), u"2"_s);
        }
        QCOMPARE(luck.settingsKept(), SessionLuck::MaxSettings);
        QCOMPARE(luck.resultsOf(u"b1"_s, dice(1, 2)).size(), SessionLuck::MaxSettings + extra + 1);
        for (int size = 3; size < 3 + extra; ++size)
            QVERIFY2(luck.resultsOf(u"b1"_s, dice(1, qint16(size))).isEmpty(),
                     qPrintable(QString::number(size)));
        const int newest = 1 + SessionLuck::MaxSettings + extra;
        QCOMPARE(luck.resultsOf(u"b1"_s, dice(1, qint16(newest))), QList<QString>({u"1"_s}));
        QCOMPARE(luck.lastResultOf(u"b1"_s), u"2"_s);
    }

    // Results of thousands of characters (digit dice of many digits) stay within the budget
    // and give way before a plain die's rolls do; the newest roll always stays.
    void longResultsStayWithinTheCharacterBudget()
    {
        SessionLuck luck;
        const clsDiceSetting d6 = dice(1, 6);
        const clsDiceSetting digits = dice(9999, 10, 20);
        for (int i = 0; i < 10; ++i)
            luck.record(u"b1"_s, d6, QString::number(i % 6 + 1));
        const qsizetype length = 9999;
        QString last;
        for (int i = 0; i < 100; ++i) {
            last = QString::number(1000 + i).repeated(length / 4);
            luck.record(u"b2"_s, digits, last);
            QVERIFY(luck.charactersKept() <= SessionLuck::MaxStoredCharacters);
        }
        const QList<QString> kept = luck.resultsOf(u"b2"_s, digits);
        // As many long results as fit beside the six texts of the d6.
        QCOMPARE(kept.size(), (SessionLuck::MaxStoredCharacters - 6) / last.size());
        QCOMPARE(kept.last(), last);
        QCOMPARE(luck.lastResultOf(u"b2"_s), last);
        QCOMPARE(luck.resultsOf(u"b1"_s, d6).size(), 10);
    }
};

QTEST_GUILESS_MAIN(TestSessionLuck)
#include "tst_sessionluck.moc"

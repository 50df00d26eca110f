#include "MakeSetting.h"
#include "engine/RollRefusal.h"
#include "model/DieTypeCode.h"
#include "model/clsDiceSetting.h"
#include "odds/Odds.h"
#include "odds/OddsBounds.h"

#include <QTest>

#include <atomic>
#include <chrono>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

// What keeps an odds computation within bounds: the overflow a bound settles before anything is
// worked out, the memory budget an exact answer and an estimate keep to, the deadline, and the
// stages an answer that takes long comes in.

Q_DECLARE_METATYPE(clsDiceSetting)

namespace {

OddsOptions seeded(qint64 rolls)
{
    OddsOptions options;
    options.estimateRolls = rolls;
    options.estimateWorkers = 2;
    options.seed = 20261219;
    return options;
}

} // namespace

class tst_OddsLimits : public QObject {
    Q_OBJECT

private slots:
    void boundSettlesTheOverflow_data();
    void boundSettlesTheOverflow();
    void boundLeavesLikelyResultsAlone_data();
    void boundLeavesLikelyResultsAlone();
    void memoryBudgetGivesWayToAnEstimate();
    void estimateKeepsToItsBudget();
    void deadlineGivesTheEstimate();
    void slowExactComesAfterAFirstEstimate();
    void stopDuringTheStagesCancels();
};

void tst_OddsLimits::boundSettlesTheOverflow_data()
{
    QTest::addColumn<clsDiceSetting>("setting");
    using namespace DieTypeCode;
    QTest::addRow("keep highest 5000 of 9999d30000")
        << makeSetting(TotalHighest, 9999, 30000, 5000);
    QTest::addRow("keep lowest 5000 of 9999d30000") << makeSetting(TotalLowest, 9999, 30000, 5000);
    QTest::addRow("total 9999d30000") << makeSetting(Total, 9999, 30000, 0);
    QTest::addRow("averaging 9999d100") << makeSetting(Averaging, 9999, 100, 33);
    QTest::addRow("total over 9999d30000") << makeSetting(TotalOver, 9999, 30000, 2);
    QTest::addRow("count over with a die adder") << makeSetting(CountOver, 9999, 10, 2, 9);
    QTest::addRow("fudge far below the range") << makeSetting(Fudge, 9999, 6, 2, -30000);
    // Every total the dice can make is past what the multiplier leaves room for.
    QTest::addRow("multiplier past every total") << makeSetting(Total, 2, 6, 0, 0, 0, 20000);
}

void tst_OddsLimits::boundSettlesTheOverflow()
{
    QFETCH(clsDiceSetting, setting);
    const std::optional<double> bound = chanceWithoutOverflow(setting);
    QVERIFY(bound);
    QVERIFY(*bound < 1e-18);
    // Settled before any work: a stop asked for beforehand is never seen.
    std::stop_source stop;
    stop.request_stop();
    const OddsDistribution odds = computeOdds(setting, stop.get_token());
    QVERIFY(!odds.cancelled());
    QVERIFY(odds.exact);
    QCOMPARE(odds.outcomes.size(), 1);
    QCOMPARE(odds.outcomes.front().key, RollResult::refused(RefusalKind::Overflow));
    QCOMPARE(odds.outcomes.front().result, u"Overflow!"_s);
    QCOMPARE(odds.outcomes.front().probability, 1.0);
    QVERIFY(odds.error <= *bound + 1e-300);
}

void tst_OddsLimits::boundLeavesLikelyResultsAlone_data()
{
    QTest::addColumn<clsDiceSetting>("setting");
    using namespace DieTypeCode;
    QTest::addRow("9999d6 less 3 a die") << makeSetting(Total, 9999, 6, 0, -3);
    QTest::addRow("keep 33 of 9999d100") << makeSetting(TotalHighest, 9999, 100, 33);
    QTest::addRow("keep lowest 3000 of 9999d30") << makeSetting(TotalLowest, 9999, 30, 3000);
    // About half of these totals overflow: no bound may claim more.
    QTest::addRow("9999d6 near the edge") << makeSetting(Total, 9362, 6, 0);
    QTest::addRow("a multiplier of 0") << makeSetting(Total, 2, 10000, 0, 0, 5, 0);
}

void tst_OddsLimits::boundLeavesLikelyResultsAlone()
{
    QFETCH(clsDiceSetting, setting);
    const std::optional<double> bound = chanceWithoutOverflow(setting);
    QVERIFY(!bound || *bound > 0.01);
}

void tst_OddsLimits::memoryBudgetGivesWayToAnEstimate()
{
    // 10^5 texts of five digits are few enough to list, but not in a budget of a megabyte.
    const clsDiceSetting digits = makeSetting(DieTypeCode::DigitDice, 5, 10, 0);
    OddsOptions roomy = seeded(2000);
    QVERIFY(computeOdds(digits, {}, roomy).exact);
    OddsOptions tight = seeded(2000);
    tight.memoryBudget = 1e6;
    const OddsDistribution odds = computeOdds(digits, {}, tight);
    QVERIFY(!odds.exact);
    QCOMPARE(odds.rolls, 2000);
    // Keeping dice: the tables of keep 300 of 9999d30 take some 40 MB.
    const clsDiceSetting keeping = makeSetting(DieTypeCode::TotalHighest, 9999, 30, 300);
    OddsOptions small = seeded(50);
    small.memoryBudget = 8e6;
    QVERIFY(!computeOdds(keeping, {}, small).exact);
}

void tst_OddsLimits::estimateKeepsToItsBudget()
{
    // Every roll of 9999 digit dice is a text of its own, 20 KB long.
    const clsDiceSetting digits = makeSetting(DieTypeCode::DigitDice, 9999, 10, 0);
    OddsOptions options = seeded(400);
    options.memoryBudget = 2e6;
    const OddsDistribution odds = computeOdds(digits, {}, options);
    QVERIFY(!odds.exact);
    QCOMPARE(odds.rolls, 400);
    // A quarter of the budget for each of the two workers: some 50 texts each.
    QVERIFY(odds.outcomes.size() >= 40);
    QVERIFY(odds.outcomes.size() <= 2e6 / 2 / (2 * 9999));
    QVERIFY(std::abs(odds.listedMass() + odds.tail - 1) < 1e-12);
    QVERIFY(odds.tail > 0.5);
}

void tst_OddsLimits::deadlineGivesTheEstimate()
{
    // The exact odds of keep 200 of 9999d100 take seconds; the deadline comes first.
    const clsDiceSetting keeping = makeSetting(DieTypeCode::TotalHighest, 9999, 100, 200);
    OddsOptions options = seeded(1'000'000'000);
    options.exactWork = 1e18;
    options.deadline = std::chrono::steady_clock::now() + 300ms;
    const OddsDistribution odds = computeOdds(keeping, {}, options);
    QVERIFY(!odds.cancelled());
    QVERIFY(!odds.exact);
    QVERIFY(odds.timedOut);
    QVERIFY(odds.rolls > 0);
    QVERIFY(odds.rolls < options.estimateRolls);
    QVERIFY(std::abs(odds.listedMass() - 1) < 1e-12);

    // What comes in time is exact.
    OddsOptions roomy = seeded(1000);
    roomy.deadline = std::chrono::steady_clock::now() + 60s;
    const OddsDistribution quick = computeOdds(makeSetting(DieTypeCode::Total, 3, 6, 0), {}, roomy);
    QVERIFY(quick.exact);
    QVERIFY(!quick.timedOut);
}

void tst_OddsLimits::slowExactComesAfterAFirstEstimate()
{
    // More than a first answer's share of work, so an estimate is shown meanwhile.
    const clsDiceSetting keeping = makeSetting(DieTypeCode::TotalHighest, 9999, 100, 60);
    OddsOptions options = seeded(1'000'000);
    QList<OddsDistribution> reports;
    QList<OddsStage> stages;
    QList<double> done;
    options.progress = [&](const OddsDistribution& soFar, OddsStage stage, double fraction) {
        reports.append(soFar);
        stages.append(stage);
        done.append(fraction);
    };
    const OddsDistribution odds = computeOdds(keeping, {}, options);
    QVERIFY(odds.exact);
    QVERIFY(!reports.isEmpty());
    QVERIFY(!reports.front().exact);
    QVERIFY(reports.front().rolls > 0);
    QCOMPARE(stages.front(), OddsStage::Exact);
    for (qsizetype i = 0; i < done.size(); ++i) {
        QVERIFY(done[i] >= 0 && done[i] <= 1);
        QVERIFY(i == 0 || done[i] >= done[i - 1]);
    }
    // The same answer as without stages.
    OddsOptions plain = seeded(1'000'000);
    QCOMPARE(computeOdds(keeping, {}, plain).outcomes.size(), odds.outcomes.size());
}

void tst_OddsLimits::stopDuringTheStagesCancels()
{
    // An estimate of many 9999-dice rolls, stopped from its first report.
    const clsDiceSetting digits = makeSetting(DieTypeCode::DigitDice, 9999, 10, 0);
    std::stop_source stop;
    OddsOptions options = seeded(1'000'000);
    int reports = 0;
    options.progress = [&](const OddsDistribution&, OddsStage, double) {
        ++reports;
        stop.request_stop();
    };
    QVERIFY(computeOdds(digits, stop.get_token(), options).cancelled());
    QCOMPARE(reports, 1);
}

QTEST_GUILESS_MAIN(tst_OddsLimits)
#include "tst_oddslimits.moc"

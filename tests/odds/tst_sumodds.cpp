#include "MakeSetting.h"
#include "model/DieTypeCode.h"
#include "odds/SumOdds.h"

#include <QTest>

#include <cmath>
#include <map>

using namespace Qt::StringLiterals;

namespace {

clsDiceSetting dice(int count, int size, int type = DieTypeCode::Total, int param = 0)
{
    return makeSetting(type, count, size, param, 0, 0, 1, 0);
}

// Every way the groups' dice can fall, each die of a plain total, counted.
std::map<int, double> enumerate(const std::vector<std::pair<int, int>>& signedDice, int adder)
{
    std::map<int, double> sums{{adder, 1.0}};
    for (const auto& [sign, size] : signedDice) {
        std::map<int, double> next;
        for (const auto& [sum, p] : sums)
            for (int face = 1; face <= size; ++face)
                next[sum + sign * face] += p / size;
        sums = std::move(next);
    }
    return sums;
}

} // namespace

class TestSumOdds : public QObject {
    Q_OBJECT

private slots:
    // Small sums against brute force: each die on its own, every combination.
    void matchesEnumeration_data()
    {
        QTest::addColumn<int>("a");
        QTest::addColumn<int>("aSize");
        QTest::addColumn<int>("bSign");
        QTest::addColumn<int>("b");
        QTest::addColumn<int>("bSize");
        QTest::addColumn<int>("adder");
        QTest::newRow("1d20+1d6+3") << 1 << 20 << 1 << 1 << 6 << 3;
        QTest::newRow("d20-d4") << 1 << 20 << -1 << 1 << 4 << 0;
        QTest::newRow("2d6+1d4-1") << 2 << 6 << 1 << 1 << 4 << -1;
        QTest::newRow("3d6+2d4") << 3 << 6 << 1 << 2 << 4 << 0;
    }
    void matchesEnumeration()
    {
        QFETCH(int, a);
        QFETCH(int, aSize);
        QFETCH(int, bSign);
        QFETCH(int, b);
        QFETCH(int, bSize);
        QFETCH(int, adder);
        const std::optional<OddsDistribution> odds = exactSumOdds(
            {{1, dice(a, aSize)}, {bSign, dice(b, bSize)}}, adder, std::chrono::milliseconds(5000));
        QVERIFY(odds);
        QVERIFY(odds->exact);
        std::vector<std::pair<int, int>> each;
        for (int i = 0; i < a; ++i)
            each.emplace_back(1, aSize);
        for (int i = 0; i < b; ++i)
            each.emplace_back(bSign, bSize);
        const std::map<int, double> expected = enumerate(each, adder);
        QCOMPARE(odds->outcomes.size(), qsizetype(expected.size()));
        double mean = 0;
        for (const auto& [sum, p] : expected) {
            QVERIFY(qAbs(odds->probabilityOf(RollResult::number(static_cast<qint16>(sum))) - p) <
                    1e-12);
            mean += sum * p;
        }
        QVERIFY(qAbs(odds->summary.mean - mean) < 1e-9);
        QVERIFY(qAbs(odds->probabilityAtLeast(expected.rbegin()->first) -
                     expected.rbegin()->second) < 1e-12);
    }

    // A sum that can leave the 16-bit range has that part as the overflow.
    void overflowOfTheSum()
    {
        const std::optional<OddsDistribution> odds =
            exactSumOdds({{1, dice(1, 2)}}, 32766, std::chrono::milliseconds(5000));
        QVERIFY(odds);
        QCOMPARE(odds->probabilityOf(RollResult::number(32767)), 0.5);
        QCOMPARE(odds->probabilityOf(RollResult::refused(RefusalKind::Overflow)), 0.5);
    }

    // An open-ended group's chains too rare to list are the sum's tail: what is listed and the
    // tail hold the whole chance, as the group's own odds do.
    void openEndedGroupLeavesATail()
    {
        const std::optional<OddsDistribution> odds =
            exactSumOdds({{1, dice(1, 6, DieTypeCode::OpenHigh, 1)}, {1, dice(1, 4)}}, 0,
                         std::chrono::milliseconds(5000));
        QVERIFY(odds);
        QVERIFY(odds->tail > 0);
        double listed = 0;
        for (const OddsOutcome& outcome : odds->outcomes)
            listed += outcome.probability;
        QVERIFY(std::abs(listed + odds->tail - 1.0) < 1e-9);
        QCOMPARE(odds->probabilityOf(RollResult::number(2)), 1.0 / 24);
    }

    // A group whose result is no number gives no exact sum.
    void noNumberNoSum()
    {
        QVERIFY(!exactSumOdds({{1, dice(1, 6)}, {1, dice(1, 6, DieTypeCode::Champions)}}, 0,
                              std::chrono::milliseconds(5000)));
    }
};

QTEST_APPLESS_MAIN(TestSumOdds)
#include "tst_sumodds.moc"

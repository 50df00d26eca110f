#include "engine/Roll.h"
#include "engine/RollFormatter.h"
#include "engine/SystemRandomSource.h"
#include "model/DieTypeCode.h"
#include "model/clsDiceSetting.h"

#include <QSet>
#include <QTest>

// The program's own source is seeded from the clock, so these checks cannot fix a seed; their
// critical values are those of a chance of one in a billion, far above what a fair die gives
// and far below what a die with a lost or favoured face gives.

namespace {

// Pearson's statistic of counts against expected proportions.
double chiSquare(const QList<qint64>& counts, const QList<double>& weights)
{
    qint64 draws = 0;
    for (qint64 count : counts)
        draws += count;
    double weightSum = 0;
    for (double weight : weights)
        weightSum += weight;
    double statistic = 0;
    for (qsizetype i = 0; i < counts.size(); ++i) {
        const double expected = draws * weights.at(i) / weightSum;
        const double difference = counts.at(i) - expected;
        statistic += difference * difference / expected;
    }
    return statistic;
}

// Chi-square values exceeded by chance once in a billion, by degrees of freedom.
double criticalValue(int freedom)
{
    switch (freedom) {
    case 3: return 45.0;
    case 5: return 51.0;
    case 9: return 61.0;
    case 19: return 82.0;
    default: return 0.0;
    }
}

} // namespace

class TestSystemRandomSource : public QObject {
    Q_OBJECT

private slots:
    void drawsAreUniform_data()
    {
        QTest::addColumn<int>("faces");
        QTest::addColumn<bool>("zeroBased");
        QTest::addColumn<bool>("reseedEveryDraw");
        QTest::addColumn<int>("draws");
        QTest::addRow("d6") << 6 << false << false << 120000;
        QTest::addRow("d20") << 20 << false << false << 200000;
        QTest::addRow("zero-based d10") << 10 << true << false << 100000;
        // A roll of one die reseeds and draws once; a seed that repeats or favours a value
        // shows here.
        QTest::addRow("d6 reseeded every draw") << 6 << false << true << 30000;
        QTest::addRow("d20 reseeded every draw") << 20 << false << true << 40000;
    }

    void drawsAreUniform()
    {
        QFETCH(int, faces);
        QFETCH(bool, zeroBased);
        QFETCH(bool, reseedEveryDraw);
        QFETCH(int, draws);

        SystemRandomSource source;
        const int lowest = zeroBased ? 0 : 1;
        QList<qint64> counts(faces, 0);
        source.reseed();
        for (int n = 0; n < draws; ++n) {
            if (reseedEveryDraw)
                source.reseed();
            const int drawn = zeroBased ? source.zeroBased(faces) : source.face(faces);
            QVERIFY2(drawn >= lowest && drawn < lowest + faces, qPrintable(QString::number(drawn)));
            ++counts[drawn - lowest];
        }
        const double statistic = chiSquare(counts, QList<double>(faces, 1.0));
        QVERIFY2(statistic < criticalValue(faces - 1), qPrintable(QString::number(statistic)));
    }

    void extremeSizesStayInRange()
    {
        SystemRandomSource source;
        source.reseed();
        for (int n = 0; n < 1000; ++n) {
            QCOMPARE(source.face(1), 1);
            QCOMPARE(source.zeroBased(1), 0);
            const int large = source.face(32767);
            QVERIFY(large >= 1 && large <= 32767);
            const int largeZero = source.zeroBased(32767);
            QVERIFY(largeZero >= 0 && largeZero <= 32766);
        }
    }

    // Through the real roll: an averaging d6 with one replaced pair shows 2, 3, 3, 4, 4, 5.
    void averagingFacesComeUpInProportion()
    {
        clsDiceSetting setting;
        setting.DieType = DieTypeCode::Averaging;
        setting.NumDice = 100;
        setting.DieSize = 6;
        setting.DieParam = 1;
        QList<qint64> counts(4, 0); // faces 2, 3, 4, 5
        for (int roll = 0; roll < 600; ++roll) {
            const QString details = formatRoll(::roll(setting)).details;
            const QStringList values = details.split(QStringLiteral(", "));
            QCOMPARE(values.size(), 100);
            for (const QString& value : values) {
                const int face = value.trimmed().toInt();
                QVERIFY2(face >= 2 && face <= 5, qPrintable(value));
                ++counts[face - 2];
            }
        }
        const double statistic = chiSquare(counts, {1.0, 2.0, 2.0, 1.0});
        QVERIFY2(statistic < criticalValue(3), qPrintable(QString::number(statistic)));
    }

    // Rolls in quick succession, many within one tick of a coarse clock, still differ.
    void quickRollsDiffer()
    {
        clsDiceSetting setting;
        setting.NumDice = 12;
        setting.DieSize = 20;
        QSet<QString> seen;
        for (int roll = 0; roll < 1000; ++roll) {
            seen.insert(formatRoll(::roll(setting)).details);
        }
        QCOMPARE(seen.size(), 1000);
    }
};

QTEST_GUILESS_MAIN(TestSystemRandomSource)
#include "tst_systemrandomsource.moc"

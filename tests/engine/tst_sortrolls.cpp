/*
 * Checks that SortRolls gives the very permutation of a plain selection sort, equal values
 * included, with each die's text following its value. Fixed rows cover ties, extremes and unknown
 * orders; random rows compare against reference sorts written here. The quadratic reference judges
 * rolls of up to 1999 dice and also confirms the faster one, which then stands alone for long
 * rolls. All of them count from position 1 and carry the rolling position as a tag in the text,
 * because values alone could not show which of two equal dice moved.
 */
#include "engine/SortRolls.h"

#include <QRandomGenerator>
#include <QTest>

#include <functional>
#include <map>
#include <queue>
#include <utility>
#include <vector>

namespace {

// The plain selection sort whose order SortRolls must reproduce exactly.
void referenceSelectionSort(std::vector<qint16>& values, std::vector<RollText>& texts, int count,
                            int order)
{
    for (int i = 1; i <= count - 1; ++i) {
        int best = i;
        for (int j = i + 1; j <= count; ++j) {
            // Strict comparisons keep the earliest of equal values. An order other than 1 or 2
            // never changes best, so nothing moves.
            if ((order == 1 && values[j] < values[best]) ||
                (order == 2 && values[j] > values[best]))
                best = j;
        }
        if (best != i) {
            // A swap can carry a die past its equals, so the sort is not stable: 3, 1, 3, 1 in
            // ascending order ends with the tags 2, 4, 3, 1.
            std::swap(values[i], values[best]);
            std::swap(texts[i], texts[best]);
        }
    }
}

// The same selection sort in n log n by another route: the values are placed class by class,
// and within a class by the earliest current position; the die that a placement displaces was
// the earliest of its own class and now sits where the placed die was.
void referenceByValueClasses(std::vector<qint16>& values, std::vector<RollText>& texts, int count,
                             int order)
{
    using Positions = std::priority_queue<int, std::vector<int>, std::greater<int>>;
    std::map<int, Positions> classes;
    // Negating the value turns descending order into ascending keys. The result is an int, so
    // -32768 becomes 32768 without overflow. Any order but 1 sorts downwards here.
    const auto classOf = [order](qint16 value) { return order == 1 ? value : -value; };
    for (int position = 1; position <= count; ++position)
        classes[classOf(values[position])].push(position);
    for (int i = 1; i <= count - 1; ++i) {
        auto lowest = classes.begin();
        const int best = lowest->second.top();
        lowest->second.pop();
        // An empty class has to go, or begin() would return it at the next step and top() would be
        // called on an empty queue.
        if (lowest->second.empty())
            classes.erase(lowest);
        if (best == i)
            continue;
        // Position i is still queued under its own value, so the class exists. For 3, 1, 3, 1
        // ascending, step 1 places the 1 from position 2; the 3 from position 1 moves there, and
        // its class changes from positions 1, 3 to 2, 3.
        Positions& displaced = classes.at(classOf(values[i]));
        // Positions below i are settled and popped, so i must be the earliest of its class;
        // otherwise the pop would remove the wrong die.
        QCOMPARE(displaced.top(), i);
        displaced.pop();
        displaced.push(best);
        std::swap(values[i], values[best]);
        std::swap(texts[i], texts[best]);
    }
}

// Each die's text is tagged by its rolling position, so equal values stay distinguishable.
std::vector<RollText> taggedTexts(int count)
{
    std::vector<RollText> texts(count + 1);
    for (int i = 0; i <= count; ++i)
        texts[i] = {i, i};
    return texts;
}

QList<int> tags(const std::vector<RollText>& texts)
{
    QList<int> list;
    for (const RollText& text : texts)
        list << static_cast<int>(text.begin);
    return list;
}

} // namespace

class TestSortRolls : public QObject {
    Q_OBJECT

private slots:
    void matchesSelectionSort_data()
    {
        QTest::addColumn<QList<int>>("values");
        QTest::addColumn<int>("order");
        QTest::addColumn<QList<int>>("sortedValues");
        QTest::addColumn<QList<int>>("sortedTags");

        // Position 0 is unused and never moves.
        QTest::addRow("ascending with ties")
            << QList<int>{0, 3, 1, 3, 1} << 1 << QList<int>{0, 1, 1, 3, 3}
            << QList<int>{0, 2, 4, 3, 1};
        QTest::addRow("descending with ties")
            << QList<int>{0, 1, 3, 1, 3} << 2 << QList<int>{0, 3, 3, 1, 1}
            << QList<int>{0, 2, 4, 3, 1};
        QTest::addRow("extremes") << QList<int>{0, 32767, -32768, 0} << 2
                                  << QList<int>{0, 32767, 0, -32768} << QList<int>{0, 1, 3, 2};
        QTest::addRow("unknown order")
            << QList<int>{0, 3, 1, 2} << 0 << QList<int>{0, 3, 1, 2} << QList<int>{0, 1, 2, 3};
        QTest::addRow("negative order")
            << QList<int>{0, 3, 1, 2} << -1 << QList<int>{0, 3, 1, 2} << QList<int>{0, 1, 2, 3};
        QTest::addRow("single position")
            << QList<int>{0, 5} << 1 << QList<int>{0, 5} << QList<int>{0, 1};
    }

    void matchesSelectionSort()
    {
        QFETCH(QList<int>, values);
        QFETCH(int, order);
        QFETCH(QList<int>, sortedValues);
        QFETCH(QList<int>, sortedTags);

        std::vector<qint16> sorted(values.begin(), values.end());
        std::vector<RollText> texts = taggedTexts(static_cast<int>(values.size()) - 1);
        SortRolls(sorted, texts, static_cast<int>(values.size()) - 1, order);
        QCOMPARE(QList<int>(sorted.begin(), sorted.end()), sortedValues);
        QCOMPARE(tags(texts), sortedTags);
    }

    void countBeyondStorageSortsOnlyStorage()
    {
        std::vector<qint16> values{0, 2, 1};
        std::vector<RollText> texts = taggedTexts(2);
        // Only positions 1 and 2 exist, so the sort has to limit the count to them and not go on
        // to 30000.
        SortRolls(values, texts, 30000, 1);
        QCOMPARE(QList<int>(values.begin(), values.end()), (QList<int>{0, 1, 2}));
    }

    void partialCountLeavesTheRest()
    {
        std::vector<qint16> values{0, 3, 2, 1};
        std::vector<RollText> texts = taggedTexts(3);
        // The 1 at position 3 is the smallest value but lies beyond the count, so only 3 and 2
        // change places.
        SortRolls(values, texts, 2, 1);
        QCOMPARE(QList<int>(values.begin(), values.end()), (QList<int>{0, 2, 3, 1}));
    }

    void randomRollsMatchSelectionSort_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("range");
        QTest::addColumn<int>("order");
        for (int order : {1, 2}) {
            for (int count : {2, 3, 17, 64, 65, 500, 1999}) {
                for (int range : {1, 3, 20, 65536}) {
                    QTest::addRow("order %d count %d range %d", order, count, range)
                        << count << range << order;
                }
            }
        }
    }

    void randomRollsMatchSelectionSort()
    {
        QFETCH(int, count);
        QFETCH(int, range);
        QFETCH(int, order);

        // The seed comes from the row's own parameters, so a failing row repeats with the same
        // values even when run alone.
        QRandomGenerator generator(static_cast<quint32>(count * 131 + range * 7 + order));
        std::vector<qint16> values(count + 1, 0);
        // Ranges above 3 are centred on zero: 20 gives -10 to 9 and 65536 the full -32768 to
        // 32767. Range 1 makes every value 0, so nothing may move.
        for (int i = 1; i <= count; ++i)
            values[i] = static_cast<qint16>(generator.bounded(range) - (range > 3 ? range / 2 : 0));
        // Each sort works in place, so it needs its own copy taken before the first one runs.
        std::vector<qint16> expectedValues = values;
        std::vector<RollText> texts = taggedTexts(count);
        std::vector<RollText> expectedTexts = texts;

        std::vector<qint16> classValues = values;
        std::vector<RollText> classTexts = texts;

        SortRolls(values, texts, count, order);
        referenceSelectionSort(expectedValues, expectedTexts, count, order);
        QCOMPARE(QList<int>(values.begin(), values.end()),
                 QList<int>(expectedValues.begin(), expectedValues.end()));
        QCOMPARE(tags(texts), tags(expectedTexts));
        // The reference for long rolls agrees with the plain one.
        referenceByValueClasses(classValues, classTexts, count, order);
        QVERIFY(classValues == expectedValues);
        QCOMPARE(tags(classTexts), tags(expectedTexts));
    }

    // The most dice of a roll, and more positions than sixteen bits can name.
    void longRollsMatchSelectionSort_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("range");
        QTest::addColumn<int>("order");
        for (int order : {1, 2}) {
            QTest::addRow("order %d 9999 dice of 6", order) << 9999 << 6 << order;
            QTest::addRow("order %d 9999 dice of 20", order) << 9999 << 20 << order;
            QTest::addRow("order %d 70000 positions of 3", order) << 70000 << 3 << order;
            QTest::addRow("order %d 70000 positions of 65536", order) << 70000 << 65536 << order;
        }
    }

    void longRollsMatchSelectionSort()
    {
        QFETCH(int, count);
        QFETCH(int, range);
        QFETCH(int, order);

        QRandomGenerator generator(static_cast<quint32>(count + range + order));
        std::vector<qint16> values(count + 1, 0);
        for (int i = 1; i <= count; ++i)
            values[i] = static_cast<qint16>(generator.bounded(range) - (range > 3 ? range / 2 : 0));
        std::vector<qint16> expectedValues = values;
        std::vector<RollText> texts = taggedTexts(count);
        std::vector<RollText> expectedTexts = texts;

        SortRolls(values, texts, count, order);
        // The plain reference would need about 2.4 billion comparisons for 70000 positions, so the
        // class-based one is used, whose agreement the random rows above check for shorter rolls.
        referenceByValueClasses(expectedValues, expectedTexts, count, order);
        QVERIFY(values == expectedValues);
        QCOMPARE(tags(texts), tags(expectedTexts));
    }
};

QTEST_GUILESS_MAIN(TestSortRolls)
#include "tst_sortrolls.moc"

#include "model/PageCollection.h"

#include <QTest>

class TestModel : public QObject {
    Q_OBJECT

private slots:
    void createGivesSingleTotalDie_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<QString>("label");
        QTest::addRow("d20") << 20 << "d20";
        QTest::addRow("percentile") << 100 << "d%";
        QTest::addRow("negative") << -3 << "d-3";
    }

    void createGivesSingleTotalDie()
    {
        QFETCH(int, size);
        QFETCH(QString, label);
        clsDiceSetting setting;
        setting.NumDice = 7;
        setting.SortType = 2;
        setting.Create(static_cast<qint16>(size));
        QCOMPARE(setting.Label, label);
        QCOMPARE(setting.NumDice, 1);
        QCOMPARE(setting.DieType, 0);
        QCOMPARE(setting.DieSize, size);
        QCOMPARE(setting.DieParam, 1);
        QCOMPARE(setting.DieAdder, 0);
        QCOMPARE(setting.TotalAdder, 0);
        QCOMPARE(setting.TotalMultiplier, 1);
        QCOMPARE(setting.SortType, 0);
    }

    void defaultPageHoldsTheEightStandardDice()
    {
        clsPage page;
        page.Create();
        QCOMPARE(page.Label, QString("Default Page"));
        const QStringList labels{"d4", "d6", "d8", "d10", "d12", "d20", "d30", "d%"};
        const QList<int> sizes{4, 6, 8, 10, 12, 20, 30, 100};
        for (int position = 1; position <= 8; ++position) {
            QCOMPARE(page.Button(position).Label, labels[position - 1]);
            QCOMPARE(page.Button(position).DieSize, sizes[position - 1]);
        }
    }

    void collectionRefusesNamesEqualIgnoringCase_data()
    {
        QTest::addColumn<QString>("existing");
        QTest::addColumn<QString>("candidate");
        QTest::addColumn<bool>("clash");
        QTest::addRow("ascii") << "Melee"
                               << "mELEE" << true;
        QTest::addRow("umlaut") << "Ärger"
                                << "ärger" << true;
        QTest::addRow("greek") << "ΣΟΦΙΑ"
                               << "σοφια" << true;
        QTest::addRow("cyrillic") << "Бой"
                                  << "БОЙ" << true;
        QTest::addRow("different") << "Melee"
                                   << "Ranged" << false;
        QTest::addRow("slash differs") << "a/b"
                                       << "a\\b" << false;
    }

    void collectionRefusesNamesEqualIgnoringCase()
    {
        QFETCH(QString, existing);
        QFETCH(QString, candidate);
        QFETCH(bool, clash);
        PageCollection pages;
        auto first = std::make_unique<clsPage>();
        first->Create();
        first->Label = existing;
        QVERIFY(pages.append(std::move(first)));
        auto second = std::make_unique<clsPage>();
        second->Create();
        second->Label = candidate;
        QCOMPARE(pages.append(std::move(second)), !clash);
        QCOMPARE(pages.containsIgnoringCase(candidate), true);
        QCOMPARE(pages.count(), clash ? 1 : 2);
        // The exact lookup counts letter case.
        QCOMPARE(pages.FindPage(candidate) != nullptr, !clash || candidate == existing);
    }

    void collectionKeepsOrderAndAddresses()
    {
        PageCollection pages;
        for (const char* name : {"A", "B", "C"}) {
            auto page = std::make_unique<clsPage>();
            page->Create();
            page->Label = QString::fromLatin1(name);
            QVERIFY(pages.append(std::move(page)));
        }
        clsPage* b = pages.FindPage("B");
        pages.move(1, 0);
        QCOMPARE(pages.labels(), QStringList({"B", "A", "C"}));
        QCOMPARE(pages.FindPage("B"), b);
        QVERIFY(!pages.rename(0, "c"));
        QVERIFY(pages.rename(0, "b"));
        QCOMPARE(pages.indexOf(b), 0);
        QCOMPARE(pages.takeAt(2)->Label, QString("C"));
        QCOMPARE(pages.labels(), QStringList({"b", "A"}));
    }
};

QTEST_GUILESS_MAIN(TestModel)
#include "tst_model.moc"

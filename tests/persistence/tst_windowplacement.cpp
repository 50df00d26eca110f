#include "persistence/WindowPlacement.h"

#include <QTest>

using WindowPlacement::place;

class TestWindowPlacement : public QObject {
    Q_OBJECT

private slots:
    void twipsConvertAtFifteenPerPixel()
    {
        QCOMPARE(WindowPlacement::twipsToPixels({1500, -45}), QPoint(100, -3));
        QCOMPARE(WindowPlacement::twipsToPixels({22, 7}), QPoint(1, 0));
        QCOMPARE(WindowPlacement::pixelsToTwips({100, -3}), QPoint(1500, -45));
    }

    void storedPositionIsKeptWhileVisible_data()
    {
        QTest::addColumn<QPoint>("stored");
        QTest::addColumn<QPoint>("expected");
        const QPoint centred(1280 / 2 - 120, 1024 / 2 - 200);
        QTest::addRow("inside") << QPoint(10, 20) << QPoint(10, 20);
        QTest::addRow("second screen") << QPoint(1500, 100) << QPoint(1500, 100);
        QTest::addRow("partly off the left") << QPoint(-200, 0) << QPoint(-200, 0);
        QTest::addRow("on a removed screen") << QPoint(3300, 100) << centred;
        QTest::addRow("above every screen") << QPoint(100, -1000) << centred;
        QTest::addRow("across two screens") << QPoint(1270, 900) << QPoint(1270, 900);
        QTest::addRow("only a sliver shows") << QPoint(-230, 500) << centred;
        QTest::addRow("corner beyond reach") << QPoint(-230, -390) << centred;
    }

    void storedPositionIsKeptWhileVisible()
    {
        QFETCH(QPoint, stored);
        QFETCH(QPoint, expected);
        const QList<QRect> screens{QRect(0, 0, 1280, 1024), QRect(1280, 0, 1920, 1080)};
        QCOMPARE(place(stored, QSize(240, 400), screens, screens.first()), expected);
    }

    void absentPositionIsCentred()
    {
        const QRect primary(100, 50, 1000, 800);
        QCOMPARE(place(std::nullopt, QSize(240, 400), {primary}, primary), QPoint(480, 250));
    }
};

QTEST_GUILESS_MAIN(TestWindowPlacement)
#include "tst_windowplacement.moc"

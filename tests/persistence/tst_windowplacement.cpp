/*
 * Checks the arithmetic that turns a stored window position in twips into pixels and then into a
 * spot on the available screens. The conversion tests cover both directions and several
 * resolutions. The placement tests pass screen rectangles in as plain data, so their results do
 * not depend on the monitors of the machine running them. One test chains both halves, from pixels
 * to twips, back to pixels and on to a placed window.
 */
#include "persistence/WindowPlacement.h"

#include <QTest>

using WindowPlacement::place;

class TestWindowPlacement : public QObject {
    Q_OBJECT

private slots:
    void twipsConvertAtFifteenPerPixel()
    {
        QCOMPARE(WindowPlacement::twipsToPixels({1500, -45}), QPoint(100, -3));
        // 22 / 15 is 1.47 and 7 / 15 is 0.47, so the fraction is dropped and this pair does not
        // survive a round trip.
        QCOMPARE(WindowPlacement::twipsToPixels({22, 7}), QPoint(1, 0));
        QCOMPARE(WindowPlacement::pixelsToTwips({100, -3}), QPoint(1500, -45));
    }

    void twipsFollowTheScreenResolution_data()
    {
        QTest::addColumn<qreal>("dpi");
        QTest::addColumn<QPoint>("twips");
        QTest::addColumn<QPoint>("pixels");
        QTest::addRow("96 dpi") << 96.0 << QPoint(1500, 3000) << QPoint(100, 200);
        QTest::addRow("144 dpi") << 144.0 << QPoint(1500, 3000) << QPoint(150, 300);
        // An inch is 1440 twips, so 192 dpi gives 7.5 twips per pixel: the ratio must stay
        // fractional, as 1500 / 7.5 = 200.
        QTest::addRow("192 dpi") << 192.0 << QPoint(1500, 3000) << QPoint(200, 400);
    }

    void twipsFollowTheScreenResolution()
    {
        QFETCH(qreal, dpi);
        QFETCH(QPoint, twips);
        QFETCH(QPoint, pixels);
        const qreal perPixel = Twips::perPixelAtDpi(dpi);
        QCOMPARE(WindowPlacement::twipsToPixels(twips, perPixel), pixels);
        QCOMPARE(WindowPlacement::pixelsToTwips(pixels, perPixel), twips);
    }

    // Rectangles convert by their edges, so controls that touch in twips still touch.
    void neighboursStayTouching_data()
    {
        QTest::addColumn<qreal>("dpi");
        QTest::addRow("96 dpi") << 96.0;
        QTest::addRow("120 dpi") << 120.0;
        QTest::addRow("144 dpi") << 144.0;
        QTest::addRow("192 dpi") << 192.0;
    }

    void neighboursStayTouching()
    {
        QFETCH(qreal, dpi);
        const qreal perPixel = Twips::perPixelAtDpi(dpi);
        // At 120 dpi a height of 255 twips is 21.25 pixels, so rounding each height by itself
        // would let gaps or overlaps appear down the column.
        for (int top = 0; top < 3000; top += 255) {
            const QRect upper = Twips::toPixels(0, top, 1215, 255, perPixel);
            const QRect lower = Twips::toPixels(0, top + 255, 1215, 255, perPixel);
            // QRect::bottom() is the last row inside the rectangle, hence the + 1.
            QCOMPARE(upper.bottom() + 1, lower.top());
        }
    }

    void storedPositionIsKeptWhileVisible_data()
    {
        QTest::addColumn<QPoint>("stored");
        QTest::addColumn<QPoint>("expected");
        // The 240 x 400 window centred on the first screen, at (520, 312).
        const QPoint centred(1280 / 2 - 120, 1024 / 2 - 200);
        QTest::addRow("inside") << QPoint(10, 20) << QPoint(10, 20);
        QTest::addRow("second screen") << QPoint(1500, 100) << QPoint(1500, 100);
        // Moved in just far enough to show the whole window.
        QTest::addRow("partly off the left") << QPoint(-200, 0) << QPoint(0, 0);
        QTest::addRow("partly below") << QPoint(100, 900) << QPoint(100, 1024 - 400);
        QTest::addRow("on a removed screen") << QPoint(3300, 100) << centred;
        QTest::addRow("above every screen") << QPoint(100, -1000) << centred;
        // Onto the screen that shows most of it.
        QTest::addRow("across two screens") << QPoint(1270, 900) << QPoint(1280, 1080 - 400);
        // Only 10 pixels of width remain visible here, against 40 in the row at -200, which is
        // moved in instead.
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

    // Saved in the middle of a 1920 x 1080 desktop at scale 1, restored where the same
    // desktop is 960 x 540 logical pixels at scale 2: the whole window is on the screen.
    void positionSavedAtAnotherScaleIsMovedOnScreen()
    {
        const QSize frame(240, 420);
        const QPoint saved = WindowPlacement::pixelsToTwips(QPoint(900, 300));
        const QRect screen(0, 0, 960, 540);
        const QPoint restored =
            place(WindowPlacement::twipsToPixels(saved), frame, {screen}, screen);
        QVERIFY(screen.contains(QRect(restored, frame)));
        // The position comes back as (900, 300), where 900 + 240 passes 960 and 300 + 420 passes
        // 540, so both axes are pulled back, to (720, 120).
        QCOMPARE(restored, QPoint(960 - 240, 540 - 420));
    }

    void absentPositionIsCentred()
    {
        const QRect primary(100, 50, 1000, 800);
        // The screen's own origin counts: 100 + (1000 - 240) / 2 = 480 and 50 + (800 - 400) / 2 =
        // 250.
        QCOMPARE(place(std::nullopt, QSize(240, 400), {primary}, primary), QPoint(480, 250));
    }
};

QTEST_GUILESS_MAIN(TestWindowPlacement)
#include "tst_windowplacement.moc"

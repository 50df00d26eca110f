#include "../dicebar/DiceBarFixture.h"
#include "ui/ScreenTwips.h"

#include <QScreen>

using namespace Qt::StringLiterals;

// A stored position, saved at whatever scale and resolution, brings the bar back wholly on the
// screen at the scale and resolution the test runs at (ctest runs it at 96, 144 and 192 dpi and
// at scale 1.5 and 2).
class tst_BarPlacement : public QObject {
    Q_OBJECT

private slots:
    void restoredBarIsWhollyOnTheScreen_data();
    void restoredBarIsWhollyOnTheScreen();
    void positionThatFitsIsKept();
};

void tst_BarPlacement::restoredBarIsWhollyOnTheScreen_data()
{
    // Positions in pixels of a scale-1, 96 dpi desktop, stored as twips at 15 a pixel.
    QTest::addColumn<QPoint>("savedPixels");
    QTest::addRow("top left") << QPoint(0, 0);
    QTest::addRow("middle") << QPoint(300, 150);
    QTest::addRow("bottom right") << QPoint(560, 180);
    QTest::addRow("partly off the left") << QPoint(-150, 100);
    QTest::addRow("partly above") << QPoint(100, -200);
}

void tst_BarPlacement::restoredBarIsWhollyOnTheScreen()
{
    QFETCH(QPoint, savedPixels);
    DiceBarFixture f;
    f.fake.store.values.insert({u"Startup"_s, u"Left"_s}, QString::number(savedPixels.x() * 15));
    f.fake.store.values.insert({u"Startup"_s, u"Top"_s}, QString::number(savedPixels.y() * 15));
    frmDiceBar& bar = f.open();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));

    const QRect screen = bar.screen()->availableGeometry();
    // A window larger than the screen keeps at least its top left corner, and so its title bar
    // and menus, on it.
    const QSize frameSize = bar.frameGeometry().size();
    if (frameSize.width() <= screen.width() && frameSize.height() <= screen.height()) {
        QTRY_VERIFY(screen.contains(bar.frameGeometry()));
        const QRect frame = bar.frameGeometry();
        QVERIFY2(screen.contains(frame), qPrintable(QStringLiteral("%1,%2 %3x%4 outside %5x%6")
                                                        .arg(frame.x())
                                                        .arg(frame.y())
                                                        .arg(frame.width())
                                                        .arg(frame.height())
                                                        .arg(screen.width())
                                                        .arg(screen.height())));
    } else {
        QTRY_VERIFY(screen.contains(bar.frameGeometry().topLeft()));
    }
}

// Saved and restored on the same screen, the bar comes back where it was.
void tst_BarPlacement::positionThatFitsIsKept()
{
    const QPoint place(5, 1);
    DiceBarFixture f;
    const qreal perPixel = twipsPerPixel(nullptr);
    f.fake.store.values.insert({u"Startup"_s, u"Left"_s},
                               QString::number(qRound(place.x() * perPixel)));
    f.fake.store.values.insert({u"Startup"_s, u"Top"_s},
                               QString::number(qRound(place.y() * perPixel)));
    frmDiceBar& bar = f.open();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    QCoreApplication::processEvents();
    QCOMPARE(bar.pos(), place);
}

QTEST_MAIN(tst_BarPlacement)
#include "tst_barplacement.moc"

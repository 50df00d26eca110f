#include "../dicebar/DiceBarFixture.h"
#include "ui/dicesettings/frmDiceSettings.h"
#include "ui/odds/frmOdds.h"

#include <QAbstractItemModel>
#include <QAccessible>
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>

// The odds window through the bar and the dice settings dialog, offscreen.
class TestFrmOdds : public QObject {
    Q_OBJECT

private slots:
    // The odds of a button, its last roll and the session's rolls; the table copies whole.
    void showsAButtonsOddsAndLuck()
    {
        DiceBarFixture f;
        frmDiceBar& bar = f.open();
        f.fake.useScriptedRandom({20, 1});
        bar.RollButton(5); // the default page's d20
        bar.RollButton(5);
        bar.ShowOdds(5);
        frmOdds* window = bar.oddsWindow();
        QVERIFY(window);
        QTRY_VERIFY(window->shownOdds());
        QCOMPARE(window->windowTitle(), "Odds of d20");
        QCOMPARE(window->findChild<QLabel*>("lblKind")->text(), "Exact odds.");
        QCOMPARE(window->findChild<QLabel*>("lblSummary")->text(),
                 "Mean 10.50, standard deviation 5.77, median 10, lowest 1, highest 20.");
        QCOMPARE(window->findChild<QLabel*>("lblLastRoll")->text(),
                 "Your last roll: 1. 100.0% of rolls are this high or higher.");
        QCOMPARE(window->findChild<QLabel*>("lblLuck")->text(),
                 "Over 2 rolls you stood at the 50th percentile.");
        const QAbstractItemModel* model = window->findChild<QTableView*>("tblOdds")->model();
        QCOMPARE(model->rowCount(), 20);
        QCOMPARE(model->index(16, 0).data().toString(), "17");
        QCOMPARE(model->index(16, 1).data().toString(), "5.0%");
        QCOMPARE(model->index(16, 2).data().toString(), "20.0%");
        QCOMPARE(model->index(16, 3).data().toString(), "85.0%");

        window->findChild<QPushButton*>("cmdCopyCsv")->click();
        QCOMPARE(
            f.fake.clipboard.texts.last().section('\n', 0, 1),
            "result,probability,at least,at most\n1,0.050000000000000003,1,0.050000000000000003");
        window->findChild<QPushButton*>("cmdCopy")->click();
        QVERIFY(f.fake.clipboard.texts.last().startsWith("Odds of d20: exact\n"));

        // The chart says in words what it shows.
        QWidget* chart = window->findChild<QWidget*>("chtOdds");
        QVERIFY(chart->accessibleDescription().startsWith("1: 5%; 2: 5%"));
        QCOMPARE(chart->accessibleName(), "Chart of the odds");
    }

    // "Odds…" in a roll button's menu shows that button's odds.
    void theButtonMenuOpensTheOdds()
    {
        DiceBarFixture f;
        frmDiceBar& bar = f.open();
        bar.ShowButtonMenu(3, QPoint(5, 5));
        const auto menu = [&bar] { return bar.findChild<QMenu*>(QStringLiteral("mnuDiceButton")); };
        QTRY_VERIFY(menu() && menu()->isVisible());
        menu()->findChild<QAction*>("mnuDiceOdds")->trigger();
        QVERIFY(bar.oddsWindow());
        QTRY_VERIFY(bar.oddsWindow()->shownOdds());
        QCOMPARE(bar.oddsWindow()->windowTitle(), "Odds of d10");
        QCOMPARE(bar.oddsWindow()->findChild<QTableView*>("tblOdds")->model()->rowCount(), 10);
    }

    // "Odds…" in the dice settings dialog follows the fields as they are typed, before OK.
    void followsTheDialogsFields()
    {
        DiceBarFixture f;
        frmDiceBar& bar = f.open();
        int rows = 0;
        QString title;
        // The default page's d6.
        QVERIFY(driveModal<frmDiceSettings>(
            [&] { bar.OpenDiceSettings(1); },
            [&](frmDiceSettings& d) {
                d.findChild<QPushButton*>("cmdOdds")->click();
                auto* odds = d.findChild<frmOdds*>();
                QTRY_VERIFY(odds && odds->shownOdds());
                QSignalSpy shown(odds, &frmOdds::oddsShown);
                d.findChild<QLineEdit*>("txtNumDice")->setText("3");
                QTRY_VERIFY(!shown.isEmpty());
                title = odds->windowTitle();
                rows = odds->findChild<QTableView*>("tblOdds")->model()->rowCount();
                d.findChild<QPushButton*>("cmdCancel")->click();
            }));
        QCOMPARE(rows, 16); // 3d6: 3 to 18
        QCOMPARE(title, "Odds of d6");
        QCOMPARE(bar.pages().currentPage()->Button(2).NumDice, qint16(1));
    }
};

QTEST_MAIN(TestFrmOdds)
#include "tst_frmodds.moc"

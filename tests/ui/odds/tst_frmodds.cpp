#include "../dicebar/DiceBarFixture.h"
#include "MakeSetting.h"
#include "model/DieTypeCode.h"
#include "odds/OddsRunner.h"
#include "ui/dicesettings/frmDiceSettings.h"
#include "ui/odds/frmOdds.h"

#include <QAbstractItemModel>
#include <QAccessible>
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QThreadPool>

using namespace Qt::StringLiterals;

namespace {

// Keep 1000 of 9999d30: too large a table to work out exactly, and a million rolls of 9999 dice
// take minutes, so only an estimate that grows ever comes.
clsDiceSetting slowSetting()
{
    clsDiceSetting setting = makeSetting(DieTypeCode::TotalHighest, 9999, 30, 1000);
    setting.Label = u"slow"_s;
    return setting;
}

} // namespace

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
        QCOMPARE(window->windowTitle(), u"Odds of d20"_s);
        QCOMPARE(window->findChild<QLabel*>(u"lblKind"_s)->text(), u"Exact odds."_s);
        QCOMPARE(window->findChild<QLabel*>(u"lblSummary"_s)->text(),
                 u"Mean 10.50, standard deviation 5.77, median 10, lowest 1, highest 20."_s);
        QCOMPARE(window->findChild<QLabel*>(u"lblLastRoll"_s)->text(),
                 u"Your last roll: 1. 100.0% of rolls are this high or higher."_s);
        QCOMPARE(window->findChild<QLabel*>(u"lblLuck"_s)->text(),
                 u"Over 2 rolls you stood at the 50th percentile."_s);
        const QAbstractItemModel* model = window->findChild<QTableView*>(u"tblOdds"_s)->model();
        QCOMPARE(model->rowCount(), 20);
        QCOMPARE(model->index(16, 0).data().toString(), u"17"_s);
        QCOMPARE(model->index(16, 1).data().toString(), u"5.0%"_s);
        QCOMPARE(model->index(16, 2).data().toString(), u"20.0%"_s);
        QCOMPARE(model->index(16, 3).data().toString(), u"85.0%"_s);

        window->findChild<QPushButton*>(u"cmdCopyCsv"_s)->click();
        QCOMPARE(
            f.fake.clipboard.texts.last().section(u'\n', 0, 1),
            u"result,probability,at least,at most\n1,0.050000000000000003,1,0.050000000000000003"_s);
        window->findChild<QPushButton*>(u"cmdCopy"_s)->click();
        QVERIFY(f.fake.clipboard.texts.last().startsWith(u"Odds of d20: exact\n"_s));

        // The chart says in words what it shows.
        QWidget* chart = window->findChild<QWidget*>(u"chtOdds"_s);
        QVERIFY(chart->accessibleDescription().startsWith(u"1: 5%; 2: 5%"_s));
        QCOMPARE(chart->accessibleName(), u"Chart of the odds"_s);
    }

    // "Odds…" in a roll button's menu shows that button's odds.
    void theButtonMenuOpensTheOdds()
    {
        DiceBarFixture f;
        frmDiceBar& bar = f.open();
        bar.ShowButtonMenu(3, QPoint(5, 5));
        const auto menu = [&bar] { return bar.findChild<QMenu*>(QStringLiteral("mnuDiceButton")); };
        QTRY_VERIFY(menu() && menu()->isVisible());
        menu()->findChild<QAction*>(u"mnuDiceOdds"_s)->trigger();
        QVERIFY(bar.oddsWindow());
        QTRY_VERIFY(bar.oddsWindow()->shownOdds());
        QCOMPARE(bar.oddsWindow()->windowTitle(), u"Odds of d10"_s);
        QCOMPARE(bar.oddsWindow()->findChild<QTableView*>(u"tblOdds"_s)->model()->rowCount(), 10);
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
                d.findChild<QPushButton*>(u"cmdOdds"_s)->click();
                auto* odds = d.findChild<frmOdds*>();
                QTRY_VERIFY(odds && odds->shownOdds());
                QSignalSpy shown(odds, &frmOdds::oddsShown);
                d.findChild<QLineEdit*>(u"txtNumDice"_s)->setText(u"3"_s);
                QTRY_VERIFY(!shown.isEmpty());
                title = odds->windowTitle();
                rows = odds->findChild<QTableView*>(u"tblOdds"_s)->model()->rowCount();
                d.findChild<QPushButton*>(u"cmdCancel"_s)->click();
            }));
        QCOMPARE(rows, 16); // 3d6: 3 to 18
        QCOMPARE(title, u"Odds of d6"_s);
        QCOMPARE(bar.pages().currentPage()->Button(2).NumDice, qint16(1));
    }

    // Odds that take long show an estimate and its progress at once; closing the window stops
    // the work.
    void closingTheWindowStopsItsOdds()
    {
        DiceBarFixture f;
        frmDiceBar& bar = f.open();
        bar.pages().currentPage()->Button(1) = slowSetting();
        bar.ShowOdds(0);
        frmOdds* window = bar.oddsWindow();
        QVERIFY(window);
        auto* runner = window->findChild<OddsRunner*>();
        QVERIFY(runner && runner->isRunning());
        auto* progress = window->findChild<QProgressBar*>(u"prgOdds"_s);
        QVERIFY(progress->isVisible());
        QTRY_VERIFY(window->oddsSoFar());
        QVERIFY(!window->shownOdds());
        QVERIFY(!window->oddsSoFar()->exact);
        QVERIFY(window->findChild<QLabel*>(u"lblKind"_s)->text().startsWith(u"Estimated from"_s));
        QVERIFY(window->findChild<QTableView*>(u"tblOdds"_s)->model()->rowCount() > 0);

        window->findChild<QPushButton*>(u"cmdClose"_s)->click();
        QVERIFY(!window->isVisible());
        QVERIFY(!runner->isRunning());
        QVERIFY(runner->stopRequested());
        QVERIFY(!progress->isVisible());
        QTRY_COMPARE(QThreadPool::globalInstance()->activeThreadCount(), 0);

        // Shown again, the window works its odds out afresh.
        bar.ShowOdds(1);
        QVERIFY(runner->isRunning());
        QTRY_VERIFY(window->shownOdds());
        QVERIFY(!progress->isVisible());
    }

    // The dice settings dialog's Cancel stops the odds of its fields.
    void cancellingTheDialogStopsItsOdds()
    {
        DiceBarFixture f;
        frmDiceBar& bar = f.open();
        bar.pages().currentPage()->Button(3) = slowSetting();
        QPointer<OddsRunner> runner;
        bool wasRunning = false;
        QVERIFY(driveModal<frmDiceSettings>([&] { bar.OpenDiceSettings(2); },
                                            [&](frmDiceSettings& d) {
                                                d.findChild<QPushButton*>(u"cmdOdds"_s)->click();
                                                auto* odds = d.findChild<frmOdds*>();
                                                QVERIFY(odds);
                                                runner = odds->findChild<OddsRunner*>();
                                                wasRunning = runner && runner->isRunning();
                                                d.findChild<QPushButton*>(u"cmdCancel"_s)->click();
                                            }));
        QVERIFY(wasRunning);
        // The dialog is kept after Cancel, and its odds window with it, hidden and idle.
        QVERIFY(runner);
        QVERIFY(!runner->isRunning());
        QVERIFY(runner->stopRequested());
        QTRY_COMPARE(QThreadPool::globalInstance()->activeThreadCount(), 0);
    }
};

QTEST_MAIN(TestFrmOdds)
#include "tst_frmodds.moc"

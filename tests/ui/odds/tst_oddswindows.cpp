#include "FakePlatform.h"
#include "PagesNamed.h"
#include "model/PageBook.h"
#include "ui/dicebar/OddsWindows.h"
#include "ui/odds/frmOdds.h"

#include <QDialog>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <QWidget>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The default page's sixth button is a d20.
constexpr int D20 = 6;

// A page book of pages A, B and C, and the odds windows of a bar over it.
struct Fixture {
    RecordingClipboard clipboard;
    QWidget bar;
    PageBook book;
    OddsWindows odds{book, clipboard, &bar};

    Fixture() { book.replaceAll(pagesNamed({u"A"_s, u"B"_s, u"C"_s}), 0); }

    void roll(const clsPage& page, int position, qint16 value)
    {
        odds.recordRoll(page, position, page.Button(position), RollResult::number(value));
    }
    qsizetype rollsOf(const clsPage& page, int position) const
    {
        return odds.resultsOf(page, position, page.Button(position)).size();
    }
};

} // namespace

class tst_OddsWindows : public QObject {
    Q_OBJECT

private slots:
    // A button's rolls are its own: another position or page has none of them.
    void rollsBelongToTheirPageAndPosition()
    {
        Fixture f;
        const clsPage& a = f.book.at(0);
        const clsPage& b = f.book.at(1);
        f.roll(a, D20, 3);
        f.roll(a, D20, 17);
        f.roll(b, D20, 9);
        QCOMPARE(f.rollsOf(a, D20), 2);
        QCOMPARE(f.odds.lastResultOf(a, D20), RollResult::number(17));
        QCOMPARE(f.rollsOf(b, D20), 1);
        QCOMPARE(f.odds.lastResultOf(b, D20), RollResult::number(9));
        QCOMPARE(f.rollsOf(a, 1), 0);
        QVERIFY(!f.odds.lastResultOf(a, 1));
        QCOMPARE(f.rollsOf(f.book.at(2), D20), 0);
    }

    // Renamed or moved, a page keeps its rolls.
    void aPageKeepsItsRollsThroughRenameAndMove()
    {
        Fixture f;
        const clsPage& a = f.book.at(0);
        f.roll(a, D20, 12);
        QVERIFY(f.book.renamePage(0, u"Renamed"_s));
        f.book.movePage(0, 1);
        QCOMPARE(&f.book.at(1), &a);
        QCOMPARE(f.rollsOf(a, D20), 1);
        QCOMPARE(f.odds.lastResultOf(a, D20), RollResult::number(12));
    }

    // Pages read afresh, or a page deleted and made again, start with no rolls, wherever the
    // new pages happen to live.
    void aPageMadeAfreshHasNoRolls()
    {
        Fixture f;
        for (int index = 0; index < f.book.count(); ++index)
            f.roll(f.book.at(index), D20, 20);
        f.book.replaceAll(pagesNamed({u"A"_s, u"B"_s, u"C"_s}), 0);
        for (int index = 0; index < f.book.count(); ++index) {
            QCOMPARE(f.rollsOf(f.book.at(index), D20), 0);
            QVERIFY(!f.odds.lastResultOf(f.book.at(index), D20));
        }

        f.roll(f.book.at(2), D20, 5);
        f.roll(f.book.at(0), D20, 6);
        QVERIFY(f.book.deletePage(2));
        QVERIFY(f.book.addPage(u"C"_s));
        QCOMPARE(f.rollsOf(f.book.at(2), D20), 0);
        QCOMPARE(f.rollsOf(f.book.at(0), D20), 1);
    }

    // The button's window shows the odds with the last roll, and is one window however often
    // it is shown; a position past the buttons opens nothing.
    void showsAButtonsOddsWithItsLastRoll()
    {
        Fixture f;
        const clsPage& a = f.book.at(0);
        f.odds.showButton(a, clsPage::ButtonCount + 1);
        f.odds.showButton(a, 0);
        QVERIFY(!f.odds.buttonWindow());

        f.roll(a, D20, 20);
        f.odds.showButton(a, D20);
        QPointer<frmOdds> window = f.odds.buttonWindow();
        QVERIFY(window && window->isVisible());
        QCOMPARE(window->parentWidget(), &f.bar);
        QTRY_VERIFY(window->shownOdds());
        QCOMPARE(window->findChild<QLabel*>(u"lblLastRoll"_s)->text(),
                 u"Your last roll: 20. 5.0% of rolls are this high or higher."_s);

        f.odds.showButton(f.book.at(1), D20);
        QCOMPARE(f.odds.buttonWindow(), window.data());
        QTRY_VERIFY(window->shownOdds());
        QCOMPARE(window->findChild<QLabel*>(u"lblLastRoll"_s)->text(),
                 u"No roll of this button yet."_s);
    }

    // The fields' window belongs to the dialog: it follows the fields only while shown, hides
    // with the dialog's close, and goes when the dialog is unloaded.
    void theFieldsWindowGoesWithItsDialog()
    {
        Fixture f;
        f.odds.followFields(f.book.at(0).Button(D20));
        f.odds.hideFields();
        QVERIFY(!f.odds.fieldsWindow());

        auto dialog = std::make_unique<QDialog>(&f.bar);
        f.odds.showFields(f.book.at(0).Button(D20), dialog.get());
        QPointer<frmOdds> window = f.odds.fieldsWindow();
        QVERIFY(window && window->isVisible());
        QCOMPARE(window->parentWidget(), dialog.get());
        QTRY_COMPARE(window->windowTitle(), u"Odds of d20"_s);

        f.odds.hideFields();
        QVERIFY(!window->isVisible());
        f.odds.followFields(f.book.at(0).Button(2));
        QCOMPARE(window->windowTitle(), u"Odds of d20"_s);

        dialog.reset();
        QVERIFY(!window);
        QVERIFY(!f.odds.fieldsWindow());
        auto next = std::make_unique<QDialog>(&f.bar);
        f.odds.showFields(f.book.at(0).Button(D20), next.get());
        QVERIFY(f.odds.fieldsWindow());
        QCOMPARE(f.odds.fieldsWindow()->parentWidget(), next.get());
    }
};

QTEST_MAIN(tst_OddsWindows)
#include "tst_oddswindows.moc"

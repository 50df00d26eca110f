/*
 * Runs the page list rules through tables of cases: the name proposed for a new page, the test for
 * a name already taken, the index of the shown page after a delete or a move, and the button
 * states for a selection. Each test slot has a twin ending in _data, which Qt Test calls first to
 * fill the table; the slot then runs once per row and fetches its columns by name. The rules take
 * plain values and return plain values, so no window is opened and no state passes between rows.
 */
#include "model/PageBook.h"
#include "ui/pages/PageManagerRules.h"

#include <QTest>

using namespace Qt::StringLiterals;

using namespace PageManagerRules;

// QFETCH and addColumn carry values by meta type, so the struct has to be declared as one before
// the table below uses it. The macro must stand outside any namespace.
Q_DECLARE_METATYPE(PageManagerRules::ButtonStates)

class TestPageManagerRules : public QObject {
    Q_OBJECT

private slots:
    void proposalIsFirstFreePageNumber_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("proposal");
        QTest::addRow("no pages") << QStringList{} << "Page 1";
        QTest::addRow("other names") << QStringList{u"Default Page"_s, u"Melee"_s} << "Page 1";
        QTest::addRow("letter case ignored") << QStringList{u"Page 1"_s, u"page 2"_s} << "Page 3";
        // Case is ignored, so "PAGE 1" takes number 1. Number 2 is free and wins although 3 is in
        // use: the search looks for the first gap, not for the highest number plus one.
        QTest::addRow("gap filled first") << QStringList{u"PAGE 1"_s, u"Page 3"_s} << "Page 2";
        QTest::addRow("only later numbers") << QStringList{u"Page 2"_s, u"Page 3"_s} << "Page 1";
        // A number is taken only by the exact text apart from letter case. A leading zero, a
        // trailing blank, a missing space or a decimal makes a different name, so 1 is still free.
        QTest::addRow("near misses are other names")
            << QStringList{u"Page 01"_s, u"Page 1 "_s, u"Page1"_s, u"Page 1.0"_s} << "Page 1";
        QTest::addRow("past nine")
            << QStringList{u"Page 1"_s, u"Page 2"_s, u"Page 3"_s, u"Page 4"_s, u"Page 5"_s,
                           u"Page 6"_s, u"Page 7"_s, u"Page 8"_s, u"Page 9"_s}
            << "Page 10";
    }

    void proposalIsFirstFreePageNumber()
    {
        QFETCH(QStringList, names);
        QFETCH(QString, proposal);
        QCOMPARE(ProposePageName(names), proposal);
    }

    void pageExistsIgnoresLetterCase_data()
    {
        QTest::addColumn<QString>("existing");
        QTest::addColumn<QString>("candidate");
        QTest::addColumn<bool>("exists");
        QTest::addRow("same") << "Combat"
                              << "Combat" << true;
        QTest::addRow("ascii case") << "Combat"
                                    << "COMBAT" << true;
        QTest::addRow("umlaut case") << "Ärger"
                                     << "äRGER" << true;
        // Capital sigma has two small forms, and the candidate ends in the final one. Lowering
        // letter by letter gives the other form and would miss the match; case folding brings all
        // three to one letter.
        QTest::addRow("greek final sigma") << "ΟΔΟΣ"
                                           << "οδος" << true;
        QTest::addRow("cyrillic case") << "Бой"
                                       << "бОЙ" << true;
        QTest::addRow("blank counts") << "Combat"
                                      << "Combat " << false;
        // Ignoring case must not turn into ignoring accents: these two names may stand side by
        // side.
        QTest::addRow("accent counts") << "Resume"
                                       << "Résumé" << false;
        QTest::addRow("empty names nothing") << "Combat"
                                             << "" << false;
    }

    void pageExistsIgnoresLetterCase()
    {
        QFETCH(QString, existing);
        QFETCH(QString, candidate);
        QFETCH(bool, exists);
        // The name looked for is second in the list, so a check that stops at the first entry
        // fails the rows that expect a match.
        QCOMPARE(PageExists({u"Other"_s, existing}, candidate), exists);
    }

    // Indexes count from 0. Deleting page 0 while 2 is shown moves the shown page down to 1;
    // deleting 3 while 1 is shown changes nothing. If the shown page itself goes, the result is 0.
    void deleteKeepsShownPage_data()
    {
        QTest::addColumn<int>("shown");
        QTest::addColumn<int>("deleted");
        QTest::addColumn<int>("expected");
        QTest::addRow("shown page deleted goes to first") << 2 << 2 << 0;
        QTest::addRow("first page deleted while shown") << 0 << 0 << 0;
        QTest::addRow("earlier page deleted") << 2 << 0 << 1;
        QTest::addRow("later page deleted") << 1 << 3 << 1;
    }

    void deleteKeepsShownPage()
    {
        QFETCH(int, shown);
        QFETCH(int, deleted);
        QFETCH(int, expected);
        QCOMPARE(PageBook::lastPageIndexAfterDelete(shown, deleted), expected);
    }

    // The shown page keeps being shown wherever it lands. When it moves itself, the result is its
    // target; when a neighbour moves across it, it slides the other way. With 2 shown, moving 1 to
    // 2 pushes the shown page to 1, and moving 3 to 2 pushes it to 3.
    void moveKeepsShownPage_data()
    {
        QTest::addColumn<int>("shown");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<int>("expected");
        QTest::addRow("shown page moves up") << 2 << 2 << 1 << 1;
        QTest::addRow("shown page moves down") << 2 << 2 << 3 << 3;
        QTest::addRow("upper neighbour moves down") << 2 << 1 << 2 << 1;
        QTest::addRow("lower neighbour moves up") << 2 << 3 << 2 << 3;
        QTest::addRow("pages elsewhere swap") << 0 << 2 << 3 << 0;
    }

    void moveKeepsShownPage()
    {
        QFETCH(int, shown);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(int, expected);
        QCOMPARE(PageBook::lastPageIndexAfterMove(shown, from, to), expected);
    }

    // Read from the rows, the first flag needs a valid selection, the second more than one page,
    // the third a page above the selection and the fourth a page below it. An index of -1, or one
    // equal to the count, gives the default states.
    void buttonsFollowSelection_data()
    {
        QTest::addColumn<int>("selected");
        QTest::addColumn<int>("count");
        QTest::addColumn<ButtonStates>("states");
        QTest::addRow("nothing selected") << -1 << 3 << ButtonStates{};
        QTest::addRow("only page") << 0 << 1 << ButtonStates{true, false, false, false};
        QTest::addRow("first of three") << 0 << 3 << ButtonStates{true, true, false, true};
        QTest::addRow("middle of three") << 1 << 3 << ButtonStates{true, true, true, true};
        QTest::addRow("last of three") << 2 << 3 << ButtonStates{true, true, true, false};
        QTest::addRow("first of two") << 0 << 2 << ButtonStates{true, true, false, true};
        QTest::addRow("beyond the list") << 3 << 3 << ButtonStates{};
    }

    void buttonsFollowSelection()
    {
        QFETCH(int, selected);
        QFETCH(int, count);
        QFETCH(ButtonStates, states);
        QCOMPARE(EnabledButtons(selected, count), states);
    }
};

// The guiless main sets up no GUI application, which is enough because no widget is created here.
QTEST_GUILESS_MAIN(TestPageManagerRules)
#include "tst_pagemanagerrules.moc"

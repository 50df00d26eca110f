#include "Controls.h"
#include "ScriptedPrompts.h"
#include "model/PageBook.h"
#include "ui/pages/PageListBinding.h"
#include "ui/pages/frmEditPages.h"

#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace {

const QString ManagePages = QStringLiteral("Manage Pages...");

// The bar's page state on its own: the page book, the page list following it, and the page
// manager working on it.
struct PageState {
    PageBook book;
    QComboBox pageList;
    PageListBinding binding{book, pageList};
    ScriptedPrompts prompts;
    frmEditPages dialog{book, prompts};

    // selectedEntry is the entry selected in the bar's list: a page, or the last entry when the
    // manager was opened from the list.
    explicit PageState(const QStringList& names, int shown = 0, int selectedEntry = -1)
    {
        PageCollection pages;
        for (const QString& name : names) {
            auto page = std::make_unique<clsPage>();
            page->Create();
            page->Label = name;
            pages.append(std::move(page));
        }
        book.replaceAll(std::move(pages), shown);
        book.setLastPageIndex(shown);
        pageList.setCurrentIndex(selectedEntry < 0 ? pageList.count() - 1 : selectedEntry);
    }

    QStringList listed() const
    {
        QStringList texts;
        for (int i = 0; i < control<QListWidget>(dialog, "lisPageList")->count(); ++i)
            texts << control<QListWidget>(dialog, "lisPageList")->item(i)->text();
        return texts;
    }

    QStringList entries() const
    {
        QStringList texts;
        for (int i = 0; i < pageList.count(); ++i)
            texts << pageList.itemText(i);
        return texts;
    }

    QStringList inputDefaults() const
    {
        QStringList defaults;
        for (const auto& a : prompts.asked)
            if (a.kind == QLatin1String("input"))
                defaults << a.defaultText;
        return defaults;
    }

    // The three views of the pages agree, and "Manage Pages..." is last.
    bool inStep() const
    {
        const QStringList labels = book.pages().labels();
        return listed() == labels && entries() == labels + QStringList{ManagePages};
    }

    QList<bool> enabled() const
    {
        return {control<QPushButton>(dialog, "cmdRename")->isEnabled(),
                control<QPushButton>(dialog, "cmdDelete")->isEnabled(),
                control<QPushButton>(dialog, "cmdUp")->isEnabled(),
                control<QPushButton>(dialog, "cmdDown")->isEnabled()};
    }

    void select(int row) { control<QListWidget>(dialog, "lisPageList")->setCurrentRow(row); }
};

const QList<bool> onlyAddAndClose{false, false, false, false};

} // namespace

class TestEditPages : public QObject {
    Q_OBJECT

private slots:
    // The page shown on the bar starts selected, so its commands work at once by keyboard.
    void opensWithPagesInOrderAndTheShownPageSelected()
    {
        PageState state({"Melee", "Magic", "Travel"}, 1);
        state.dialog.show();
        QCOMPARE(state.dialog.windowTitle(), QString("Manage Pages"));
        QCOMPARE(state.listed(), QStringList({"Melee", "Magic", "Travel"}));
        QCOMPARE(state.dialog.selectedPageIndex(), 1);
        QCOMPARE(control<QListWidget>(state.dialog, "lisPageList")->currentRow(), 1);
        QCOMPARE(state.enabled(), QList<bool>({true, true, true, true}));
        QVERIFY(control<QPushButton>(state.dialog, "cmdAdd")->isEnabled());
        QVERIFY(control<QPushButton>(state.dialog, "cmdClose")->isEnabled());
        QVERIFY(control<QPushButton>(state.dialog, "cmdClose")->isDefault());
        const QStringList captions{control<QPushButton>(state.dialog, "cmdAdd")->text(),
                                   control<QPushButton>(state.dialog, "cmdRename")->text(),
                                   control<QPushButton>(state.dialog, "cmdDelete")->text(),
                                   control<QPushButton>(state.dialog, "cmdUp")->text(),
                                   control<QPushButton>(state.dialog, "cmdDown")->text(),
                                   control<QPushButton>(state.dialog, "cmdClose")->text()};
        QCOMPARE(captions,
                 QStringList({"Add", "Rename", "Delete", "Move Up", "Move Down", "Close"}));
        QCOMPARE(state.dialog.size(), QSize(363, 213));
        QCOMPARE(control<QPushButton>(state.dialog, "cmdClose")->geometry(),
                 QRect(264, 176, 97, 33));
    }

    // A page name of 50 MB is listed whole and drawn as far as it fits.
    void hugeNameListedWholeDrawnShort()
    {
        const QString huge = QStringLiteral("Huge ") + QString(50'000'000, QLatin1Char('x'));
        PageState state({"Melee", huge});
        state.dialog.show();
        QVERIFY(!state.dialog.grab().isNull());
        QCOMPARE(state.listed(), QStringList({"Melee", huge}));
        const QModelIndex entry =
            control<QListWidget>(state.dialog, "lisPageList")->model()->index(1, 0);
        QVERIFY(control<QListWidget>(state.dialog, "lisPageList")->visualRect(entry).width() <
                control<QListWidget>(state.dialog, "lisPageList")->width());
        QVERIFY(state.inStep());
    }

    void selectionEnablesButtons_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<int>("row");
        QTest::addColumn<QList<bool>>("enabled");
        QTest::addRow("only page: rename only")
            << QStringList{"Solo"} << 0 << QList<bool>{true, false, false, false};
        QTest::addRow("first of three")
            << QStringList{"A", "B", "C"} << 0 << QList<bool>{true, true, false, true};
        QTest::addRow("last of three")
            << QStringList{"A", "B", "C"} << 2 << QList<bool>{true, true, true, false};
    }

    void selectionEnablesButtons()
    {
        QFETCH(QStringList, names);
        QFETCH(int, row);
        QFETCH(QList<bool>, enabled);
        PageState state(names);
        state.dialog.show();
        state.select(row);
        QCOMPARE(state.enabled(), enabled);
    }

    void addAsksForNewName_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<QStringList>("proposals");
        QTest::addColumn<QStringList>("warnings");
        QTest::addColumn<QStringList>("labels");
        QTest::addRow("cancel changes nothing")
            << QStringList{"Page 1", "page 2"} << QStringList{} << QStringList{"Page 3"}
            << QStringList{} << QStringList{"Page 1", "page 2"};
        QTest::addRow("proposal taken")
            << QStringList{"Melee"} << QStringList{"Page 1"} << QStringList{"Page 1"}
            << QStringList{} << QStringList{"Melee", "Page 1"};
        QTest::addRow("any text as typed")
            << QStringList{"Melee"} << QStringList{R"( a/b\c "q" & , )"} << QStringList{"Page 1"}
            << QStringList{} << QStringList{"Melee", R"( a/b\c "q" & , )"};
        QTest::addRow("taken name in other case asked again")
            << QStringList{"Combat"} << QStringList{"COMBAT", "Combat 2"}
            << QStringList{"Page 1", "COMBAT"} << QStringList{"Page \"COMBAT\" already exists."}
            << QStringList{"Combat", "Combat 2"};
        QTest::addRow("non-ascii case clash then cancel")
            << QStringList{"Ärger", "Σοφία"} << QStringList{"äRGER", "ΣΟΦΊΑ"}
            << QStringList{"Page 1", "äRGER", "ΣΟΦΊΑ"}
            << QStringList{"Page \"äRGER\" already exists.", "Page \"ΣΟΦΊΑ\" already exists."}
            << QStringList{"Ärger", "Σοφία"};
    }

    void addAsksForNewName()
    {
        QFETCH(QStringList, names);
        QFETCH(QStringList, answers);
        QFETCH(QStringList, proposals);
        QFETCH(QStringList, warnings);
        QFETCH(QStringList, labels);
        PageState state(names);
        state.dialog.show();
        state.select(0);
        QSignalSpy selectionChanges(&state.pageList, &QComboBox::currentIndexChanged);
        for (const QString& answer : answers)
            state.prompts.inputAnswers.enqueue(answer);

        control<QPushButton>(state.dialog, "cmdAdd")->click();

        QCOMPARE(state.inputDefaults(), proposals);
        for (const auto& asked : std::as_const(state.prompts.asked)) {
            QCOMPARE(asked.title, QString("Manage Pages"));
            if (asked.kind == QLatin1String("input"))
                QCOMPARE(asked.text, QString("Enter a name for the new page:"));
            else
                QCOMPARE(asked.icon, PromptIcon::Exclamation);
        }
        QCOMPARE(state.prompts.messageTexts(), warnings);
        QCOMPARE(state.book.pages().labels(), labels);
        QVERIFY(state.inStep());
        // The bar keeps its selection and the manager's selection is untouched.
        QCOMPARE(selectionChanges.count(), 0);
        QCOMPARE(state.pageList.currentText(), ManagePages);
        QCOMPARE(state.dialog.selectedPageIndex(), 0);
        const clsPage& added = state.book.at(state.book.count() - 1);
        if (labels.size() > names.size()) {
            clsPage defaults;
            defaults.Create();
            QCOMPARE(added.Buttons, defaults.Buttons);
        }
    }

    void renameReplacesEntryInPlace_data()
    {
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<QStringList>("warnings");
        QTest::addColumn<QStringList>("labels");
        QTest::addRow("new name") << QStringList{"Ranged"} << QStringList{}
                                  << QStringList{"Ranged", "Magic"};
        QTest::addRow("own name refused")
            << QStringList{"Melee"} << QStringList{"Page \"Melee\" already exists."}
            << QStringList{"Melee", "Magic"};
        QTest::addRow("own name in other case refused")
            << QStringList{"MELEE"} << QStringList{"Page \"MELEE\" already exists."}
            << QStringList{"Melee", "Magic"};
        QTest::addRow("other page's name refused, then accepted")
            << QStringList{"magic", "Magic Missile"}
            << QStringList{"Page \"magic\" already exists."}
            << QStringList{"Magic Missile", "Magic"};
        QTest::addRow("cancel") << QStringList{} << QStringList{} << QStringList{"Melee", "Magic"};
    }

    void renameReplacesEntryInPlace()
    {
        QFETCH(QStringList, answers);
        QFETCH(QStringList, warnings);
        QFETCH(QStringList, labels);
        PageState state({"Melee", "Magic"}, 0, 0);
        clsPage* melee = state.book.currentPage();
        melee->Button(3).Label = QStringLiteral("Sword");
        state.dialog.show();
        state.select(0);
        QSignalSpy selectionChanges(&state.pageList, &QComboBox::currentIndexChanged);
        for (const QString& answer : answers)
            state.prompts.inputAnswers.enqueue(answer);

        control<QPushButton>(state.dialog, "cmdRename")->click();

        const auto& first = state.prompts.asked.first();
        QCOMPARE(first.text, QString("Enter the new name for \"Melee\":"));
        QCOMPARE(first.title, QString("Manage Pages"));
        QCOMPARE(first.defaultText, QString("Melee"));
        QCOMPARE(state.prompts.messageTexts(), warnings);
        QCOMPARE(state.book.pages().labels(), labels);
        QVERIFY(state.inStep());
        // The same page object, settings and place; the bar still shows it.
        QCOMPARE(&state.book.at(0), melee);
        QCOMPARE(state.book.currentPage(), melee);
        QCOMPARE(melee->Button(3).Label, QString("Sword"));
        QCOMPARE(state.pageList.currentIndex(), 0);
        QCOMPARE(selectionChanges.count(), 0);
        QCOMPARE(state.dialog.selectedPageIndex(), 0);
    }

    void deleteAsksAndKeepsShownPage_data()
    {
        QTest::addColumn<int>("shown");
        QTest::addColumn<int>("row");
        QTest::addColumn<PromptAnswer>("answer");
        QTest::addColumn<QStringList>("labels");
        QTest::addColumn<int>("lastPageIndex");
        QTest::addRow("no keeps the page")
            << 1 << 1 << PromptAnswer::No << QStringList{"A", "Combat", "C"} << 1;
        QTest::addRow("shown page deleted")
            << 1 << 1 << PromptAnswer::Yes << QStringList{"A", "C"} << 0;
        QTest::addRow("page before shown")
            << 2 << 1 << PromptAnswer::Yes << QStringList{"A", "C"} << 1;
        QTest::addRow("page after shown")
            << 0 << 1 << PromptAnswer::Yes << QStringList{"A", "C"} << 0;
    }

    void deleteAsksAndKeepsShownPage()
    {
        QFETCH(int, shown);
        QFETCH(int, row);
        QFETCH(PromptAnswer, answer);
        QFETCH(QStringList, labels);
        QFETCH(int, lastPageIndex);
        PageState state({"A", "Combat", "C"}, shown);
        state.dialog.show();
        state.select(row);
        QSignalSpy selectionChanges(&state.pageList, &QComboBox::currentIndexChanged);
        state.prompts.messageAnswers.enqueue(answer);

        control<QPushButton>(state.dialog, "cmdDelete")->click();

        const auto& question = state.prompts.asked.first();
        QCOMPARE(question.text, QString("Are you sure you want to delete the Combat page?"));
        QCOMPARE(question.title, QString("Manage Pages"));
        QCOMPARE(question.icon, PromptIcon::Question);
        QCOMPARE(question.buttons, PromptButtons::YesNo);
        QCOMPARE(state.book.pages().labels(), labels);
        QVERIFY(state.inStep());
        QCOMPARE(state.book.lastPageIndex(), lastPageIndex);
        QCOMPARE(selectionChanges.count(), 0);
        QCOMPARE(state.pageList.currentText(), ManagePages);
        const bool deleted = answer == PromptAnswer::Yes;
        QCOMPARE(state.dialog.selectedPageIndex(), deleted ? -1 : row);
        if (deleted)
            QCOMPARE(state.enabled(), onlyAddAndClose);
    }

    void deletingShownPageLeavesBarWithoutSelection()
    {
        // Opened from the menu: the shown page's entry is selected in the bar's list.
        PageState state({"A", "B"}, 1, 1);
        state.dialog.show();
        state.select(1);
        state.prompts.messageAnswers.enqueue(PromptAnswer::Yes);
        QSignalSpy selectionChanges(&state.pageList, &QComboBox::currentIndexChanged);

        control<QPushButton>(state.dialog, "cmdDelete")->click();

        QCOMPARE(state.pageList.currentIndex(), -1);
        QCOMPARE(state.book.currentPage(), nullptr);
        QCOMPARE(selectionChanges.count(), 0);
        QVERIFY(state.inStep());
    }

    void lastPageCannotBeDeleted()
    {
        PageState state({"Solo"});
        state.dialog.show();
        state.select(0);
        control<QPushButton>(state.dialog, "cmdDelete")->click();
        QVERIFY(state.prompts.asked.isEmpty());
        QVERIFY(!state.book.deletePage(0));
        QCOMPARE(state.book.pages().labels(), QStringList{"Solo"});
        QVERIFY(state.inStep());
    }

    void moveKeepsShownPage_data()
    {
        QTest::addColumn<int>("shown");
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("up");
        QTest::addColumn<QStringList>("labels");
        QTest::addColumn<int>("lastPageIndex");
        QTest::addRow("shown page up") << 1 << 1 << true << QStringList{"B", "A", "C"} << 0;
        QTest::addRow("shown page down") << 1 << 1 << false << QStringList{"A", "C", "B"} << 2;
        QTest::addRow("neighbour above down") << 1 << 0 << false << QStringList{"B", "A", "C"} << 0;
        QTest::addRow("neighbour below up") << 1 << 2 << true << QStringList{"A", "C", "B"} << 2;
        QTest::addRow("elsewhere") << 0 << 2 << true << QStringList{"A", "C", "B"} << 0;
    }

    void moveKeepsShownPage()
    {
        QFETCH(int, shown);
        QFETCH(int, row);
        QFETCH(bool, up);
        QFETCH(QStringList, labels);
        QFETCH(int, lastPageIndex);
        PageState state({"A", "B", "C"}, shown);
        clsPage* shownPage = state.book.currentPage();
        state.dialog.show();
        state.select(row);
        QSignalSpy selectionChanges(&state.pageList, &QComboBox::currentIndexChanged);

        (up ? control<QPushButton>(state.dialog, "cmdUp")
            : control<QPushButton>(state.dialog, "cmdDown"))
            ->click();

        QCOMPARE(state.book.pages().labels(), labels);
        QVERIFY(state.inStep());
        QCOMPARE(state.book.lastPageIndex(), lastPageIndex);
        QCOMPARE(&state.book.at(lastPageIndex), shownPage);
        const int movedTo = row + (up ? -1 : 1);
        QCOMPARE(state.dialog.selectedPageIndex(), movedTo);
        QCOMPARE(state.enabled(),
                 QList<bool>({true, true, movedTo > 0, movedTo < labels.size() - 1}));
        QCOMPARE(selectionChanges.count(), 0);
        QCOMPARE(state.pageList.currentText(), ManagePages);
    }

    void entryNamingNoPageIsReported_data()
    {
        QTest::addColumn<bool>("rename");
        QTest::addRow("rename") << true;
        QTest::addRow("delete") << false;
    }

    void entryNamingNoPageIsReported()
    {
        QFETCH(bool, rename);
        PageState state({"A", "B"});
        state.dialog.show();
        control<QListWidget>(state.dialog, "lisPageList")
            ->item(1)
            ->setText(QStringLiteral("Ghost"));
        state.select(1);
        state.prompts.inputAnswers.enqueue(QStringLiteral("New"));
        state.prompts.messageAnswers.enqueue(PromptAnswer::Yes);

        (rename ? control<QPushButton>(state.dialog, "cmdRename")
                : control<QPushButton>(state.dialog, "cmdDelete"))
            ->click();

        QCOMPARE(state.prompts.asked.size(), 1);
        const auto& error = state.prompts.asked.first();
        QCOMPARE(error.text, QString("Error: page not found!"));
        QCOMPARE(error.title, QString("Manage Pages"));
        QCOMPARE(error.icon, PromptIcon::Critical);
        QCOMPARE(error.buttons, PromptButtons::Ok);
        QCOMPARE(state.book.pages().labels(), QStringList({"A", "B"}));
        QCOMPARE(state.entries(), QStringList({"A", "B", ManagePages}));
    }

    void closingKeepsSelectionUnlessThroughFrame_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("selected");
        QTest::addRow("Close button") << "button" << 1;
        QTest::addRow("Enter") << "enter" << 2;
        QTest::addRow("Esc") << "escape" << 0;
        QTest::addRow("Close button, nothing selected") << "button" << -1;
        QTest::addRow("window frame") << "frame" << -1;
    }

    void closingKeepsSelectionUnlessThroughFrame()
    {
        QFETCH(QString, how);
        QFETCH(int, selected);
        PageState state({"A", "B", "C"});
        state.dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&state.dialog));
        state.select(how == "frame" ? 1 : selected);

        if (how == "button")
            QTest::mouseClick(control<QPushButton>(state.dialog, "cmdClose"), Qt::LeftButton);
        else if (how == "enter")
            QTest::keyClick(control<QListWidget>(state.dialog, "lisPageList"), Qt::Key_Return);
        else if (how == "escape")
            QTest::keyClick(control<QListWidget>(state.dialog, "lisPageList"), Qt::Key_Escape);
        else
            state.dialog.close();

        QVERIFY(!state.dialog.isVisible());
        QCOMPARE(state.dialog.selectedPageIndex(), selected);
        QCOMPARE(state.dialog.closedThroughFrame(), how == "frame");
    }

    void eachShowingRebuildsWithTheShownPageSelected()
    {
        PageState state({"A", "B"});
        state.dialog.show();
        state.select(1);
        control<QPushButton>(state.dialog, "cmdClose")->click();
        state.book.addPage(QStringLiteral("C"));
        state.dialog.show();
        QCOMPARE(state.listed(), QStringList({"A", "B", "C"}));
        QCOMPARE(state.dialog.selectedPageIndex(), 0);
        QCOMPARE(state.enabled(), QList<bool>({true, true, false, true}));
    }

    // Rename works straight away from the keyboard: the list has the focus and the shown page.
    void renameByKeyboardRightAfterOpening()
    {
        PageState state({"Melee", "Magic"}, 1);
        state.prompts.inputAnswers << QStringLiteral("Spells");
        state.dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&state.dialog));
        QTRY_VERIFY(control<QListWidget>(state.dialog, "lisPageList")->hasFocus());
        QTest::keyClick(control<QListWidget>(state.dialog, "lisPageList"), Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), control<QPushButton>(state.dialog, "cmdRename"));
        QTest::keyClick(control<QPushButton>(state.dialog, "cmdRename"), Qt::Key_Return);
        QCOMPARE(state.listed(), QStringList({"Melee", "Spells"}));
    }
};

QTEST_MAIN(TestEditPages)
#include "tst_frmEditPages.moc"

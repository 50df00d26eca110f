#include "ui/AccessibleEvents.h"

#include <QAccessible>
#include <QLineEdit>
#include <QListView>
#include <QStringListModel>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

namespace {

// What the filter hands on to the screen reader. (Without a screen reader, as here, Qt hands no
// report to any filter, so the reports are put to it directly.)
struct Told {
    QObject* object;
    QAccessible::Event type;
};
QList<Told> told;

int count(QObject* object, QAccessible::Event type)
{
    return static_cast<int>(std::count_if(told.cbegin(), told.cend(), [&](const Told& t) {
        return t.object == object && t.type == type;
    }));
}

void put(const QAccessibleEvent& event)
{
    if (AccessibleEvents::tells(event))
        told.append({event.object(), event.type()});
}

void tell(QObject* object, QAccessible::Event type, int child = -1)
{
    QAccessibleEvent event(object, type);
    if (child >= 0)
        event.setChild(child);
    put(event);
}

void tellSelection(QLineEdit* edit)
{
    put(QAccessibleTextSelectionEvent(edit, 0, static_cast<int>(edit->text().size())));
}

// Focus as Qt moves it, and reports it.
void focus(QWidget* widget)
{
    widget->setFocus();
    QTRY_VERIFY(widget->hasFocus());
    tell(widget, QAccessible::Focus);
}

} // namespace

// The reports a screen reader would take for the user's doing though no user did anything.
class tst_AccessibleEvents : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        window = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(window.get());
        first = new QLineEdit(QStringLiteral("d4"), window.get());
        second = new QLineEdit(QStringLiteral("12"), window.get());
        list = new QListView(window.get());
        list->setModel(new QStringListModel({QStringLiteral("d4: 3 (3)")}, list));
        layout->addWidget(first);
        layout->addWidget(second);
        layout->addWidget(list);
        window->show();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        told.clear();
    }

    void cleanup() { window.reset(); }

    // A field that takes the focus selects its text before Qt reports the focus, and the one
    // that loses it clears its selection after: neither is told; once the focus is told, the
    // user's own selecting is.
    void aFieldsSelectionIsToldOnlyOnceItsFocusIs()
    {
        focus(first);
        told.clear();
        tellSelection(second);
        QCOMPARE(count(second, QAccessible::TextSelectionChanged), 0);

        second->setFocus();
        QTRY_VERIFY(second->hasFocus());
        tellSelection(second); // selected as it takes the focus, before the focus is told
        tellSelection(first);  // cleared as it loses the focus
        QCOMPARE(told.size(), 0);
        tell(second, QAccessible::Focus);
        QCOMPARE(count(second, QAccessible::Focus), 1);
        tellSelection(second);
        QCOMPARE(count(second, QAccessible::TextSelectionChanged), 1);
    }

    void aSelectionBeforeTheFocusIsToldIsNot()
    {
        focus(second);
        tell(first, QAccessible::Focus); // the focus told last is another control's
        told.clear();
        tellSelection(second);
        QCOMPARE(count(second, QAccessible::TextSelectionChanged), 0);
    }

    // A list selects its new line as it grows; only a list with the focus reports its line as
    // the focus, so a screen reader's focus never moves into a hidden or unfocused log.
    void listsTellAFocusOnlyWhenTheyHaveIt_data()
    {
        QTest::addColumn<bool>("hidden");
        QTest::addColumn<bool>("focused");
        QTest::addColumn<int>("toldCount");
        QTest::addRow("hidden") << true << false << 0;
        QTest::addRow("shown without the focus") << false << false << 0;
        QTest::addRow("with the focus") << false << true << 1;
    }

    void listsTellAFocusOnlyWhenTheyHaveIt()
    {
        QFETCH(bool, hidden);
        QFETCH(bool, focused);
        QFETCH(int, toldCount);
        list->setHidden(hidden);
        focus(focused ? static_cast<QWidget*>(list) : first);
        told.clear();
        tell(list, QAccessible::Focus, 0);
        QCOMPARE(count(list, QAccessible::Focus), toldCount);
        // Every other report goes on as it was sent.
        tell(list, QAccessible::NameChanged);
        QCOMPARE(count(list, QAccessible::NameChanged), 1);
    }

    // A list that takes the focus is followed by its current line, so that a screen reader
    // says which line the keys act on; a line's own focus, and other controls', are followed
    // by nothing.
    void aFocusedListIsFollowedByItsCurrentLine()
    {
        focus(list);
        list->setCurrentIndex(list->model()->index(0, 0));
        const std::optional<int> child =
            AccessibleEvents::focusedItemAfter(QAccessibleEvent(list, QAccessible::Focus));
        QVERIFY(child);
        QAccessibleInterface* line = QAccessible::queryAccessibleInterface(list)->child(*child);
        QVERIFY(line);
        QCOMPARE(line->text(QAccessible::Name), QStringLiteral("d4: 3 (3)"));
        QAccessibleEvent lineFocus(list, QAccessible::Focus);
        lineFocus.setChild(*child);
        QVERIFY(!AccessibleEvents::focusedItemAfter(lineFocus));
        QVERIFY(!AccessibleEvents::focusedItemAfter(QAccessibleEvent(first, QAccessible::Focus)));
    }

private:
    std::unique_ptr<QWidget> window;
    QLineEdit* first = nullptr;
    QLineEdit* second = nullptr;
    QListView* list = nullptr;
};

QTEST_MAIN(tst_AccessibleEvents)
#include "tst_accessibleevents.moc"

#include "Controls.h"
#include "EditSetting.h"
#include "ProgramInfo.h"
#include "WindowsUnderTest.h"

#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;

// What a screen reader finds in each window: every control named and given its role, walked
// through the accessibility tree as an assistive technology walks it.
class tst_AccessibleTree : public QObject {
    Q_OBJECT

private slots:
    void init() { windows = std::make_unique<WindowsUnderTest>(); }
    void cleanup() { windows.reset(); }

    void controlNamesAndRoles_data();
    void controlNamesAndRoles();
    void everyFocusableControlHasAName_data();
    void everyFocusableControlHasAName();
    void rollButtonDescribesItsDice();
    void settingsButtonFollowsItsLabel();

private:
    struct Node {
        QAccessible::Role role;
        QString name;
        QString description;
        QAccessible::State state;
    };
    // Every interface reachable from the window, by the objectName of its widget.
    static QMap<QString, Node> walk(QWidget* window);

    std::unique_ptr<WindowsUnderTest> windows;
};

QMap<QString, tst_AccessibleTree::Node> tst_AccessibleTree::walk(QWidget* window)
{
    QMap<QString, Node> found;
    QList<QAccessibleInterface*> pending{QAccessible::queryAccessibleInterface(window)};
    while (!pending.isEmpty()) {
        QAccessibleInterface* iface = pending.takeFirst();
        if (!iface || !iface->isValid())
            continue;
        if (const QObject* object = iface->object(); object && !object->objectName().isEmpty())
            found.insert(object->objectName(),
                         Node{iface->role(), iface->text(QAccessible::Name),
                              iface->text(QAccessible::Description), iface->state()});
        for (int i = 0; i < iface->childCount(); ++i)
            pending.append(iface->child(i));
    }
    return found;
}

void tst_AccessibleTree::controlNamesAndRoles_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("name");

    const auto row = [](const char* window, const char* control, QAccessible::Role role,
                        const QString& name) {
        QTest::addRow("%s %s", window, control)
            << QString::fromLatin1(window) << QString::fromLatin1(control) << int(role) << name;
    };
    // The bar: captions name the buttons; the controls without a caption say what they are.
    row("frmDiceBar", "lblResult", QAccessible::StaticText, u"Result"_s);
    row("frmDiceBar", "lblDetails", QAccessible::StaticText, u"Details"_s);
    row("frmDiceBar", "cmbPages", QAccessible::ComboBox, u"Page"_s);
    row("frmDiceBar", "cmdDice0", QAccessible::Button, u"d4"_s);
    row("frmDiceBar", "cmdDice7", QAccessible::Button, u"d%"_s);
    row("frmDiceBar", "cmdDiceSettings0", QAccessible::Button, u"Settings for d4"_s);
    row("frmDiceBar", "cmdDiceSettings1", QAccessible::Button, u"Settings for d6"_s);
    row("frmDiceBar", "txtRollsLog", QAccessible::List, u"Rolls log"_s);

    // The dialog: each field by the caption beside it, or by its frame where it has none.
    row("frmDiceSettings", "txtLabel", QAccessible::EditableText, u"Button Label"_s);
    row("frmDiceSettings", "cmdAutoLabel", QAccessible::Button, u"Automatic"_s);
    row("frmDiceSettings", "txtNumDice", QAccessible::EditableText, u"Number of Dice:"_s);
    row("frmDiceSettings", "cmdNumDiceMinus", QAccessible::Button, u"Fewer dice"_s);
    row("frmDiceSettings", "cmdNumDicePlus", QAccessible::Button, u"More dice"_s);
    row("frmDiceSettings", "cmbDieSize", QAccessible::ComboBox, u"Die Size:"_s);
    row("frmDiceSettings", "cmbDieType", QAccessible::ComboBox, u"Die Type:"_s);
    row("frmDiceSettings", "txtDieParam", QAccessible::EditableText, u"Dice Parameters"_s);
    row("frmDiceSettings", "cmbWizard", QAccessible::ComboBox, u"Die Wizard"_s);
    row("frmDiceSettings", "cmdWizard", QAccessible::Button, u"Set die magically!"_s);
    row("frmDiceSettings", "txtDieAdder", QAccessible::EditableText, u"Add"_s);
    row("frmDiceSettings", "txtTotalAdder", QAccessible::EditableText, u"Add"_s);
    row("frmDiceSettings", "txtTotalMultiplier", QAccessible::EditableText, u"Multiply by"_s);
    row("frmDiceSettings", "optSortNone", QAccessible::RadioButton, u"None"_s);
    row("frmDiceSettings", "optSortDescending", QAccessible::RadioButton, u"Descending"_s);
    row("frmDiceSettings", "fraModifiers", QAccessible::Grouping, u"Modify Rolls"_s);
    row("frmDiceSettings", "cmdOK", QAccessible::Button, u"OK"_s);
    row("frmDiceSettings", "cmdCancel", QAccessible::Button, u"Cancel"_s);

    row("frmEditPages", "lisPageList", QAccessible::List, u"Pages"_s);
    row("frmEditPages", "cmdAdd", QAccessible::Button, u"Add"_s);
    row("frmEditPages", "cmdUp", QAccessible::Button, u"Move Up"_s);
    row("frmEditPages", "cmdDown", QAccessible::Button, u"Move Down"_s);
    row("frmEditPages", "cmdClose", QAccessible::Button, u"Close"_s);

    row("frmAbout", "imgDice", QAccessible::Graphic, u"Tavix Dice"_s);
    row("frmAbout", "lblTavixDice", QAccessible::StaticText, u"Tavix Dice"_s);
    row("frmAbout", "lblDownload", QAccessible::StaticText, u"Download the latest version at:"_s);
    row("frmAbout", "lblEmail", QAccessible::Link, ProgramInfo::AboutEmail.toString());
    row("frmAbout", "lblURL", QAccessible::Link, ProgramInfo::HomepageUrl.toString());
    row("frmAbout", "lblDownloadLink", QAccessible::Link, ProgramInfo::DownloadUrl.toString());
    row("frmAbout", "lblTavix", QAccessible::Link, ProgramInfo::GameSystemUrl.toString());
    row("frmAbout", "cmdOK", QAccessible::Button, u"OK"_s);
}

void tst_AccessibleTree::controlNamesAndRoles()
{
    QFETCH(QString, window);
    QFETCH(QString, control);
    QFETCH(int, role);
    QFETCH(QString, name);

    const QMap<QString, Node> tree = walk(windows->window(window));
    QVERIFY2(tree.contains(control), qPrintable(control + QStringLiteral(" is not in the tree")));
    QCOMPARE(tree.value(control).name, name);
    QCOMPARE(int(tree.value(control).role), role);
}

void tst_AccessibleTree::everyFocusableControlHasAName_data()
{
    QTest::addColumn<QString>("window");
    for (const QString& name : WindowsUnderTest::names())
        QTest::addRow("%s", qPrintable(name)) << name;
}

void tst_AccessibleTree::everyFocusableControlHasAName()
{
    QFETCH(QString, window);
    const QMap<QString, Node> tree = walk(windows->window(window));
    QVERIFY(tree.size() > 3);
    for (auto it = tree.cbegin(); it != tree.cend(); ++it) {
        if (it->state.focusable)
            QVERIFY2(!it->name.trimmed().isEmpty(), qPrintable(it.key() + u" has no name"_s));
    }
}

void tst_AccessibleTree::rollButtonDescribesItsDice()
{
    frmDiceBar& bar = *windows->bar;
    editCurrentSetting(bar.pages(), 3, [](clsDiceSetting& setting) {
        setting.Label = QStringLiteral("Fire & Ice");
        setting.NumDice = 3;
        setting.DieSize = 6;
        setting.TotalAdder = 2;
    });
    bar.ShowPage(*bar.pages().currentPage());

    const QMap<QString, Node> tree = walk(&bar);
    // The caption as shown, one ampersand; the dice in notation.
    QCOMPARE(tree.value(u"cmdDice2"_s).name, QStringLiteral("Fire & Ice"));
    QCOMPARE(tree.value(u"cmdDice2"_s).description, QStringLiteral("3d6+2"));
    QCOMPARE(tree.value(u"cmdDiceSettings2"_s).name, QStringLiteral("Settings for Fire & Ice"));
}

void tst_AccessibleTree::settingsButtonFollowsItsLabel()
{
    frmDiceBar& bar = *windows->bar;
    editCurrentSetting(bar.pages(), 2,
                       [](clsDiceSetting& setting) { setting.Label = QStringLiteral("Sword"); });
    bar.ShowPage(*bar.pages().currentPage());
    QCOMPARE(control<QPushButton>(bar, u"cmdDiceSettings"_s, 1)->accessibleName(),
             QStringLiteral("Settings for Sword"));
    QCOMPARE(control<QPushButton>(bar, u"cmdDiceSettings"_s, 1)->toolTip(),
             QStringLiteral("Settings for Sword"));
}

QTEST_MAIN(tst_AccessibleTree)
#include "tst_accessibletree.moc"

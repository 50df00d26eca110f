#include "Controls.h"
#include "ProgramInfo.h"
#include "WindowsUnderTest.h"

#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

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
    row("frmDiceBar", "lblResult", QAccessible::StaticText, "Result");
    row("frmDiceBar", "lblDetails", QAccessible::StaticText, "Details");
    row("frmDiceBar", "cmbPages", QAccessible::ComboBox, "Page");
    row("frmDiceBar", "cmdDice0", QAccessible::Button, "d4");
    row("frmDiceBar", "cmdDice7", QAccessible::Button, "d%");
    row("frmDiceBar", "cmdDiceSettings0", QAccessible::Button, "Settings for d4");
    row("frmDiceBar", "cmdDiceSettings1", QAccessible::Button, "Settings for d6");
    row("frmDiceBar", "txtRollsLog", QAccessible::List, "Rolls log");

    // The dialog: each field by the caption beside it, or by its frame where it has none.
    row("frmDiceSettings", "txtLabel", QAccessible::EditableText, "Button Label");
    row("frmDiceSettings", "cmdAutoLabel", QAccessible::Button, "Automatic");
    row("frmDiceSettings", "txtNumDice", QAccessible::EditableText, "Number of Dice:");
    row("frmDiceSettings", "cmdNumDiceMinus", QAccessible::Button, "Fewer dice");
    row("frmDiceSettings", "cmdNumDicePlus", QAccessible::Button, "More dice");
    row("frmDiceSettings", "cmbDieSize", QAccessible::ComboBox, "Die Size:");
    row("frmDiceSettings", "cmbDieType", QAccessible::ComboBox, "Die Type:");
    row("frmDiceSettings", "txtDieParam", QAccessible::EditableText, "Dice Parameters");
    row("frmDiceSettings", "cmbWizard", QAccessible::ComboBox, "Die Wizard");
    row("frmDiceSettings", "cmdWizard", QAccessible::Button, "Set die magically!");
    row("frmDiceSettings", "txtDieAdder", QAccessible::EditableText, "Add");
    row("frmDiceSettings", "txtTotalAdder", QAccessible::EditableText, "Add");
    row("frmDiceSettings", "txtTotalMultiplier", QAccessible::EditableText, "Multiply by");
    row("frmDiceSettings", "optSortNone", QAccessible::RadioButton, "None");
    row("frmDiceSettings", "optSortDescending", QAccessible::RadioButton, "Descending");
    row("frmDiceSettings", "fraModifiers", QAccessible::Grouping, "Modify Rolls");
    row("frmDiceSettings", "cmdOK", QAccessible::Button, "OK");
    row("frmDiceSettings", "cmdCancel", QAccessible::Button, "Cancel");

    row("frmEditPages", "lisPageList", QAccessible::List, "Pages");
    row("frmEditPages", "cmdAdd", QAccessible::Button, "Add");
    row("frmEditPages", "cmdUp", QAccessible::Button, "Move Up");
    row("frmEditPages", "cmdDown", QAccessible::Button, "Move Down");
    row("frmEditPages", "cmdClose", QAccessible::Button, "Close");

    row("frmAbout", "imgDice", QAccessible::Graphic, "Tavix Dice");
    row("frmAbout", "lblTavixDice", QAccessible::StaticText, "Tavix Dice");
    row("frmAbout", "lblDownload", QAccessible::StaticText, "Download the latest version at:");
    row("frmAbout", "lblEmail", QAccessible::Link, ProgramInfo::AboutEmail.toString());
    row("frmAbout", "lblURL", QAccessible::Link, ProgramInfo::HomepageUrl.toString());
    row("frmAbout", "lblDownloadLink", QAccessible::Link, ProgramInfo::DownloadUrl.toString());
    row("frmAbout", "lblTavix", QAccessible::Link, ProgramInfo::GameSystemUrl.toString());
    row("frmAbout", "cmdOK", QAccessible::Button, "OK");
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
            QVERIFY2(!it->name.trimmed().isEmpty(), qPrintable(it.key() + " has no name"));
    }
}

void tst_AccessibleTree::rollButtonDescribesItsDice()
{
    frmDiceBar& bar = *windows->bar;
    clsDiceSetting& setting = bar.pages().currentPage()->Button(3);
    setting.Label = QStringLiteral("Fire & Ice");
    setting.NumDice = 3;
    setting.DieSize = 6;
    setting.TotalAdder = 2;
    bar.ShowPage(*bar.pages().currentPage());

    const QMap<QString, Node> tree = walk(&bar);
    // The caption as shown, one ampersand; the dice in notation.
    QCOMPARE(tree.value("cmdDice2").name, QStringLiteral("Fire & Ice"));
    QCOMPARE(tree.value("cmdDice2").description, QStringLiteral("3d6+2"));
    QCOMPARE(tree.value("cmdDiceSettings2").name, QStringLiteral("Settings for Fire & Ice"));
}

void tst_AccessibleTree::settingsButtonFollowsItsLabel()
{
    frmDiceBar& bar = *windows->bar;
    bar.pages().currentPage()->Button(2).Label = QStringLiteral("Sword");
    bar.ShowPage(*bar.pages().currentPage());
    QCOMPARE(control<QPushButton>(bar, "cmdDiceSettings", 1)->accessibleName(),
             QStringLiteral("Settings for Sword"));
    QCOMPARE(control<QPushButton>(bar, "cmdDiceSettings", 1)->toolTip(),
             QStringLiteral("Settings for Sword"));
}

QTEST_MAIN(tst_AccessibleTree)
#include "tst_accessibletree.moc"

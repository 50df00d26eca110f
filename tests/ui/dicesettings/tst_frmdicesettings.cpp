/*
 * Drives the dice settings dialog through its widgets, found by object name, and checks what it
 * shows, what it stores and how it ends. Each test builds its own DiceSettingsFixture, so no
 * dialog state passes from one test or data row to the next. Tests of loading call Load and Store
 * directly; tests of the endings go through editModally, whose callback acts on the open dialog
 * and ends with the action that closes it. The six numeric fields are addressed by position:
 * number of dice, die size, parameter, die adder, total adder, multiplier. A slot ending in _data
 * supplies the rows for the slot of the same name without that ending.
 */
#include "DiceSettingsFixture.h"
#include "model/DieTypeCode.h"

#include <QApplication>
#include <QGroupBox>

using namespace Qt::StringLiterals;

using namespace DieTypeCode;

// The dialog's controls, its opening, loading and storing, and how it ends.
class TestFrmDiceSettings : public QObject {
    Q_OBJECT

private slots:
    // Every control by its name: the frame it sits in and its text at creation.
    void controlsAtCreation_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("frame");
        QTest::addColumn<QString>("text");
        // The values must be streamed in the order in which the columns were added. QTest stores a
        // const char* as a QString, which is why the columns are declared as QString and the rows
        // can use plain literals.
        const auto row = [](const char* name, const char* frame, const char* text) {
            // addRow takes a printf-style format, so the name goes in as an argument and not as
            // the format itself.
            QTest::addRow("%s", name) << name << frame << text;
        };
        row("fraButtonLabel", "frmDiceSettings", "Button Label");
        row("txtLabel", "fraButtonLabel", "");
        row("cmdAutoLabel", "fraButtonLabel", "Automatic");
        row("fraBasics", "frmDiceSettings", "Basics");
        row("lblNumDice", "fraBasics", "Number of Dice:");
        row("txtNumDice", "fraBasics", "1");
        row("lblDieSize", "fraBasics", "Die Size:");
        // An editable combo box reports its edit text as the current text, so a size is visible
        // here, while cmbDieType and cmbWizard start with no selection and report an empty text.
        row("cmbDieSize", "fraBasics", "20");
        row("lblDieType", "fraBasics", "Die Type:");
        row("cmbDieType", "fraBasics", "");
        row("lblDieTypeExplanation", "fraBasics", "");
        row("fraParameters", "frmDiceSettings", "Dice Parameters");
        row("lblParameterExplanation", "fraParameters", "");
        row("txtDieParam", "fraParameters", "");
        row("fraDieWizard", "frmDiceSettings", "Die Wizard");
        row("cmbWizard", "fraDieWizard", "");
        row("cmdWizard", "fraDieWizard", "Set die magically!");
        row("fraModifiers", "frmDiceSettings", "Modify Rolls");
        row("lblToIndividualDice", "fraModifiers", "To each individual die:");
        row("lblDieAdder", "fraModifiers", "Add");
        row("txtDieAdder", "fraModifiers", "0");
        row("lblToTotal", "fraModifiers", "To the total result:");
        row("lblTotalAdder", "fraModifiers", "Add");
        row("txtTotalAdder", "fraModifiers", "0");
        row("lblTotalMultiplier", "fraModifiers", "Multiply by");
        row("txtTotalMultiplier", "fraModifiers", "1");
        row("fraSortRolls", "frmDiceSettings", "Sort Rolls");
        row("optSortNone", "fraSortRolls", "None");
        row("optSortAscending", "fraSortRolls", "Ascending");
        row("optSortDescending", "fraSortRolls", "Descending");
        row("cmdOK", "frmDiceSettings", "OK");
        row("cmdCancel", "frmDiceSettings", "Cancel");
    }

    // Looks the widget up as a plain QWidget, since the rows mix several kinds, and then reads its
    // text through whichever cast succeeds.
    void controlsAtCreation()
    {
        QFETCH(QString, name);
        QFETCH(QString, frame);
        QFETCH(QString, text);
        DiceSettingsFixture f;
        auto* widget = control<QWidget>(f.dialog, name);
        // A failed QVERIFY returns from the slot, so the parent is not read through a null pointer
        // when no control has that name.
        QVERIFY(widget);
        QCOMPARE(widget->parentWidget()->objectName(), frame);
        QString actual;
        // QAbstractButton covers both push buttons and radio buttons, and QLineEdit also covers
        // FieldEdit. A widget of a kind not listed here leaves the text empty, so a new row for
        // such a kind needs its own branch before its text is really compared.
        if (auto* b = qobject_cast<QAbstractButton*>(widget))
            actual = b->text();
        else if (auto* l = qobject_cast<QLabel*>(widget))
            actual = l->text();
        else if (auto* e = qobject_cast<QLineEdit*>(widget))
            actual = e->text();
        else if (auto* c = qobject_cast<QComboBox*>(widget))
            actual = c->currentText();
        else if (auto* g = qobject_cast<QGroupBox*>(widget))
            actual = g->title();
        QCOMPARE(actual, text);
    }

    // Checks the state before any Load: window properties, which button is the default, what is
    // selected and which lists accept typing.
    void dialogAtCreation()
    {
        DiceSettingsFixture f;
        frmDiceSettings& d = f.dialog;
        QCOMPARE(d.windowTitle(), u"Dice Settings"_s);
        // 6390 x 4095 twips, grown where its captions and hints need more room.
        QVERIFY(d.width() >= 426 && d.height() >= 273);
        // Equal minimum and maximum sizes keep the user from resizing the dialog. The lower bounds
        // checked just before follow from 15 twips to a pixel: 6390 / 15 = 426 and 4095 / 15 =
        // 273.
        QCOMPARE(d.minimumSize(), d.maximumSize());
        // The hint combines the minimize and maximize bits, so the test fails if either of them is
        // set.
        QVERIFY(!(d.windowFlags() & Qt::WindowMinMaxButtonsHint));
        QVERIFY(control<QPushButton>(d, u"cmdOK"_s)->isDefault());
        // The wizard button starts disabled while no preset is selected; activation() looks at it
        // again after a preset has been chosen.
        QVERIFY(!control<QPushButton>(d, u"cmdWizard"_s)->isEnabled());
        QVERIFY(control<QRadioButton>(d, u"optSortNone"_s)->isChecked());
        QCOMPARE(control<QComboBox>(d, u"cmbDieType"_s)->currentIndex(), -1);
        QCOMPARE(control<QComboBox>(d, u"cmbWizard"_s)->currentIndex(), -1);
        QVERIFY(control<QComboBox>(d, u"cmbDieSize"_s)->isEditable());
        QVERIFY(!control<QComboBox>(d, u"cmbDieType"_s)->isEditable());
        QVERIFY(!control<QComboBox>(d, u"cmbWizard"_s)->isEditable());
        // The whole list is compared at once, so order, duplicates and extra entries all count. A
        // later test relies on these being eight entries.
        QStringList sizes;
        for (int i = 0; i < control<QComboBox>(d, u"cmbDieSize"_s)->count(); ++i)
            sizes << control<QComboBox>(d, u"cmbDieSize"_s)->itemText(i);
        QCOMPARE(sizes, QStringList({u"4"_s, u"6"_s, u"8"_s, u"10"_s, u"12"_s, u"20"_s, u"30"_s,
                                     u"100"_s}));
        QCOMPARE(control<QLineEdit>(d, u"txtLabel"_s)->maxLength(), 32767); // no limit
    }

    // Typing limits and key filters per field; the spin buttons carry names in words.
    void fieldControls_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("filter");
        QTest::addColumn<int>("limit");
        QTest::addColumn<QString>("minusName");
        QTest::addColumn<QString>("plusName");
        // The filter travels as an int, and fieldControls() casts the edit's own filter in the
        // same way before comparing.
        const auto row = [](const char* field, KeyFilter filter, int limit, const char* minus,
                            const char* plus) {
            QTest::addRow("%s", field) << field << int(filter) << limit << minus << plus;
        };
        row("txtNumDice", KeyFilter::Digits, 4, "Fewer dice", "More dice");
        // This is the edit inside the die size combo box, which has an object name of its own. The
        // trailing "Text" is not part of the names of its spin buttons.
        row("cmbDieSizeText", KeyFilter::Digits, 0, "Smaller die", "Larger die");
        row("txtDieParam", KeyFilter::Digits, 0, "Lower parameter", "Higher parameter");
        row("txtDieAdder", KeyFilter::DigitsAndSign, 4, "Less to each die", "More to each die");
        row("txtTotalAdder", KeyFilter::DigitsAndSign, 4, "Less to the total", "More to the total");
        row("txtTotalMultiplier", KeyFilter::Digits, 4, "Smaller multiplier", "Larger multiplier");
    }

    // Derives the names of the two spin buttons from the field's name, so a renamed field needs
    // its buttons renamed with it.
    void fieldControls()
    {
        QFETCH(QString, field);
        QFETCH(int, filter);
        QFETCH(int, limit);
        QFETCH(QString, minusName);
        QFETCH(QString, plusName);
        DiceSettingsFixture f;
        auto* edit = control<FieldEdit>(f.dialog, field);
        QVERIFY(edit);
        QCOMPARE(int(edit->keyFilter()), filter);
        QCOMPARE(edit->typingLimit(), limit);
        // Drops the three-letter prefix and any "Text": "txtNumDice" gives "NumDice" and so
        // "cmdNumDiceMinus", while "cmbDieSizeText" gives "DieSize" and so "cmdDieSizeMinus".
        const QString stem = field.mid(3).remove(QStringLiteral("Text"));
        auto* minus = control<QPushButton>(f.dialog, u"cmd"_s + stem + u"Minus"_s);
        auto* plus = control<QPushButton>(f.dialog, u"cmd"_s + stem + u"Plus"_s);
        QVERIFY(minus && plus);
        QCOMPARE(minus->accessibleName(), minusName);
        QCOMPARE(plus->accessibleName(), plusName);
        // An auto-default button would take over the default role from OK when it gets the focus.
        // With it off, OK keeps that role wherever the focus is.
        QVERIFY(!minus->autoDefault() && !plus->autoDefault());
    }

    // Loading fills every field in plain form; storing reads every field back.
    void loadAndStore()
    {
        DiceSettingsFixture f;
        clsDiceSetting s;
        // The six numbers set here all differ from each other, so two fields swapped in loading or
        // storing would show. The ampersand checks that the label is not altered as mnemonic text
        // would be.
        s.Label = u"Fire & Ice"_s;
        s.NumDice = 3;
        s.DieType = CountUnder;
        s.DieSize = 10;
        s.DieParam = 4;
        s.DieAdder = -2;
        s.TotalAdder = -7;
        s.TotalMultiplier = 2;
        s.SortType = 2;
        f.dialog.Load(s, u"Default Page"_s, 0);
        // Negative numbers appear with their sign, positive ones without a plus. The list follows
        // the field order used throughout.
        QCOMPARE(f.fields(), FieldTexts({u"3"_s, u"10"_s, u"4"_s, u"-2"_s, u"-7"_s, u"2"_s}));
        QCOMPARE(control<QLineEdit>(f.dialog, u"txtLabel"_s)->text(), u"Fire & Ice"_s);
        QCOMPARE(control<QComboBox>(f.dialog, u"cmbDieType"_s)->currentText(), u"Count Under"_s);
        QCOMPARE(f.selectedSort(), 2);
        QCOMPARE(f.dialog.windowTitle(),
                 u"Dice Settings for Default Page button #1 (Fire & Ice)"_s);
        QCOMPARE(f.questions(), 0);
        // Storing into a fresh setting and comparing it with the loaded one makes this a full
        // round trip: a member that Store left out would keep its default and differ.
        clsDiceSetting stored;
        f.dialog.Store(stored);
        QCOMPARE(stored, s);

        // Texts a user could type but Load would not produce: leading zeros, an explicit plus and
        // a negative zero read as 7, 20, 3 and 0. The last two are the ends of the 16-bit range
        // and must pass unchanged.
        f.setFields({u"007"_s, u"+20"_s, u"-0"_s, u"+3"_s, u"-32768"_s, u"32767"_s});
        f.dialog.Store(stored);
        QCOMPARE(stored.NumDice, 7);
        QCOMPARE(stored.DieSize, 20);
        QCOMPARE(stored.DieParam, 0);
        QCOMPARE(stored.DieAdder, 3);
        QCOMPARE(stored.TotalAdder, -32768);
        QCOMPARE(stored.TotalMultiplier, 32767);
    }

    // The button index counts from 0 and the caption from 1, so index 2 reads as "#3". The label
    // goes in as it is: an empty one leaves "()", and parentheses inside a page or label are kept.
    void caption_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("caption");
        QTest::addRow("example") << "Default Page" << 2 << "3d6"
                                 << "Dice Settings for Default Page button #3 (3d6)";
        QTest::addRow("ampersand") << "Default Page" << 0 << "Fire & Ice"
                                   << "Dice Settings for Default Page button #1 (Fire & Ice)";
        QTest::addRow("empty label") << "P" << 7 << ""
                                     << "Dice Settings for P button #8 ()";
        QTest::addRow("parentheses") << "Page (2)" << 4 << "Exalted (7)"
                                     << "Dice Settings for Page (2) button #5 (Exalted (7))";
    }

    // Loads twice and checks the caption after the second time.
    void caption()
    {
        QFETCH(QString, page);
        QFETCH(int, index);
        QFETCH(QString, label);
        QFETCH(QString, caption);
        DiceSettingsFixture f;
        // This first load has another page, index and label, so a caption that kept or extended
        // its earlier text would fail.
        f.dialog.Load(DiceSettingsFixture::Setting(Total, 1, 6, 0, u"before"_s), u"Other"_s, 6);
        f.dialog.Load(DiceSettingsFixture::Setting(Total, 1, 6, 0, label), page, index);
        QCOMPARE(f.dialog.windowTitle(), caption);
    }

    // Sort options: a forced order is overridden by the setting's own; 3 selects none.
    void sortOrderOnLoad_data()
    {
        QTest::addColumn<int>("dieType");
        QTest::addColumn<int>("sortType");
        QTest::addColumn<int>("shown");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<int>("stored");
        // In the first three rows the die type disables the sort options, yet the setting's own
        // order is still the one selected and stored.
        QTest::addRow("total highest with none") << int(TotalHighest) << 0 << 0 << false << 0;
        QTest::addRow("total lowest with descending") << int(TotalLowest) << 2 << 2 << false << 2;
        QTest::addRow("ars magica with ascending") << int(ArsMagica) << 1 << 1 << false << 1;
        QTest::addRow("total ascending") << int(Total) << 1 << 1 << true << 1;
        QTest::addRow("three selects none, stores descending")
            << int(Total) << 3 << -1 << true << 2;
        // Shown as -1 means that no option is checked. Storing in that state writes 2, so a loaded
        // -1 or 3 does not come back as it was.
        QTest::addRow("negative selects none") << int(Total) << -1 << -1 << true << 2;
    }

    // Loads a setting with the row's die type and sort order, then reads both the selected option
    // and the order that Store writes.
    void sortOrderOnLoad()
    {
        QFETCH(int, dieType);
        QFETCH(int, sortType);
        QFETCH(int, shown);
        QFETCH(bool, enabled);
        QFETCH(int, stored);
        DiceSettingsFixture f;
        clsDiceSetting s = DiceSettingsFixture::Setting(qint16(dieType), 3, 6, 1);
        s.SortType = qint16(sortType);
        f.dialog.Load(s, u"Page"_s, 0);
        QCOMPARE(f.selectedSort(), shown);
        // optSortNone stands for the group here; the other two options are not looked at.
        QCOMPARE(control<QRadioButton>(f.dialog, u"optSortNone"_s)->isEnabled(), enabled);
        clsDiceSetting out;
        f.dialog.Store(out);
        QCOMPARE(int(out.SortType), stored);
    }

    // A code that no entry carries keeps the selection as it was; with none, OK stores Total.
    void unknownDieTypeCode()
    {
        DiceSettingsFixture f;
        // 7 is a code that no entry of the die type list carries.
        clsDiceSetting unknown = DiceSettingsFixture::Setting(7, 2, 6, 0);
        f.dialog.Load(unknown, u"Page"_s, 0);
        QCOMPARE(control<QComboBox>(f.dialog, u"cmbDieType"_s)->currentIndex(), -1);
        clsDiceSetting out;
        f.dialog.Store(out);
        QCOMPARE(out.DieType, 0);
        QCOMPARE(f.dialog.GetLimit(1), 1); // Total's limits apply

        // Now the list has a selection before the unknown code arrives. Loading code 7 leaves
        // "Count Over" selected, so Store writes CountOver and not 7: the result depends on what
        // was loaded before.
        f.dialog.Load(DiceSettingsFixture::Setting(CountOver, 2, 6, 3), u"Page"_s, 1);
        f.dialog.Load(unknown, u"Page"_s, 0);
        QCOMPARE(control<QComboBox>(f.dialog, u"cmbDieType"_s)->currentText(), u"Count Over"_s);
        f.dialog.Store(out);
        QCOMPARE(out.DieType, CountOver);
    }

    // The second opening shows only the second button's values, also when its die type was
    // the one selected already and its handling does not run.
    void twoButtonsInTurn()
    {
        DiceSettingsFixture f;
        clsDiceSetting first =
            DiceSettingsFixture::Setting(TotalHighest, 4, 6, 3, u"4d6 highest 3"_s);
        // Every value that the second setting leaves at its default is moved away from it here, so
        // anything left over from the first opening becomes visible.
        first.DieAdder = 1;
        first.TotalAdder = 2;
        first.TotalMultiplier = 3;
        first.SortType = 2;
        // The second setting changes the die type from TotalHighest to Total; the third keeps
        // Total, so the selection in the list does not change on that load.
        clsDiceSetting second = DiceSettingsFixture::Setting(Total, 1, 20, 0, u"d20"_s);
        clsDiceSetting third = DiceSettingsFixture::Setting(Total, 2, 8, 5, u"2d8"_s);
        third.SortType = 1;
        f.dialog.Load(first, u"Default Page"_s, 0);
        f.dialog.Load(second, u"Default Page"_s, 5);
        QCOMPARE(f.fields(), FieldTexts({u"1"_s, u"20"_s, u"0"_s, u"0"_s, u"0"_s, u"1"_s}));
        QCOMPARE(control<QLineEdit>(f.dialog, u"txtLabel"_s)->text(), u"d20"_s);
        // Total takes no parameter, so the parameter's edit and both of its spin buttons are
        // disabled, including after a die type that had them enabled.
        QCOMPARE(f.disabledControls(),
                 QStringList({u"cmdDieParamMinus"_s, u"cmdDieParamPlus"_s, u"txtDieParam"_s}));
        QCOMPARE(f.selectedSort(), 0);
        f.dialog.Load(third, u"Default Page"_s, 6);
        // The parameter shows 5 although its field is disabled under Total: Load fills disabled
        // fields too, and the comparison with the third setting below shows that Store reads them
        // back.
        QCOMPARE(f.fields(), FieldTexts({u"2"_s, u"8"_s, u"5"_s, u"0"_s, u"0"_s, u"1"_s}));
        QCOMPARE(f.selectedSort(), 1);
        QCOMPARE(f.dialog.windowTitle(), u"Dice Settings for Default Page button #7 (2d8)"_s);
        clsDiceSetting out;
        f.dialog.Store(out);
        QCOMPARE(out, third);
        QCOMPARE(f.questions(), 0);
    }

    // Each showing: the number of dice (or, for Ars Magica, the die size) takes the focus with
    // its text selected, no preset is selected and the flag reads "0".
    void activation_data()
    {
        QTest::addColumn<int>("dieType");
        QTest::addColumn<QString>("focused");
        QTest::addRow("total") << int(Total) << "txtNumDice";
        QTest::addRow("ars magica") << int(ArsMagica) << "cmbDieSize";
    }

    // Selects a preset before the dialog is shown, so that the showing itself has something to
    // reset.
    void activation()
    {
        QFETCH(int, dieType);
        QFETCH(QString, focused);
        DiceSettingsFixture f;
        f.dialog.Load(DiceSettingsFixture::Setting(qint16(dieType), 1, 10, 1), u"Page"_s, 0);
        control<QComboBox>(f.dialog, u"cmbWizard"_s)->setCurrentIndex(3);
        QVERIFY(f.showActive());
        // The focus may arrive only once events are processed, so this retries until it does
        // instead of comparing at once.
        QTRY_COMPARE(f.dialog.focusWidget()->objectName(), focused);
        // For the die size the focus widget is the combo box, while the selection lives in its
        // inner edit. The cast gives both branches the same pointer type.
        auto* edit = focused == u"cmbDieSize"_s
                         ? control<QComboBox>(f.dialog, u"cmbDieSize"_s)->lineEdit()
                         : static_cast<QLineEdit*>(control<FieldEdit>(f.dialog, u"txtNumDice"_s));
        // With the whole text selected, the first key typed replaces the old number.
        QCOMPARE(edit->selectedText(), edit->text());
        QCOMPARE(control<QComboBox>(f.dialog, u"cmbWizard"_s)->currentIndex(), -1);
        // The button was disabled at creation but is enabled here, although the preset list is
        // back at -1: clearing the selection on showing does not disable it.
        QVERIFY(control<QPushButton>(f.dialog, u"cmdWizard"_s)->isEnabled());
        // The result reads Cancelled before the user has done anything, so only an explicit OK
        // turns it into Accepted.
        QCOMPARE(f.dialog.dialogResult(), FixedDialog::Result::Cancelled);
    }

    // The whole opening, shown modally: OK stores every field.
    void okStoresEveryField()
    {
        DiceSettingsFixture f;
        clsDiceSetting s = DiceSettingsFixture::Setting(Total, 1, 6, 0, u"d6"_s);
        bool stored = false;
        // The callback runs while the dialog is open. The setting and the stored flag are passed
        // in by reference and read after editModally has returned.
        QVERIFY(f.editModally(s, stored, [&] {
            control<QLineEdit>(f.dialog, u"txtLabel"_s)->setText(u"Fire & Ice"_s);
            // The fields are filled before the die type is chosen, so the comparison below also
            // shows that choosing CountUnder leaves the numbers already typed alone.
            f.setFields({u"3"_s, u"10"_s, u"4"_s, u"-2"_s, u"-7"_s, u"2"_s});
            f.choose(CountUnder);
            control<QRadioButton>(f.dialog, u"optSortDescending"_s)->click();
            control<QPushButton>(f.dialog, u"cmdOK"_s)->click();
        }));
        QVERIFY(stored);
        QCOMPARE(f.dialog.dialogResult(), FixedDialog::Result::Accepted);
        QVERIFY(!f.dialog.isVisible());
        clsDiceSetting expected =
            DiceSettingsFixture::Setting(CountUnder, 3, 10, 4, u"Fire & Ice"_s);
        expected.DieAdder = -2;
        expected.TotalAdder = -7;
        expected.TotalMultiplier = 2;
        expected.SortType = 2;
        QCOMPARE(s, expected);
        QCOMPARE(f.fake.prompts.asked.size(), 0);
    }

    // Cancel and Escape end with the same result; closing the window is told apart by its own
    // result and by the closedThroughFrame flag.
    void endingsThatLeaveTheSetting_data()
    {
        QTest::addColumn<QString>("ending");
        QTest::addColumn<FixedDialog::Result>("result");
        QTest::addColumn<bool>("throughFrame");
        QTest::addRow("cancel") << "cancel" << FixedDialog::Result::Cancelled << false;
        QTest::addRow("escape") << "escape" << FixedDialog::Result::Cancelled << false;
        QTest::addRow("title-bar close")
            << "close" << FixedDialog::Result::ClosedThroughFrame << true;
    }

    // Changes every kind of input first, then ends the dialog without OK and compares the setting
    // with a copy taken beforehand.
    void endingsThatLeaveTheSetting()
    {
        QFETCH(QString, ending);
        QFETCH(FixedDialog::Result, result);
        QFETCH(bool, throughFrame);
        DiceSettingsFixture f;
        clsDiceSetting s = DiceSettingsFixture::Setting(Total, 2, 6, 0, u"2d6"_s);
        const clsDiceSetting before = s;
        bool stored = false;
        QVERIFY(f.editModally(s, stored, [&] {
            control<QLineEdit>(f.dialog, u"txtLabel"_s)->setText(u"changed"_s);
            // Each number differs from the loaded one (5 for 2 dice, 8 for size 6, and so on), so
            // a store of even a single field would break the comparison.
            f.setFields({u"5"_s, u"8"_s, u"1"_s, u"1"_s, u"1"_s, u"2"_s});
            control<QRadioButton>(f.dialog, u"optSortAscending"_s)->click();
            // Escape is sent to the widget that has the focus, as a real key press would be, so it
            // has to get from there to the dialog. close() stands in for the title-bar button.
            if (ending == u"cancel"_s)
                control<QPushButton>(f.dialog, u"cmdCancel"_s)->click();
            else if (ending == u"escape"_s)
                QTest::keyClick(f.dialog.focusWidget(), Qt::Key_Escape);
            else
                f.dialog.close();
        }));
        QVERIFY(!stored);
        QCOMPARE(s, before);
        QCOMPARE(f.dialog.dialogResult(), result);
        QCOMPARE(f.dialog.closedThroughFrame(), throughFrame);
        QVERIFY(!f.dialog.isVisible());
    }

    // Enter presses OK without moving the focus: the field's own check does not run.
    void enterStoresWithoutTheLostFocusCheck_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("focused");
        QTest::addRow("number of dice") << 0 << "txtNumDice";
        QTest::addRow("die size") << 1 << "cmbDieSize";
        QTest::addRow("die adder") << 3 << "txtDieAdder";
    }

    // Puts 0 into the focused field and presses Enter there, so OK runs while the field still has
    // the focus.
    void enterStoresWithoutTheLostFocusCheck()
    {
        QFETCH(int, field);
        QFETCH(QString, focused);
        DiceSettingsFixture f;
        clsDiceSetting s = DiceSettingsFixture::Setting(Total, 2, 6, 0, u"2d6"_s);
        bool stored = false;
        QVERIFY(f.editModally(s, stored, [&] {
            auto* target = control<QWidget>(f.dialog, focused);
            target->setFocus();
            // The key must not be sent before the focus has really moved, or it would go to
            // another widget.
            QTRY_VERIFY(target->hasFocus());
            f.edit(field)->setText(u"0"_s);
            QTest::keyClick(f.dialog.focusWidget(), Qt::Key_Return);
        }));
        QVERIFY(stored);
        // Only the row's own field becomes 0. In the die adder row both numbers keep the loaded 2
        // and 6. A 0 converts to a number, so OK takes it without asking.
        QCOMPARE(s.NumDice, field == 0 ? 0 : 2);
        QCOMPARE(s.DieSize, field == 1 ? 0 : 6);
        QCOMPARE(f.fake.prompts.asked.size(), 0);
        // An editable QComboBox by default adds the typed text to its list on Enter.
        QCOMPARE(control<QComboBox>(f.dialog, u"cmbDieSize"_s)->count(),
                 8); // Enter adds no entry to the sizes
    }

    // A focused spin button steps on Enter; OK stays the default for the fields.
    void enterOnAFocusedSpinButtonSteps()
    {
        DiceSettingsFixture f;
        clsDiceSetting s = DiceSettingsFixture::Setting(Total, 2, 6, 0, u"2d6"_s);
        // Filled inside the callback, while the dialog is still open, and compared after it has
        // ended.
        int numDice = 0;
        bool stored = false;
        QVERIFY(f.editModally(s, stored, [&] {
            control<QPushButton>(f.dialog, u"cmdNumDicePlus"_s)->setFocus();
            QTRY_VERIFY(control<QPushButton>(f.dialog, u"cmdNumDicePlus"_s)->hasFocus());
            // The main Enter key and the one on the keypad have different key codes, so both are
            // tried. Each steps once, from 2 to 3 and then to 4, without closing the dialog.
            QTest::keyClick(control<QPushButton>(f.dialog, u"cmdNumDicePlus"_s), Qt::Key_Return);
            QTest::keyClick(control<QPushButton>(f.dialog, u"cmdNumDicePlus"_s), Qt::Key_Enter,
                            Qt::KeypadModifier);
            numDice = control<FieldEdit>(f.dialog, u"txtNumDice"_s)->text().toInt();
            QVERIFY(f.dialog.isVisible());
            // Back in a field, the same key presses OK, and the stepped number 4 is what gets
            // stored.
            control<FieldEdit>(f.dialog, u"txtNumDice"_s)->setFocus();
            QTRY_VERIFY(control<FieldEdit>(f.dialog, u"txtNumDice"_s)->hasFocus());
            QTest::keyClick(control<FieldEdit>(f.dialog, u"txtNumDice"_s), Qt::Key_Return);
        }));
        QCOMPARE(numDice, 4);
        QVERIFY(stored);
        QCOMPARE(s.NumDice, 4);
    }

    // A field that the die type disables cannot be put right by the user, so OK does not stop
    // at it; it is stored as the number it reads as.
    void okPassesOverADisabledFieldThatDoesNotConvert_data()
    {
        QTest::addColumn<int>("dieType");
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<FieldTexts>("stored");
        // The stored column lists all six members in field order; what differs from the texts
        // typed in the test is the outcome of the row. An emptied parameter reads as 0.
        QTest::addRow("total's parameter emptied")
            << int(Total) << 2 << "" << FieldTexts{u"2"_s, u"6"_s, u"0"_s, u"0"_s, u"0"_s, u"1"_s};
        // 99999 does not fit 16 bits and is stored as the upper limit, 32767.
        QTest::addRow("digit dice's multiplier too large")
            << int(DigitDice) << 5 << "99999"
            << FieldTexts{u"2"_s, u"6"_s, u"1"_s, u"0"_s, u"0"_s, u"32767"_s};
        // A sign without digits reads as 0.
        QTest::addRow("digit dice's total adder a lone sign")
            << int(DigitDice) << 4 << "-"
            << FieldTexts{u"2"_s, u"6"_s, u"1"_s, u"0"_s, u"0"_s, u"1"_s};
    }

    // Makes a field unconvertible, disables it by choosing another die type, and expects OK to
    // accept the dialog all the same.
    void okPassesOverADisabledFieldThatDoesNotConvert()
    {
        QFETCH(int, dieType);
        QFETCH(int, field);
        QFETCH(QString, text);
        QFETCH(FieldTexts, stored);
        DiceSettingsFixture f;
        // Starts from CountOver because the rows need a field that is enabled at first and becomes
        // disabled by the later choice of die type.
        clsDiceSetting s = DiceSettingsFixture::Setting(CountOver, 2, 6, 3, u"2d6"_s);
        bool ok = false;
        QVERIFY(f.editModally(s, ok, [&] {
            f.setFields({u"2"_s, u"6"_s, u"1"_s, u"0"_s, u"0"_s, u"1"_s});
            f.edit(field)->setText(text); // typed while the field was enabled
            f.choose(qint16(dieType));
            // Guards the premise of the test: if the die type left the field enabled, OK would be
            // expected to refuse it, as the next test shows.
            QVERIFY(!f.edit(field)->isEnabled());
            control<QPushButton>(f.dialog, u"cmdOK"_s)->click();
        }));
        QVERIFY(ok);
        QCOMPARE(f.fake.prompts.asked.size(), 0);
        QCOMPARE(int(s.DieType), dieType);
        // Gathers the members in the order of the field texts, so one comparison covers the
        // changed field and the five that must keep their values.
        const FieldTexts members{QString::number(s.NumDice),    QString::number(s.DieSize),
                                 QString::number(s.DieParam),   QString::number(s.DieAdder),
                                 QString::number(s.TotalAdder), QString::number(s.TotalMultiplier)};
        QCOMPARE(members, stored);
    }

    // OK with a field that no 16-bit member can hold names the field and its range, puts the
    // focus there and stores nothing.
    void okRefusedForAFieldThatDoesNotConvert_data()
    {
        // The rows use each of the six fields once, with a different kind of bad text: nothing, a
        // lone sign, two signs, a number too large, or -32769, one below the range. The name
        // column is the wording in the message, not the control's name.
        QTest::addColumn<int>("field"); // index into the six fields
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("focused");
        QTest::addRow("empty number of dice") << 0 << ""
                                              << "Number of Dice"
                                              << "txtNumDice";
        QTest::addRow("lone sign die size") << 1 << "-"
                                            << "Die Size"
                                            << "cmbDieSize";
        QTest::addRow("parameter too large") << 2 << "40000"
                                             << "Dice Parameters"
                                             << "txtDieParam";
        QTest::addRow("die adder lone plus") << 3 << "+"
                                             << "Add to each individual die"
                                             << "txtDieAdder";
        QTest::addRow("total adder below 16 bits") << 4 << "-32769"
                                                   << "Add to the total result"
                                                   << "txtTotalAdder";
        QTest::addRow("multiplier two signs") << 5 << "--5"
                                              << "Multiply by"
                                              << "txtTotalMultiplier";
    }

    // Presses OK on one bad field and checks the message, the focus and the selection while the
    // dialog is still open, then cancels.
    void okRefusedForAFieldThatDoesNotConvert()
    {
        QFETCH(int, field);
        QFETCH(QString, text);
        QFETCH(QString, name);
        QFETCH(QString, focused);
        DiceSettingsFixture f;
        // CountOver leaves the parameter field enabled. Under Total it would be disabled, and OK
        // would pass over it instead of refusing.
        clsDiceSetting s = DiceSettingsFixture::Setting(CountOver, 2, 6, 3, u"2d6"_s);
        const clsDiceSetting before = s;
        // A failed check inside the callback returns only from the callback. This flag is set
        // after the last of them, so the test outside can tell that they were all reached.
        bool refused = false;
        bool stored = false;
        QVERIFY(f.editModally(s, stored, [&] {
            // Setting the text from code goes around the key filter, so a sign can be put even
            // into a field that takes digits only.
            f.edit(field)->setText(text);
            // A valid change next to the bad one: the setting must stay as it was as a whole, not
            // only in the refused field.
            control<QLineEdit>(f.dialog, u"txtLabel"_s)->setText(u"changed"_s);
            control<QPushButton>(f.dialog, u"cmdOK"_s)->click();
            QVERIFY(f.dialog.isVisible());
            QCOMPARE(f.fake.prompts.asked.size(), 1);
            const auto& asked = f.fake.prompts.asked.first();
            QCOMPARE(asked.title, u"Dice Settings"_s);
            QCOMPARE(asked.buttons, PromptButtons::Ok);
            QVERIFY2(asked.text.contains(u'"' + name + u'"'), qPrintable(asked.text));
            QVERIFY2(asked.text.contains(u"-32768 to 32767"_s), qPrintable(asked.text));
            QTRY_COMPARE(f.dialog.focusWidget()->objectName(), focused);
            // For the die size the focus widget is the combo box itself, so the cast gives null
            // and its inner edit is used instead.
            auto* edit = qobject_cast<QLineEdit*>(f.dialog.focusWidget());
            if (!edit)
                edit = control<QComboBox>(f.dialog, u"cmbDieSize"_s)->lineEdit();
            // The rejected text is kept and fully selected, ready to be typed over. In the row
            // with an empty text both sides are empty.
            QCOMPARE(edit->selectedText(), text);
            // A refused OK leaves no trace in the result, so ending the dialog by Cancel
            // afterwards counts as an ordinary cancel.
            QCOMPARE(f.dialog.dialogResult(), FixedDialog::Result::Cancelled);
            refused = true;
            control<QPushButton>(f.dialog, u"cmdCancel"_s)->click();
        }));
        QVERIFY(refused);
        QVERIFY(!stored);
        QCOMPARE(s, before);
    }
};

// Supplies main() with a QApplication, which widgets need. The moc output is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestFrmDiceSettings)
#include "tst_frmdicesettings.moc"

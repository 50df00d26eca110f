#include "DiceSettingsFixture.h"
#include "model/DieTypeCode.h"

#include <QApplication>
#include <QClipboard>

using namespace DieTypeCode;

namespace {

const QString Inappropriate = QStringLiteral("This value is inappropriate for this die type.");

} // namespace

// The field controls: spin buttons, key filters, paste, focus selection and lost-focus checks.
class TestDiceSettingsFields : public QObject {
    Q_OBJECT

private slots:
    // Presses of spin buttons: texts of the six fields afterwards and the beeps.
    void spinButtons_data()
    {
        QTest::addColumn<int>("dieType");
        QTest::addColumn<FieldTexts>("start");
        QTest::addColumn<QStringList>("presses");
        QTest::addColumn<FieldTexts>("expected");
        QTest::addColumn<int>("beeps");
        const auto row = [](const char* name, qint16 type, FieldTexts start, QStringList presses,
                            FieldTexts expected, int beeps) {
            QTest::addRow("%s", name) << int(type) << start << presses << expected << beeps;
        };
        const FieldTexts plain{"1", "6", "0", "0", "0", "1"};
        row("one die, minus stops", Total, plain, {"cmdNumDiceMinus"}, plain, 1);
        row("more dice", Total, plain, {"cmdNumDicePlus", "cmdNumDicePlus"},
            {"3", "6", "0", "0", "0", "1"}, 0);
        row("dice plus stops at 9999", Total, {"9999", "6", "0", "0", "0", "1"}, {"cmdNumDicePlus"},
            {"9999", "6", "0", "0", "0", "1"}, 1);
        row("fewer dice pull the kept dice along", TotalHighest, {"3", "6", "2", "0", "0", "1"},
            {"cmdNumDiceMinus"}, {"2", "6", "1", "0", "0", "1"}, 0);
        row("refused step leaves the parameter", TotalHighest, {"2", "6", "5", "0", "0", "1"},
            {"cmdNumDiceMinus"}, {"2", "6", "5", "0", "0", "1"}, 1);
        row("smaller open-ended die", OpenEnded, {"1", "10", "4", "0", "0", "1"},
            {"cmdDieSizeMinus"}, {"1", "9", "4", "0", "0", "1"}, 0);
        row("smaller open-ended die twice", OpenEnded, {"1", "10", "4", "0", "0", "1"},
            {"cmdDieSizeMinus", "cmdDieSizeMinus"}, {"1", "8", "3", "0", "0", "1"}, 0);
        row("die size steps past the list", Total, {"1", "20", "0", "0", "0", "1"},
            {"cmdDieSizePlus"}, {"1", "21", "0", "0", "0", "1"}, 0);
        row("digit dice size stops at 10", DigitDice, {"2", "10", "0", "0", "1", "1"},
            {"cmdDieSizePlus"}, {"2", "10", "0", "0", "1", "1"}, 1);
        row("size above the limit steps down by one", DigitDice, {"2", "50", "0", "0", "1", "1"},
            {"cmdDieSizeMinus"}, {"2", "49", "0", "0", "1", "1"}, 0);
        row("size above the limit, plus shows the limit", DigitDice,
            {"2", "50", "0", "0", "1", "1"}, {"cmdDieSizePlus"}, {"2", "10", "0", "0", "1", "1"},
            1);
        row("parameter plus stops", CountOver, {"1", "6", "5", "0", "0", "1"}, {"cmdDieParamPlus"},
            {"1", "6", "5", "0", "0", "1"}, 1);
        row("parameter minus", CountOver, {"1", "6", "5", "0", "0", "1"}, {"cmdDieParamMinus"},
            {"1", "6", "4", "0", "0", "1"}, 0);
        row("empty parameter reads as 0", CountOver, {"1", "6", "", "0", "0", "1"},
            {"cmdDieParamPlus"}, {"1", "6", "1", "0", "0", "1"}, 0);
        row("die adder minus stops", CountOver, {"1", "6", "2", "-5", "0", "1"},
            {"cmdDieAdderMinus"}, {"1", "6", "2", "-5", "0", "1"}, 1);
        row("die adder below the limit", CountOver, {"1", "6", "2", "-9", "0", "1"},
            {"cmdDieAdderMinus"}, {"1", "6", "2", "-5", "0", "1"}, 1);
        row("die adder plus", Total, plain, {"cmdDieAdderPlus"}, {"1", "6", "0", "1", "0", "1"}, 0);
        row("total adder past the typing limit", Total, {"1", "6", "0", "0", "-999", "1"},
            {"cmdTotalAdderMinus"}, {"1", "6", "0", "0", "-1000", "1"}, 0);
        row("total adder plus", Total, plain, {"cmdTotalAdderPlus"}, {"1", "6", "0", "0", "1", "1"},
            0);
        row("total adder stops at the 16-bit top", Total, {"1", "6", "0", "0", "32767", "1"},
            {"cmdTotalAdderPlus"}, {"1", "6", "0", "0", "32767", "1"}, 1);
        row("total adder stops at the 16-bit bottom", Total, {"1", "6", "0", "0", "-32768", "1"},
            {"cmdTotalAdderMinus"}, {"1", "6", "0", "0", "-32768", "1"}, 1);
        row("total adder beyond 16 bits comes back", Total, {"1", "6", "0", "0", "99999", "1"},
            {"cmdTotalAdderPlus"}, {"1", "6", "0", "0", "32767", "1"}, 1);
        row("multiplier minus stops at 1", Total, plain, {"cmdTotalMultiplierMinus"}, plain, 1);
        row("multiplier of 0 minus", Total, {"1", "6", "0", "0", "0", "0"},
            {"cmdTotalMultiplierMinus"}, plain, 1);
        row("multiplier plus past the typing limit", Total, {"1", "6", "0", "0", "0", "9999"},
            {"cmdTotalMultiplierPlus"}, {"1", "6", "0", "0", "0", "10000"}, 0);
        row("multiplier stops at the 16-bit top", Total, {"1", "6", "0", "0", "0", "32767"},
            {"cmdTotalMultiplierPlus"}, {"1", "6", "0", "0", "0", "32767"}, 1);
    }

    void spinButtons()
    {
        QFETCH(int, dieType);
        QFETCH(FieldTexts, start);
        QFETCH(QStringList, presses);
        QFETCH(FieldTexts, expected);
        QFETCH(int, beeps);
        DiceSettingsFixture f;
        f.startWithDieType(qint16(dieType), start);
        for (const QString& name : presses) {
            auto* button = control<QPushButton>(f.dialog, name);
            QVERIFY(button);
            button->click();
        }
        QCOMPARE(f.fields(), expected);
        QCOMPARE(f.fake.prompts.beeps, beeps);
        QCOMPARE(f.fake.prompts.asked.size(), 0);
    }

    // Typed keys: what each field keeps and how many keys were refused with a beep.
    void keyFilters_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("start");
        QTest::addColumn<int>("caret"); // -1: the whole text selected
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("beeps");
        const auto row = [](const char* name, const char* field, const char* start, int caret,
                            const char* typed, const char* expected, int beeps) {
            QTest::addRow("%s", name) << field << start << caret << typed << expected << beeps;
        };
        row("digits", "txtNumDice", "", 0, "12", "12", 0);
        row("minus in the number of dice", "txtNumDice", "3", -1, "-", "3", 1);
        row("letters and blanks", "txtDieParam", "", 0, "a1 b2.", "12", 4);
        row("four characters at most", "txtNumDice", "", 0, "12345", "1234", 1);
        row("a selection makes room", "txtNumDice", "1234", -1, "9", "9", 0);
        row("parameter has no typing limit", "txtDieParam", "", 0, "1234567", "1234567", 0);
        row("sign replacing a selected text", "txtDieAdder", "0", -1, "-", "-", 0);
        row("sign after a digit", "txtDieAdder", "", 0, "5-", "5", 1);
        row("sign before the digits", "txtDieAdder", "5", 0, "+", "+5", 0);
        row("second sign at the start", "txtTotalAdder", "-5", 0, "-", "--5", 0);
        row("sign in the multiplier", "txtTotalMultiplier", "", 0, "-2", "2", 1);
        row("die size text", "cmbDieSizeText", "20", -1, "x12", "12", 1);
        row("label takes anything", "txtLabel", "", 0, "Fire & Ice (-1)", "Fire & Ice (-1)", 0);
    }

    void keyFilters()
    {
        QFETCH(QString, field);
        QFETCH(QString, start);
        QFETCH(int, caret);
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        QFETCH(int, beeps);
        DiceSettingsFixture f;
        QVERIFY(f.showActive());
        auto* edit = control<QLineEdit>(f.dialog, field);
        QVERIFY(edit);
        edit->setText(start);
        if (caret < 0)
            edit->selectAll();
        else
            edit->setCursorPosition(caret);
        f.forgetPrompts();
        QTest::keyClicks(edit, typed);
        QCOMPARE(edit->text(), expected);
        QCOMPARE(f.fake.prompts.beeps, beeps);
    }

    // Backspace and the editing keys pass; control keys such as the clipboard shortcuts are
    // dropped with a beep.
    void editingAndControlKeys()
    {
        DiceSettingsFixture f;
        QVERIFY(f.showActive());
        FieldEdit* edit = control<FieldEdit>(f.dialog, "txtNumDice");
        edit->setText("123");
        edit->setCursorPosition(3);
        f.forgetPrompts();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClick(edit, Qt::Key_Home);
        QTest::keyClick(edit, Qt::Key_Delete);
        QCOMPARE(edit->text(), "2");
        QCOMPARE(f.fake.prompts.beeps, 0);
        QApplication::clipboard()->setText("45");
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(edit->text(), "2");
        QCOMPARE(f.fake.prompts.beeps, 1);
    }

    // Pasted text is judged as if typed where it lands, and refused whole with a beep.
    void pasteFilteredLikeTyping_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("start");
        QTest::addColumn<int>("caret"); // -1: the whole text selected
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("beeps");
        const auto row = [](const char* name, const char* field, const char* start, int caret,
                            const char* pasted, const char* expected, int beeps) {
            QTest::addRow("%s", name) << field << start << caret << pasted << expected << beeps;
        };
        row("digits", "txtNumDice", "", 0, "123", "123", 0);
        row("digits into the middle", "txtDieParam", "19", 1, "00", "1009", 0);
        row("sign into the number of dice", "txtNumDice", "", 0, "-5", "", 1);
        row("beyond the typing limit", "txtNumDice", "12", 2, "345", "12", 1);
        row("over a selection within the limit", "txtNumDice", "12", -1, "9999", "9999", 0);
        row("signed over a selection", "txtDieAdder", "3", -1, "-5", "-5", 0);
        row("sign behind a digit", "txtDieAdder", "3", 1, "-5", "3", 1);
        row("sign at the start", "txtTotalAdder", "5", 0, "-", "-5", 0);
        row("a newline", "txtDieParam", "", 0, "5\n", "", 1);
        row("letters into the die size", "cmbDieSizeText", "", 0, "d6", "", 1);
        row("digits into the die size", "cmbDieSizeText", "", 0, "66", "66", 0);
        row("anything into the label", "txtLabel", "", 0, "3d6 + x", "3d6 + x", 0);
    }

    void pasteFilteredLikeTyping()
    {
        QFETCH(QString, field);
        QFETCH(QString, start);
        QFETCH(int, caret);
        QFETCH(QString, pasted);
        QFETCH(QString, expected);
        QFETCH(int, beeps);
        DiceSettingsFixture f;
        QVERIFY(f.showActive());
        auto* edit = control<QLineEdit>(f.dialog, field);
        QVERIFY(edit);
        edit->setText(start);
        if (caret < 0)
            edit->selectAll();
        else
            edit->setCursorPosition(caret);
        f.forgetPrompts();
        QApplication::clipboard()->setText(pasted);
        edit->paste();
        QCOMPARE(edit->text(), expected);
        QCOMPARE(f.fake.prompts.beeps, beeps);
        // A refused paste leaves the field taking keys as before.
        if (field == "txtNumDice") {
            edit->setText("");
            QTest::keyClicks(edit, "7");
            QCOMPARE(edit->text(), "7");
        }
    }

    // Leaving a field for another control of the dialog checks it against its limits.
    void lostFocusChecks_data()
    {
        QTest::addColumn<int>("dieType");
        QTest::addColumn<FieldTexts>("start");
        QTest::addColumn<QString>("left");
        QTest::addColumn<FieldTexts>("expected");
        QTest::addColumn<int>("messages");
        const auto row = [](const char* name, qint16 type, FieldTexts start, const char* left,
                            FieldTexts expected, int messages) {
            QTest::addRow("%s", name) << int(type) << start << left << expected << messages;
        };
        row("no dice", Total, {"0", "6", "0", "0"}, "txtNumDice", {"1", "6", "0", "0"}, 1);
        row("digit dice above the limit goes to the lower", DigitDice, {"50", "6", "0", "0"},
            "txtNumDice", {"2", "6", "0", "0"}, 1);
        row("within limits", Total, {"5", "6", "0", "0"}, "txtNumDice", {"5", "6", "0", "0"}, 0);
        row("number of dice re-checks the parameter silently", TotalHighest, {"5", "6", "9", "0"},
            "txtNumDice", {"5", "6", "4", "0"}, 0);
        row("die size re-checks the parameter", CountOver, {"1", "2", "9", "0"}, "cmbDieSize",
            {"1", "4", "3", "0"}, 1);
        row("die size empty", Total, {"1", "", "0", "0"}, "cmbDieSize", {"1", "2", "0", "0"}, 1);
        row("parameter above goes to the lower", CountOver, {"1", "6", "9", "0"}, "txtDieParam",
            {"1", "6", "2", "0"}, 1);
        row("parameter check leaves the others", CountOver, {"0", "6", "9", "-9"}, "txtDieParam",
            {"0", "6", "2", "-9"}, 1);
        row("die adder", CountOver, {"1", "6", "2", "-9"}, "txtDieAdder", {"1", "6", "2", "-5"}, 1);
        row("die adder lone sign within limits", Total, {"1", "6", "0", "-"}, "txtDieAdder",
            {"1", "6", "0", "-"}, 0);
    }

    void lostFocusChecks()
    {
        QFETCH(int, dieType);
        QFETCH(FieldTexts, start);
        QFETCH(QString, left);
        QFETCH(FieldTexts, expected);
        QFETCH(int, messages);
        DiceSettingsFixture f;
        f.startWithDieType(qint16(dieType));
        QVERIFY(f.showActive());
        auto* field = control<QWidget>(f.dialog, left);
        field->setFocus();
        QTRY_VERIFY(field->hasFocus());
        f.setFields(start);
        f.forgetPrompts();
        control<QPushButton>(f.dialog, "cmdCancel")->setFocus(); // any other control of the dialog
        QCOMPARE(f.fields().mid(0, 4), expected);
        QCOMPARE(f.fake.prompts.asked.size(), messages);
        for (const auto& asked : f.fake.prompts.asked) {
            QCOMPARE(asked.text, Inappropriate);
            QCOMPARE(asked.title, "Dice Settings");
            QCOMPARE(asked.icon, PromptIcon::Exclamation);
            QCOMPARE(asked.buttons, PromptButtons::Ok);
        }
    }

    // The total adder and the multiplier keep any value; hiding the dialog checks nothing.
    void noCheckWithoutAMoveInsideTheDialog()
    {
        DiceSettingsFixture f;
        f.startWithDieType(Total);
        QVERIFY(f.showActive());
        control<FieldEdit>(f.dialog, "txtTotalMultiplier")->setFocus();
        QTRY_VERIFY(control<FieldEdit>(f.dialog, "txtTotalMultiplier")->hasFocus());
        f.setFields({"0", "6", "0", "0", "-", "0"});
        control<FieldEdit>(f.dialog, "txtTotalAdder")->setFocus();
        control<FieldEdit>(f.dialog, "txtNumDice")->setFocus();
        f.forgetPrompts();
        f.dialog.hide();
        QCOMPARE(f.fields(), FieldTexts({"0", "6", "0", "0", "-", "0"}));
        QCOMPARE(f.fake.prompts.asked.size(), 0);
    }

    // Each focus selects the field's whole text.
    void focusSelectsTheWholeText()
    {
        DiceSettingsFixture f;
        QVERIFY(f.showActive());
        for (QLineEdit* edit :
             {static_cast<QLineEdit*>(control<FieldEdit>(f.dialog, "txtDieAdder")),
              control<QComboBox>(f.dialog, "cmbDieSize")->lineEdit(),
              control<QLineEdit>(f.dialog, "txtLabel")}) {
            edit->setText("-12");
            edit->deselect();
            QWidget* target =
                edit == control<QComboBox>(f.dialog, "cmbDieSize")->lineEdit()
                    ? static_cast<QWidget*>(control<QComboBox>(f.dialog, "cmbDieSize"))
                    : edit;
            target->setFocus(Qt::MouseFocusReason);
            QTRY_VERIFY(target->hasFocus());
            QCOMPARE(edit->selectedText(), "-12");
            control<QPushButton>(f.dialog, "cmdOK")->setFocus();
        }
        control<FieldEdit>(f.dialog, "txtDieParam")->setText("7");
        f.dialog.SelectField(control<FieldEdit>(f.dialog, "txtDieParam"));
        QCOMPARE(control<FieldEdit>(f.dialog, "txtDieParam")->selectedText(), "7");
    }
};

QTEST_MAIN(TestDiceSettingsFields)
#include "tst_dicesettingsfields.moc"

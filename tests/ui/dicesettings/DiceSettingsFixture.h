#pragma once

#include "Controls.h"
#include "FakePlatform.h"
#include "ModalDialog.h"
#include "model/clsDiceSetting.h"
#include "ui/dicesettings/FieldEdit.h"
#include "ui/dicesettings/frmDiceSettings.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <algorithm>

// The six number fields as texts, in the order the setting stores them:
// number of dice, die size, parameter, die adder, total adder, total multiplier.
using FieldTexts = QStringList;

// The groups of controls that a die type disables, by control name, sorted as the tests compare
// them.
namespace DisabledControls {
inline QStringList parameter()
{
    return {QStringLiteral("cmdDieParamMinus"), QStringLiteral("cmdDieParamPlus"),
            QStringLiteral("txtDieParam")};
}
inline QStringList sortOptions()
{
    return {QStringLiteral("optSortAscending"), QStringLiteral("optSortDescending"),
            QStringLiteral("optSortNone")};
}
inline QStringList totalModifiers()
{
    return {QStringLiteral("cmdTotalAdderMinus"),      QStringLiteral("cmdTotalAdderPlus"),
            QStringLiteral("cmdTotalMultiplierMinus"), QStringLiteral("cmdTotalMultiplierPlus"),
            QStringLiteral("txtTotalAdder"),           QStringLiteral("txtTotalMultiplier")};
}
// Ars Magica rolls one die whatever the number of dice, and sorts nothing.
inline QStringList arsMagica()
{
    QStringList names{QStringLiteral("cmdNumDiceMinus"), QStringLiteral("cmdNumDicePlus"),
                      QStringLiteral("txtNumDice")};
    names += sortOptions();
    names.sort();
    return names;
}
} // namespace DisabledControls

// A dice settings dialog on scripted prompts, with helpers that set it up the way a user
// would find it.
struct DiceSettingsFixture {
    FakePlatform fake;
    frmDiceSettings dialog{fake.prompts};

    static clsDiceSetting Setting(qint16 dieType, qint16 numDice, qint16 dieSize, qint16 dieParam,
                                  const QString& label = QStringLiteral("x"))
    {
        clsDiceSetting s;
        s.Label = label;
        s.DieType = dieType;
        s.NumDice = numDice;
        s.DieSize = dieSize;
        s.DieParam = dieParam;
        return s;
    }

    FieldTexts fields() const
    {
        return {control<FieldEdit>(dialog, QStringLiteral("txtNumDice"))->text(),
                control<QComboBox>(dialog, QStringLiteral("cmbDieSize"))->currentText(),
                control<FieldEdit>(dialog, QStringLiteral("txtDieParam"))->text(),
                control<FieldEdit>(dialog, QStringLiteral("txtDieAdder"))->text(),
                control<FieldEdit>(dialog, QStringLiteral("txtTotalAdder"))->text(),
                control<FieldEdit>(dialog, QStringLiteral("txtTotalMultiplier"))->text()};
    }

    QLineEdit* edit(int field) const
    {
        const QList<QLineEdit*> edits{
            control<FieldEdit>(dialog, QStringLiteral("txtNumDice")),
            control<QComboBox>(dialog, QStringLiteral("cmbDieSize"))->lineEdit(),
            control<FieldEdit>(dialog, QStringLiteral("txtDieParam")),
            control<FieldEdit>(dialog, QStringLiteral("txtDieAdder")),
            control<FieldEdit>(dialog, QStringLiteral("txtTotalAdder")),
            control<FieldEdit>(dialog, QStringLiteral("txtTotalMultiplier"))};
        return edits.at(field);
    }

    // Puts texts into the first fields as typing would leave them, without any check.
    void setFields(const FieldTexts& texts)
    {
        for (int i = 0; i < texts.size() && i < 6; ++i)
            edit(i)->setText(texts.at(i));
    }

    // Selects the die type as a user's choice does, answering a limit question with Yes, then
    // forgets what was asked so that a test sees only its own prompts.
    void startWithDieType(qint16 code, const FieldTexts& texts = {})
    {
        dialog.Load(Setting(0, 1, 6, 0), QStringLiteral("Default Page"), 0);
        fake.prompts.messageAnswers.enqueue(PromptAnswer::Yes);
        choose(code);
        fake.prompts.messageAnswers.clear();
        setFields(texts);
        forgetPrompts();
    }

    void choose(qint16 code)
    {
        control<QComboBox>(dialog, QStringLiteral("cmbDieType"))
            ->setCurrentIndex(
                control<QComboBox>(dialog, QStringLiteral("cmbDieType"))->findData(int(code)));
    }

    void forgetPrompts()
    {
        fake.prompts.asked.clear();
        fake.prompts.beeps = 0;
    }

    int selectedSort() const
    {
        if (control<QRadioButton>(dialog, QStringLiteral("optSortNone"))->isChecked())
            return 0;
        if (control<QRadioButton>(dialog, QStringLiteral("optSortAscending"))->isChecked())
            return 1;
        return control<QRadioButton>(dialog, QStringLiteral("optSortDescending"))->isChecked() ? 2
                                                                                               : -1;
    }

    QStringList disabledControls() const
    {
        QStringList names;
        static const QStringList prefixes{QStringLiteral("txt"), QStringLiteral("cmd"),
                                          QStringLiteral("cmb"), QStringLiteral("opt")};
        for (QWidget* w : dialog.findChildren<QWidget*>()) {
            const QString name = w->objectName();
            const bool control = std::any_of(prefixes.begin(), prefixes.end(),
                                             [&](const QString& p) { return name.startsWith(p); });
            if (control && name != QStringLiteral("cmdWizard") &&
                !w->isEnabledTo(w->parentWidget()))
                names << name;
        }
        names.sort();
        return names;
    }

    int questions() const
    {
        int count = 0;
        for (const auto& a : fake.prompts.asked)
            if (a.kind == QLatin1String("message") && a.buttons == PromptButtons::YesNo)
                ++count;
        return count;
    }

    bool showActive()
    {
        dialog.show();
        dialog.activateWindow();
        return QTest::qWaitForWindowActive(&dialog);
    }

    // The whole opening for the first button of the default page, with the steps run while the
    // dialog shows (see driveModal). stored tells whether the opening stored the setting.
    template <typename Steps> bool editModally(clsDiceSetting& setting, bool& stored, Steps steps)
    {
        return driveModal<frmDiceSettings>(
            [&] { stored = dialog.Edit(setting, QStringLiteral("Default Page"), 0); },
            [&](frmDiceSettings&) { steps(); });
    }
};

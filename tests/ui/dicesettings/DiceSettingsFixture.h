#pragma once

#include "FakePlatform.h"
#include "model/clsDiceSetting.h"
#include "ui/dicesettings/FieldEdit.h"
#include "ui/dicesettings/frmDiceSettings.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <algorithm>

// The six number fields as texts, in the order the setting stores them:
// number of dice, die size, parameter, die adder, total adder, total multiplier.
using FieldTexts = QStringList;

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
        return {dialog.txtNumDice->text(),    dialog.cmbDieSize->currentText(),
                dialog.txtDieParam->text(),   dialog.txtDieAdder->text(),
                dialog.txtTotalAdder->text(), dialog.txtTotalMultiplier->text()};
    }

    QLineEdit* edit(int field) const
    {
        const QList<QLineEdit*> edits{dialog.txtNumDice,    dialog.cmbDieSize->lineEdit(),
                                      dialog.txtDieParam,   dialog.txtDieAdder,
                                      dialog.txtTotalAdder, dialog.txtTotalMultiplier};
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
        dialog.cmbDieType->setCurrentIndex(dialog.cmbDieType->findData(int(code)));
    }

    void forgetPrompts()
    {
        fake.prompts.asked.clear();
        fake.prompts.beeps = 0;
    }

    int selectedSort() const
    {
        if (dialog.optSortNone->isChecked())
            return 0;
        if (dialog.optSortAscending->isChecked())
            return 1;
        return dialog.optSortDescending->isChecked() ? 2 : -1;
    }

    QStringList disabledControls() const
    {
        QStringList names;
        static const QStringList prefixes{"txt", "cmd", "cmb", "opt"};
        for (QWidget* w : dialog.findChildren<QWidget*>()) {
            const QString name = w->objectName();
            const bool control = std::any_of(prefixes.begin(), prefixes.end(),
                                             [&](const QString& p) { return name.startsWith(p); });
            if (control && name != "cmdWizard" && !w->isEnabledTo(w->parentWidget()))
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

    template <typename T> T* child(const QString& name) const { return dialog.findChild<T*>(name); }
};

// Shows the dialog modally for the setting and runs the steps while it is shown. Whatever
// the steps do, the dialog ends, so a failed check never leaves the test waiting.
template <typename Steps> bool showModally(DiceSettingsFixture& f, clsDiceSetting& s, Steps steps)
{
    bool ran = false;
    QTimer::singleShot(0, &f.dialog, [&] {
        steps();
        ran = true;
        if (f.dialog.isVisible())
            f.dialog.reject();
    });
    const bool stored = f.dialog.Edit(s, QStringLiteral("Default Page"), 0);
    if (!ran)
        qWarning("the steps did not run while the dialog was shown");
    return stored;
}

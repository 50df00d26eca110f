#include "ui/dicesettings/frmDiceSettings.h"

#include "engine/AutomaticLabel.h"
#include "engine/WizardPresets.h"
#include "model/DieTypeCode.h"
#include "model/SortOrder.h"
#include "ui/dicesettings/DiceSettingsCaption.h"
#include "ui/dicesettings/FieldEdit.h"

#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>

// Describes the fields as they stand, unconfirmed edits included; the setting is not read.
void frmDiceSettings::AutoLabel()
{
    const LabelFields fields{txtNumDice->text(),         cmbDieSize->currentText(),
                             txtDieParam->text(),        txtDieAdder->text(),
                             txtTotalMultiplier->text(), txtTotalAdder->text()};
    txtLabel->setText(AutomaticLabel(fields, selectedDieType()));
}

// The caption follows the label while it is edited. Before the first opening there is no
// button to name, and the opening writes the whole caption anyway.
void frmDiceSettings::LabelChanged()
{
    if (!captionOpening_.isEmpty())
        setWindowTitle(DiceSettingsCaption(captionOpening_, txtLabel->text()));
}

void frmDiceSettings::WizardChosen()
{
    cmdWizard->setEnabled(true);
}

void frmDiceSettings::ApplyWizard()
{
    const QList<WizardStep> steps = WizardSteps(cmbWizard->currentIndex());
    for (const WizardStep& step : steps) {
        switch (step.kind) {
        case WizardStep::Kind::SelectDieType: SelectDieType(step.dieType); break;
        case WizardStep::Kind::SelectAscending: SelectSortType(SortOrder::Ascending); break;
        case WizardStep::Kind::SetText:
            switch (step.field) {
            case WizardField::NumDice: txtNumDice->setText(step.text); break;
            case WizardField::DieSize: cmbDieSize->setEditText(step.text); break;
            case WizardField::DieParam: txtDieParam->setText(step.text); break;
            case WizardField::DieAdder: txtDieAdder->setText(step.text); break;
            case WizardField::TotalAdder: txtTotalAdder->setText(step.text); break;
            case WizardField::TotalMultiplier: txtTotalMultiplier->setText(step.text); break;
            case WizardField::Label: txtLabel->setText(step.text); break;
            }
            break;
        }
    }
}

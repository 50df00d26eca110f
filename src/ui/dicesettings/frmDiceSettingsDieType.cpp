#include "ui/dicesettings/frmDiceSettings.h"

#include "engine/DieTypeRegistry.h"
#include "engine/FieldValue.h"
#include "model/DieTypeCode.h"
#include "platform/Prompts.h"
#include "ui/dicesettings/FieldEdit.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

using namespace Qt::StringLiterals;

qint16 frmDiceSettings::selectedDieType() const
{
    const QVariant code = cmbDieType->currentData();
    return code.isValid() ? static_cast<qint16>(code.toInt()) : DieTypeCode::Total;
}

// Runs whenever a different die type becomes selected, by the user or by code.
void frmDiceSettings::DieTypeChanged()
{
    for (const DiceSettingsRow& row : rows_) {
        if (row.disabledBy)
            for (QWidget* w : std::initializer_list<QWidget*>{row.field, row.minus, row.plus})
                w->setEnabled(true);
    }
    for (QRadioButton* w : {optSortNone, optSortAscending, optSortDescending})
        w->setEnabled(true);

    const DieTypeEntry* entry = FindDieTypeEntry(selectedDieType());
    if (!entry)
        return;
    lblDieTypeExplanation->setText(QString::fromUtf8(entry->typeExplanation));
    lblParameterExplanation->setText(QString::fromUtf8(entry->parameterExplanation));
    // A screen reader reads both explanations with the list, so the user hears what the type
    // does and what its parameter means, also when the parameter field is disabled and Tab
    // passes it by; the field itself says what its value means.
    cmbDieType->setAccessibleDescription(lblDieTypeExplanation->text() + QLatin1Char(' ') +
                                         lblParameterExplanation->text());
    txtDieParam->setAccessibleDescription(lblParameterExplanation->text());
    if (entry->forcedNumDice) {
        txtNumDice->setText(QString::fromUtf8(entry->forcedNumDice));
    }
    for (const DiceSettingsRow& row : rows_) {
        if (row.disabledBy && entry->*row.disabledBy)
            for (QWidget* w : std::initializer_list<QWidget*>{row.field, row.minus, row.plus})
                w->setEnabled(false);
    }
    if (entry->disablesSort) {
        for (QWidget* w :
             std::initializer_list<QWidget*>{optSortNone, optSortAscending, optSortDescending})
            w->setEnabled(false);
    }
    if (entry->forcedSort >= 0)
        SelectSortType(entry->forcedSort);

    // One question at most per pass; the rows put the die size within its limits before the
    // parameter's limits, which depend on it, are computed.
    ResetAnswer answer = ResetAnswer::NotAsked;
    for (const DiceSettingsRow& row : rows_) {
        if (row.limit)
            EnforceLimits(answer, LimitCode::Of(*row.limit, LimitBound::Lower));
    }
}

LimitedFieldValues frmDiceSettings::limitedValues() const
{
    LimitedFieldValues values;
    for (const DiceSettingsRow& row : rows_) {
        if (row.limitedValue)
            values.*row.limitedValue = FieldValue(row.edit->text());
    }
    return values;
}

qint16 frmDiceSettings::GetLimit(qint16 limitCode) const
{
    const LimitedFieldValues values = limitedValues();
    return ::GetLimit(selectedDieType(), limitCode, values.numDice, values.dieSize);
}

bool frmDiceSettings::OutOfLimits(qint16 limitCode) const
{
    return ::OutOfLimits(selectedDieType(), limitCode, limitedValues());
}

QString frmDiceSettings::limitedFieldText(qint16 limitCode) const
{
    if (!LimitCode::IsValid(limitCode))
        return {};
    return rowOf(LimitCode::FieldOf(limitCode)).edit->text();
}

void frmDiceSettings::setLimitedFieldText(qint16 limitCode, const QString& text)
{
    if (LimitCode::IsValid(limitCode))
        rowOf(LimitCode::FieldOf(limitCode)).edit->setText(text);
}

const DiceSettingsRow& frmDiceSettings::rowOf(LimitField limit) const
{
    for (const DiceSettingsRow& row : rows_)
        if (row.limit == limit)
            return row;
    // Every limited field has a row.
    Q_UNREACHABLE();
}

void frmDiceSettings::EnforceLimits(ResetAnswer& answer, qint16 limitCode)
{
    if (!OutOfLimits(limitCode))
        return;
    if (answer == ResetAnswer::NotAsked) {
        const PromptAnswer reply = prompts_.message(
            u"One or more fields are out of limits for this die type.  Should I reset those "
            "fields to be within limits?  (If you answer No, I'll change the dice type to "
            "Total.)"_s,
            PromptIcon::Question, PromptButtons::YesNo, u"Dice Settings"_s);
        answer = reply == PromptAnswer::Yes ? ResetAnswer::Yes : ResetAnswer::No;
    }
    if (answer == ResetAnswer::No) {
        // Runs Total's handling at once, nested, unless Total is already selected.
        cmbDieType->setCurrentIndex(0);
    }
    const qint16 lower = LimitCode::LowerOf(limitCode);
    const qint16 upper = LimitCode::UpperOf(limitCode);
    if (FieldValue(limitedFieldText(limitCode)) < GetLimit(lower))
        setLimitedFieldText(limitCode, PlainForm(GetLimit(lower)));
    if (FieldValue(limitedFieldText(limitCode)) > GetLimit(upper))
        setLimitedFieldText(limitCode, PlainForm(GetLimit(upper)));
}

void frmDiceSettings::SelectDieType(qint16 dieTypeCode)
{
    const int index = cmbDieType->findData(int(dieTypeCode));
    if (index >= 0)
        cmbDieType->setCurrentIndex(index);
}

// Any value other than 0, 1 and 2 leaves every option cleared.
void frmDiceSettings::SelectSortType(int sortType)
{
    const std::array<QRadioButton*, 3> options{optSortNone, optSortAscending, optSortDescending};
    for (QRadioButton* option : options) {
        option->setAutoExclusive(false);
        option->setChecked(false);
    }
    if (sortType >= 0 && sortType < int(options.size()))
        options.at(sortType)->setChecked(true);
    for (QRadioButton* option : options)
        option->setAutoExclusive(true);
}

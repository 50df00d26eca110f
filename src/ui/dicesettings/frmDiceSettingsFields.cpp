#include "ui/dicesettings/frmDiceSettings.h"

#include "engine/FieldValue.h"
#include "platform/Prompts.h"
#include "ui/dicesettings/FieldEdit.h"
#include "ui/dicesettings/SpinStep.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>

#include <limits>

using namespace Qt::StringLiterals;

namespace {

// The total adder and the total multiplier end in 16-bit members, so their spin buttons stop
// at the ends of that range rather than produce a text that OK would have to refuse.
constexpr qint64 Int16Lowest = std::numeric_limits<qint16>::min();
constexpr qint64 Int16Highest = std::numeric_limits<qint16>::max();

} // namespace

void frmDiceSettings::connectFieldControls()
{
    const auto onClick = [this](QPushButton* button, auto handler) {
        connect(button, &QPushButton::clicked, this, handler);
    };
    onClick(cmdNumDiceMinus, [this] { SpinLimited(LimitCode::NumDiceLower); });
    onClick(cmdNumDicePlus, [this] { SpinLimited(LimitCode::NumDiceUpper); });
    onClick(cmdDieSizeMinus, [this] { SpinLimited(LimitCode::DieSizeLower); });
    onClick(cmdDieSizePlus, [this] { SpinLimited(LimitCode::DieSizeUpper); });
    onClick(cmdDieParamMinus, [this] { SpinLimited(LimitCode::DieParamLower); });
    onClick(cmdDieParamPlus, [this] { SpinLimited(LimitCode::DieParamUpper); });
    onClick(cmdDieAdderMinus, [this] { SpinLimited(LimitCode::DieAdderLower); });
    onClick(cmdDieAdderPlus, [this] { SpinLimited(LimitCode::DieAdderUpper); });
    onClick(cmdTotalAdderMinus, [this] { SpinTotalAdder(-1); });
    onClick(cmdTotalAdderPlus, [this] { SpinTotalAdder(+1); });
    onClick(cmdTotalMultiplierMinus, [this] { SpinTotalMultiplier(-1); });
    onClick(cmdTotalMultiplierPlus, [this] { SpinTotalMultiplier(+1); });
    connect(qApp, &QApplication::focusChanged, this, &frmDiceSettings::onFocusChanged);
}

// A minus button (odd limit code) or a plus button (even code) of a field with limits.
void frmDiceSettings::SpinLimited(qint16 limitCode)
{
    const qint64 value = FieldValue(limitedFieldText(limitCode));
    const qint64 stop = GetLimit(limitCode);
    const SpinResult result = limitCode % 2 == 1 ? SpinDown(value, stop) : SpinUp(value, stop);
    if (result.refused)
        prompts_.beep();
    setLimitedFieldText(limitCode, PlainForm(result.value));
    // The parameter's limits may depend on the number of dice or the die size.
    const qint16 field = LimitCode::LowerOf(limitCode);
    if (!result.refused && (field == LimitCode::NumDiceLower || field == LimitCode::DieSizeLower)) {
        ResetAnswer yes = ResetAnswer::Yes;
        EnforceLimits(yes, LimitCode::DieParamLower);
    }
}

void frmDiceSettings::SpinTotalAdder(int step)
{
    const qint64 value = FieldValue(txtTotalAdder->text());
    const SpinResult result = step < 0 ? SpinDown(value, Int16Lowest) : SpinUp(value, Int16Highest);
    if (result.refused)
        prompts_.beep();
    txtTotalAdder->setText(PlainForm(result.value));
}

void frmDiceSettings::SpinTotalMultiplier(int step)
{
    const qint64 value = FieldValue(txtTotalMultiplier->text());
    const SpinResult result = step < 0 ? SpinDown(value, 1) : SpinUp(value, Int16Highest);
    if (result.refused)
        prompts_.beep();
    txtTotalMultiplier->setText(PlainForm(result.value));
}

// A value outside the limits goes back to the lower limit, also when it lay above the upper.
void frmDiceSettings::LostFocus(qint16 lowerLimitCode)
{
    if (OutOfLimits(lowerLimitCode)) {
        prompts_.message(u"This value is inappropriate for this die type."_s,
                         PromptIcon::Exclamation, PromptButtons::Ok, u"Dice Settings"_s);
        setLimitedFieldText(lowerLimitCode, PlainForm(GetLimit(lowerLimitCode)));
    }
    if (lowerLimitCode == LimitCode::NumDiceLower || lowerLimitCode == LimitCode::DieSizeLower) {
        ResetAnswer yes = ResetAnswer::Yes;
        EnforceLimits(yes, LimitCode::DieParamLower);
    }
}

void frmDiceSettings::SelectField(QWidget* field)
{
    if (auto* combo = qobject_cast<QComboBox*>(field))
        field = combo->lineEdit();
    if (auto* edit = qobject_cast<QLineEdit*>(field))
        edit->setSelection(0, static_cast<int>(edit->text().size()));
}

// The field (text box or editable combo box) that a focus widget belongs to, or none.
QWidget* frmDiceSettings::fieldOf(QWidget* widget) const
{
    if (!widget)
        return nullptr;
    for (QWidget* field :
         std::initializer_list<QWidget*>{txtLabel, txtNumDice, cmbDieSize, txtDieParam, txtDieAdder,
                                         txtTotalAdder, txtTotalMultiplier})
        if (widget == field || field->isAncestorOf(widget))
            return field;
    return nullptr;
}

// The lost-focus checks run only when the focus moves to another control of this dialog; a
// message box, another window or the hiding of the dialog takes it away without a check.
void frmDiceSettings::onFocusChanged(QWidget* old, QWidget* now)
{
    QWidget* gained = fieldOf(now);
    QWidget* lost = fieldOf(old);
    if (lost == gained)
        return;
    if (lost && now && now->window() == this) {
        if (lost == txtNumDice)
            LostFocus(LimitCode::NumDiceLower);
        else if (lost == cmbDieSize)
            LostFocus(LimitCode::DieSizeLower);
        else if (lost == txtDieParam)
            LostFocus(LimitCode::DieParamLower);
        else if (lost == txtDieAdder)
            LostFocus(LimitCode::DieAdderLower);
    }
    if (gained)
        SelectField(gained);
}

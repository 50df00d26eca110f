#include "ui/dicebar/DiceBarAccessible.h"

#include "engine/AutomaticLabel.h"
#include "engine/NumberForms.h"
#include "model/clsDiceSetting.h"
#include "notation/DiceNotation.h"

namespace DiceBarAccessible {

QString rollButtonDescription(const clsDiceSetting& setting)
{
    QString notation = notationOf(setting);
    if (!notation.isEmpty())
        return notation;
    // Settings that notation cannot write (a negative count, say) are still described, as the
    // dialog's automatic label describes them.
    const LabelFields fields{plainForm(setting.NumDice),         plainForm(setting.DieSize),
                             plainForm(setting.DieParam),        plainForm(setting.DieAdder),
                             plainForm(setting.TotalMultiplier), plainForm(setting.TotalAdder)};
    return AutomaticLabel(fields, setting.DieType);
}

QString settingsButtonName(const clsDiceSetting& setting)
{
    return QStringLiteral("Settings for ") + setting.Label;
}

QString resultName(const QString& label, const QString& result)
{
    // Without the blank that lines numbers up on screen.
    return label + QStringLiteral(": ") + result.trimmed();
}

} // namespace DiceBarAccessible

#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

#include <optional>

// One ready-made setting of the die wizard. Every value goes into its field as this text.
struct WizardPreset {
    QString Entry;                  // its entry in the wizard's list
    std::optional<QString> NumDice; // none: the number of dice stays as the user had it
    QString DieSize;
    QString DieParam;
    QString DieAdder;
    qint16 DieType = 0;
    QString TotalAdder;
    QString TotalMultiplier;
    QString Label;
    bool SelectsAscending = false; // beyond what the die type forces
};

// The twenty presets in the order of the wizard's list.
const QList<WizardPreset>& WizardPresets();

enum class WizardField { NumDice, DieSize, DieParam, DieAdder, TotalAdder, TotalMultiplier, Label };

// One thing the dialog does while it applies a preset.
struct WizardStep {
    enum class Kind { SelectDieType, SetText, SelectAscending };
    Kind kind = Kind::SelectDieType;
    qint16 dieType = 0;  // for SelectDieType
    WizardField field{}; // for SetText
    QString text;        // for SetText
    bool operator==(const WizardStep&) const = default;
};

// The steps that apply the preset at the index, in order. The die type goes back to Total
// first, so that the preset's own type is always a change and its handling runs in full; the
// values come before that type so that its limits judge them, and the label comes last so the
// caption shows it. An index that names no preset gives only the return to Total.
QList<WizardStep> WizardSteps(int presetIndex);

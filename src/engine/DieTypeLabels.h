#pragma once

#include <QString>

struct DieTypeEntry;
struct LabelFields;

// How the automatic label names a die type. Most types put their words around the dice notation
// of the number of dice, the die and its adder ("3(d6+2)"), sometimes followed by the parameter;
// a few build the label afresh from the fields and their words.
struct LabelRule {
    enum class Param {
        None,
        Plain,         // the parameter as it stands
        UnlessStandard // "(P)", left out for the standard d20 and d% open-ended dice
    };
    Param param = Param::None;
    // When set, the label is this alone; dice is the dice notation.
    QString (*own)(const DieTypeEntry& entry, const LabelFields& fields,
                   const QString& dice) = nullptr;
};

// The label of the entry's type before the total modifiers; dice is the dice notation.
QString TypeLabel(const DieTypeEntry& entry, const LabelFields& fields, const QString& dice);

// The labels that are built afresh.
namespace DieTypeLabels {
// A game's two rolls by name: "Ars Magica quality", "Champions stunning (3 sides)".
QString gameRolls(const DieTypeEntry& entry, const LabelFields& fields, const QString& dice);
QString exalted(const DieTypeEntry& entry, const LabelFields& fields, const QString& dice);
QString wegWild(const DieTypeEntry& entry, const LabelFields& fields, const QString& dice);
QString divided(const DieTypeEntry& entry, const LabelFields& fields, const QString& dice);
} // namespace DieTypeLabels

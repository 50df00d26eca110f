#pragma once

#include <QString>

struct LabelFields;

// How the automatic label names a die type. Most types put words around the dice notation of
// the number of dice, the die and its adder ("3(d6+2)"), sometimes followed by the parameter;
// a few build the label afresh from the fields.
struct LabelRule {
    enum class Param {
        None,
        Plain,         // the parameter as it stands
        UnlessStandard // "(P)", left out for the standard d20 and d% open-ended dice
    };
    const char16_t* before = u"";
    const char16_t* after = u"";
    Param param = Param::None;
    // When set, the label is this alone; dice is the dice notation.
    QString (*own)(const LabelFields& fields, const QString& dice) = nullptr;

    // The label before the total modifiers.
    QString apply(const LabelFields& fields, const QString& dice) const;
};

// The labels that are built afresh.
namespace DieTypeLabels {
QString arsMagica(const LabelFields& fields, const QString& dice);
QString champions(const LabelFields& fields, const QString& dice);
QString exalted(const LabelFields& fields, const QString& dice);
QString wegWild(const LabelFields& fields, const QString& dice);
QString divided(const LabelFields& fields, const QString& dice);
} // namespace DieTypeLabels

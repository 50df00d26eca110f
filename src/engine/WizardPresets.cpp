/*
 * Keeps the presets as one constant table and turns a chosen row into the ordered edits that apply
 * it. The table is built on the first call and handed out by reference from then on, so an index
 * names the same row for the whole run. WizardSteps reads its row by that index and only returns a
 * list of steps; the caller has to carry them out in list order.
 */
#include "engine/WizardPresets.h"

#include "model/DieTypeCode.h"

using namespace Qt::StringLiterals;

// Each row fills the members of WizardPreset by position, so reordering those members would
// silently shift texts from one field to another. The d6-d6 row rolls two dice and adds -7: 2 to
// 12 becomes -5 to 5, the spread of one die minus another.
const QList<WizardPreset>& WizardPresets()
{
    using namespace DieTypeCode;
    // Entry, number of dice, die size, parameter, die adder, die type, total adder, multiplier,
    // label, Ascending.
    // clang-format off
    static const QList<WizardPreset> presets{
        {u"Tavix"_s, u"1"_s, u"20"_s, u"1"_s, u"0"_s, OpenEnded, u"0"_s, u"1"_s, u"Tavix"_s, false},
        {u"Tavix Stat"_s, u"5"_s, u"20"_s, u"7"_s, u"0"_s, Fudge, u"0"_s, u"1"_s, u"Tavix Stat"_s, false},
        {u"Rolemaster"_s, u"1"_s, u"100"_s, u"5"_s, u"0"_s, OpenEnded, u"0"_s, u"1"_s, u"Rolemaster"_s, false},
        {u"RM High"_s, u"1"_s, u"100"_s, u"5"_s, u"0"_s, OpenHigh, u"0"_s, u"1"_s, u"Rolemaster High"_s, false},
        {u"RM Low"_s, u"1"_s, u"100"_s, u"5"_s, u"0"_s, OpenLow, u"0"_s, u"1"_s, u"Rolemaster Low"_s, false},
        {u"GURPS"_s, u"3"_s, u"6"_s, u"1"_s, u"0"_s, Total, u"0"_s, u"1"_s, u"GURPS"_s, false},
        {u"FUDGE"_s, u"4"_s, u"6"_s, u"2"_s, u"0"_s, Fudge, u"0"_s, u"1"_s, u"FUDGE"_s, false},
        {u"In Nomine"_s, u"3"_s, u"6"_s, u"1"_s, u"0"_s, DigitDice, u"0"_s, u"1"_s, u"In Nomine"_s, false},
        {u"Toon"_s, u"2"_s, u"6"_s, u"1"_s, u"0"_s, DigitDice, u"0"_s, u"1"_s, u"Toon"_s, false},
        {u"AD&D Stats"_s, u"3"_s, u"6"_s, u"1"_s, u"0"_s, Total, u"0"_s, u"1"_s, u"AD&D Stats"_s, false},
        {u"D&D3e Stats"_s, u"4"_s, u"6"_s, u"3"_s, u"0"_s, TotalHighest, u"0"_s, u"1"_s, u"D&D3e Stats"_s, false},
        {u"Averaging d6"_s, u"1"_s, u"6"_s, u"1"_s, u"0"_s, Averaging, u"0"_s, u"1"_s, u"Averaging Die"_s, false},
        {u"Trinity/Aeon"_s, u"6"_s, u"10"_s, u"7"_s, u"0"_s, CountOver, u"0"_s, u"1"_s, u"Trinity/Aeon"_s, true},
        {u"Ars Magica stress"_s, u"1"_s, u"10"_s, u"1"_s, u"0"_s, ArsMagica, u"0"_s, u"1"_s, u"Ars Magica stress"_s, false},
        {u"Ars Magica quality"_s, u"1"_s, u"10"_s, u"0"_s, u"0"_s, ArsMagica, u"0"_s, u"1"_s, u"Ars Magica quality"_s, false},
        {u"Champions stunning"_s, u"1"_s, u"6"_s, u"1"_s, u"0"_s, Champions, u"0"_s, u"1"_s, u"Champions stunning"_s, false},
        {u"Champions killing"_s, u"1"_s, u"6"_s, u"0"_s, u"0"_s, Champions, u"0"_s, u"1"_s, u"Champions killing"_s, false},
        {u"Exalted"_s, std::nullopt, u"10"_s, u"7"_s, u"0"_s, Exalted, u"0"_s, u"1"_s, u"Exalted"_s, false},
        {u"WEG Wild Dice"_s, u"3"_s, u"6"_s, u"1"_s, u"0"_s, WegWild, u"0"_s, u"1"_s, u"WEG Wild"_s, false},
        {u"d6-d6"_s, u"2"_s, u"6"_s, u"0"_s, u"0"_s, Total, u"-7"_s, u"1"_s, u"d6-d6"_s, false},
    };
    // clang-format on
    return presets;
}

QList<WizardStep> WizardSteps(int presetIndex)
{
    using Kind = WizardStep::Kind;
    // Members a kind does not use stay at their defaults. An empty field equals NumDice, so kind
    // must be read first.
    QList<WizardStep> steps{{Kind::SelectDieType, DieTypeCode::Total, {}, {}}};
    // With twenty rows, -1 and 20 both stop here with a single step.
    if (presetIndex < 0 || presetIndex >= WizardPresets().size()) {
        return steps;
    }
    const WizardPreset& preset = WizardPresets().at(presetIndex);
    const auto setText = [&steps](WizardField field, const QString& text) {
        steps.append({Kind::SetText, 0, field, text});
    };
    // The Exalted row has no number, so its step is left out altogether; an empty text would
    // overwrite the user's entry. That row gives eight steps instead of nine.
    if (preset.NumDice) {
        setText(WizardField::NumDice, *preset.NumDice);
    }
    setText(WizardField::DieSize, preset.DieSize);
    setText(WizardField::DieParam, preset.DieParam);
    setText(WizardField::DieAdder, preset.DieAdder);
    steps.append({Kind::SelectDieType, preset.DieType, {}, {}});
    setText(WizardField::TotalAdder, preset.TotalAdder);
    setText(WizardField::TotalMultiplier, preset.TotalMultiplier);
    setText(WizardField::Label, preset.Label);
    // False adds no step rather than one that clears the choice. Trinity/Aeon sets it and so gives
    // ten steps.
    if (preset.SelectsAscending) {
        steps.append({Kind::SelectAscending, 0, {}, {}});
    }
    return steps;
}

#pragma once

#include "model/DieTypeCode.h"

#include <QList>
#include <QtGlobal>

// What each of the die wizard's twenty presets holds, in the order of its list: the one table
// of expectations that the preset table and the dialog's wizard are both checked against.
// Every preset sets the die adder to 0 and the multiplier to 1.
struct WizardExpectation {
    enum class Disables { Nothing, Parameter, SortOptions, TotalModifiers, ArsMagica };

    const char* entry;
    const char* numDice; // "-": the number of dice stays as the user had it
    const char* dieSize;
    const char* param;
    qint16 dieType;
    const char* totalAdder;
    const char* label;
    bool selectsAscending; // beyond what the die type forces
    int sortAfterwards;    // the dialog's sort order once the preset is applied over "None"
    Disables disables;     // what the preset's die type disables in the dialog
};

inline const QList<WizardExpectation>& WizardExpectations()
{
    using namespace DieTypeCode;
    using D = WizardExpectation::Disables;
    static const QList<WizardExpectation> table{
        {"Tavix", "1", "20", "1", OpenEnded, "0", "Tavix", false, 0, D::Nothing},
        {"Tavix Stat", "5", "20", "7", Fudge, "0", "Tavix Stat", false, 0, D::Nothing},
        {"Rolemaster", "1", "100", "5", OpenEnded, "0", "Rolemaster", false, 0, D::Nothing},
        {"RM High", "1", "100", "5", OpenHigh, "0", "Rolemaster High", false, 0, D::Nothing},
        {"RM Low", "1", "100", "5", OpenLow, "0", "Rolemaster Low", false, 0, D::Nothing},
        {"GURPS", "3", "6", "1", Total, "0", "GURPS", false, 0, D::Parameter},
        {"FUDGE", "4", "6", "2", Fudge, "0", "FUDGE", false, 0, D::Nothing},
        {"In Nomine", "3", "6", "1", DigitDice, "0", "In Nomine", false, 0, D::TotalModifiers},
        {"Toon", "2", "6", "1", DigitDice, "0", "Toon", false, 0, D::TotalModifiers},
        {"AD&D Stats", "3", "6", "1", Total, "0", "AD&D Stats", false, 0, D::Parameter},
        {"D&D3e Stats", "4", "6", "3", TotalHighest, "0", "D&D3e Stats", false, 2, D::SortOptions},
        {"Averaging d6", "1", "6", "1", Averaging, "0", "Averaging Die", false, 0, D::Nothing},
        {"Trinity/Aeon", "6", "10", "7", CountOver, "0", "Trinity/Aeon", true, 1, D::Nothing},
        {"Ars Magica stress", "1", "10", "1", ArsMagica, "0", "Ars Magica stress", false, 0,
         D::ArsMagica},
        {"Ars Magica quality", "1", "10", "0", ArsMagica, "0", "Ars Magica quality", false, 0,
         D::ArsMagica},
        {"Champions stunning", "1", "6", "1", Champions, "0", "Champions stunning", false, 0,
         D::Nothing},
        {"Champions killing", "1", "6", "0", Champions, "0", "Champions killing", false, 0,
         D::Nothing},
        {"Exalted", "-", "10", "7", Exalted, "0", "Exalted", false, 0, D::Nothing},
        {"WEG Wild Dice", "3", "6", "1", WegWild, "0", "WEG Wild", false, 0, D::Nothing},
        {"d6-d6", "2", "6", "0", Total, "-7", "d6-d6", false, 0, D::Parameter},
    };
    return table;
}

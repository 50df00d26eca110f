#pragma once

#include "model/clsDiceSetting.h"

#include <QtGlobal>

#include <array>

// The fields of a dice setting as files hold them: the key each is stored under and the value
// a missing key reads as. The order is the order of the store's keys and of the settings file's
// records; the store and the settings file loop over these, so a key is spelt once.
//
// The values of missing keys are the store's read defaults, a one-die d6 total labelled "1" with
// parameter 0. They differ on purpose from a new button (clsDiceSetting's own values, which
// Create gives): that one is labelled after its size and has parameter 1. Both are kept as they
// are, since a store written by hand or cut short must read as it always has.
namespace SettingFields {

// The label comes first, as text; a setting without one is labelled "1".
inline constexpr const char* LabelKey = "Label";
inline constexpr const char* LabelDefault = "1";

struct NumberField {
    const char* key;
    qint16 clsDiceSetting::*member;
    qint16 missing; // what a missing key reads as
};

inline constexpr std::array<NumberField, 8> Numbers{{
    {"NumDice", &clsDiceSetting::NumDice, 1},
    {"DieType", &clsDiceSetting::DieType, 0},
    {"DieSize", &clsDiceSetting::DieSize, 6},
    {"DieParam", &clsDiceSetting::DieParam, 0},
    {"DieAdder", &clsDiceSetting::DieAdder, 0},
    {"TotalAdder", &clsDiceSetting::TotalAdder, 0},
    {"TotalMultiplier", &clsDiceSetting::TotalMultiplier, 1},
    {"SortType", &clsDiceSetting::SortType, 0},
}};

// True when a and b agree in all eight numbers; the label plays no part.
inline bool SameNumbers(const clsDiceSetting& a, const clsDiceSetting& b)
{
    for (const NumberField& field : Numbers)
        if (a.*field.member != b.*field.member)
            return false;
    return true;
}

} // namespace SettingFields

#pragma once

#include "engine/DieTypeLabels.h"
#include "engine/DieTypeWords.h"
#include "engine/FieldRanges.h"

#include <QtGlobal>

#include <span>

class RollContext;

// Everything the program knows of one die type, in one entry: the dialog's list text and
// explanations, what choosing it does to the other fields, the limits of its fields, the
// parameter it takes when a notation leaves it out, its automatic label, the words that label and
// the notation name it by, and how it rolls.
struct DieTypeEntry {
    qint16 code = 0; // the number a setting stores in DieType (see DieTypeCode.h)
    const char* listText = "";
    const char* typeExplanation = "";
    const char* parameterExplanation = "";

    // What choosing it does to the dialog's other fields beyond enabling them all.
    bool disablesParameter = false;
    bool disablesTotalModifiers = false; // total adder and multiplier with their spin buttons
    bool disablesNumDice = false;
    bool disablesSort = false;
    const char* forcedNumDice = nullptr; // text put into the number of dice, or none
    int forcedSort = -1;                 // a SortOrder value, or -1 for untouched

    FieldRangeRules limits;
    // The parameter when a notation gives none, for a die of the given size.
    qint16 (*defaultParam)(qint16 dieSize) = nullptr;
    LabelRule label;
    DieTypeWords words;

    void (*roll)(RollContext&) = nullptr;
    // Rolls NumDice dice, so more than the storage holds is refused.
    bool rollsNumDice = true;
    // Draws a die even when NumDice is 0 or less.
    bool alwaysDraws = false;
    // Whether a roll with this parameter always yields one number, which a sum of dice groups
    // can take: not body and stun, digits run together, or a fumble or botch in the number's
    // place. nullptr: every roll does.
    bool (*yieldsOneNumber)(qint16 dieParam) = nullptr;
};

// Every die type in the order of the dialog's list.
std::span<const DieTypeEntry> DieTypeEntries();

// The entry that carries code, or nullptr.
const DieTypeEntry* FindDieTypeEntry(qint16 code);

// Whether every roll of the type with the parameter yields one number; false for a code that
// names no type.
bool YieldsOneNumber(qint16 code, qint16 dieParam);

#pragma once

#include <QString>
#include <QtGlobal>
#include <span>

// One entry of the dialog's die-type list: its text and code, the two explanations, and what
// choosing it does to the other fields beyond enabling them all.
struct DieTypeEntry {
    qint16 code = 0;
    const char* listText = "";
    const char* typeExplanation = "";
    const char* parameterExplanation = "";
    bool disablesParameter = false;
    bool disablesTotalModifiers = false; // total adder and multiplier with their spin buttons
    bool disablesNumDice = false;
    bool disablesSort = false;
    const char* forcedNumDice = nullptr; // text put into the number of dice, or none
    int forcedSort = -1;                 // 0 None, 1 Ascending, 2 Descending, -1 untouched
};

// The nineteen die types in list order.
std::span<const DieTypeEntry> DieTypeEntries();

// The entry that carries code, or nullptr.
const DieTypeEntry* FindDieTypeEntry(qint16 code);

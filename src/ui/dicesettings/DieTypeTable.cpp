/*
 * Holds the constant table behind the dialog's die-type list and answers lookups in it. Each entry
 * starts from a base builder that sets its code and texts; wrapper functions then switch on the
 * restrictions a type needs, so an unwrapped entry restricts nothing. The table is filled during
 * static initialization, so a static initializer in another translation unit that reads it may run
 * too early and find it empty.
 */
#include "ui/dicesettings/DieTypeTable.h"

#include "model/DieTypeCode.h"

#include <array>

namespace {

using namespace DieTypeCode;

// The defaults of DieTypeEntry stay in place for the rest: nothing disabled, no number of dice
// forced, the sort untouched (-1). The text pointers are stored as they are, so the texts must
// outlive the table, as string literals do.
DieTypeEntry plain(qint16 code, const char* text, const char* type, const char* parameter)
{
    DieTypeEntry entry;
    entry.code = code;
    entry.listText = text;
    entry.typeExplanation = type;
    entry.parameterExplanation = parameter;
    return entry;
}

// Takes the entry by value and returns the changed copy, which lets the wrappers nest; each sets
// different members, so their order does not matter.
DieTypeEntry withoutParameter(DieTypeEntry entry)
{
    entry.disablesParameter = true;
    return entry;
}

DieTypeEntry withoutTotalModifiers(DieTypeEntry entry)
{
    entry.disablesTotalModifiers = true;
    return entry;
}

// Expects 0, 1 or 2: with -1 the sort choice would be disabled yet keep whatever order was
// selected before.
DieTypeEntry withFixedSort(DieTypeEntry entry, int sort)
{
    entry.disablesSort = true;
    entry.forcedSort = sort;
    return entry;
}

// Disabling and forcing belong together: with the field disabled, the user could not change an old
// count such as 5 to 1.
DieTypeEntry withOneFixedDie(DieTypeEntry entry)
{
    entry.disablesNumDice = true;
    entry.forcedNumDice = "1";
    return entry;
}

const char* const keepFewParameter =
    "Specify how many dice to add to the total.  Should be less than the number of dice rolled.";
// Shared by Open-Ended, Open-High and Open-Low, so a rewording reaches all three.
const char* const rerollParameter = "How many roll values lead to a reroll?";

// The size must match the number of entries: one too many does not compile, but one too few leaves
// a last entry with code 0 and empty texts. Ars Magica nests two wrappers, giving it forcedNumDice
// "1" and forcedSort 0 with both fields disabled.
const std::array<DieTypeEntry, 19> entries{
    withoutParameter(plain(Total, "Total", "Roll the dice and add them up.",
                           "No parameters for this type of dice.")),
    withFixedSort(plain(TotalHighest, "Total Highest", "Roll the dice and add up the highest few.",
                        keepFewParameter),
                  2),
    withFixedSort(plain(TotalLowest, "Total Lowest", "Roll the dice and add up the lowest few.",
                        keepFewParameter),
                  1),
    withoutTotalModifiers(plain(
        DigitDice, "Digit Dice",
        "Count off the rolls as the digits of a number, the way 2d10 is read as a d%.",
        "Specify 0 to make each die count up from 0 (as with d%), or 1 to count up from 1 (as "
        "in Toon).")),
    plain(OpenEnded, "Open-Ended",
          "For each die, roll, and if the roll is over or under a certain value, reroll and add "
          "or subtract.",
          rerollParameter),
    plain(OpenHigh, "Open-High",
          "For each die, roll, and if the roll is over a certain value, reroll and add.",
          rerollParameter),
    plain(OpenLow, "Open-Low",
          "For each die, roll, and if the roll is under a certain value, reroll and subtract.",
          rerollParameter),
    plain(CountUnder, "Count Under", "Count how many rolls are under a certain value.",
          "Enter the number the rolls need to be under, to be counted."),
    plain(CountOver, "Count Over", "Count how many rolls are over a certain value.",
          "Enter the number the rolls need to be over, to be counted."),
    plain(TotalUnder, "Total Under", "Total all of the rolls that are under a certain value.",
          "Enter the number the rolls need to be under, to be totaled."),
    plain(TotalOver, "Total Over", "Total all of the rolls that are over a certain value.",
          "Enter the number the rolls need to be over, to be totaled."),
    plain(Averaging, "Averaging",
          "Dice that implement a bell curve by changing which numbers are on the sides.  For "
          "instance, averaging d6s are labelled 2, 3, 3, 4, 4, 5.",
          "How many extreme values should be replaced with average values?"),
    plain(Fudge, "FUDGE", "Replace sides of dice with -1, 0, and +1.",
          "Specify how many sides of each die are treated as -1 (the same number are treated as "
          "+1)."),
    withFixedSort(withOneFixedDie(plain(
                      ArsMagica, "Ars Magica",
                      "Rolls of 1 cause a reroll, doubled.  0 rolls might require botch dice.",
                      "How many botch dice to roll?  (0 for quality dice, usually 1 for stress "
                      "dice but sometimes more.)")),
                  0),
    plain(Champions, "Champions",
          "Can do stunning or killing attacks; result shows points of stun and body damage.",
          "0 for killing attacks; otherwise, number of sides treated as 0 or 2 body damage "
          "(usually 1)."),
    plain(Exalted, "Exalted",
          "Typically you use d10s with a threshold of 7 for successes in Exalted.",
          "Threshold for successes (rolls with a 1 and no successes are critical failures)."),
    plain(WegWild, "WEG Wild", "WEG's Star Wars usually uses d6s, one of which is wild.",
          "Wild die of 1 means: 0=Highlight only; 1=remove it and highest roll; "
          "2=low-open-ended."),
    plain(SeriesCount, "Series Count",
          "Keep rolling as long as the roll is under a given value, then count the rolls.",
          "Specify the value you have to roll under, to keep rolling and counting."),
    plain(Divided, "Divided", "Roll pairs of dice and divide one of them by the other.",
          "Specify the size of the denominator die (the die on the bottom of the fraction)."),
};

} // namespace

// The span views the static table without copying it. An index into it is a list position, not a
// die type code.
std::span<const DieTypeEntry> DieTypeEntries()
{
    return entries;
}

// Scans in list order, so with a duplicate code the first entry would win. The pointer leads into
// the static table: it stays valid until the program ends and must not be deleted.
const DieTypeEntry* FindDieTypeEntry(qint16 code)
{
    for (const DieTypeEntry& entry : entries)
        if (entry.code == code)
            return &entry;
    // No default entry is substituted; the caller decides what an unknown code means.
    return nullptr;
}

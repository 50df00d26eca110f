/*
 * Holds the table of die types, one entry for each, and finds an entry by its code. An entry
 * brings together the texts that explain the type, the limit rules that GetLimit applies, the
 * default parameter, the label rule and words that TypeLabel uses, and the roll function. Code
 * elsewhere looks an entry up and follows its function pointers instead of switching on the code.
 * The small functions ahead of the table fill its defaultParam and yieldsOneNumber slots, and an
 * index computed from the table at compile time serves the lookups.
 */
#include "engine/DieTypeRegistry.h"

#include "engine/RollFamilies.h"
#include "model/DieTypeCode.h"
#include "model/SortOrder.h"

#include <array>

namespace {

using namespace DieTypeCode;
using namespace FieldRanges;
namespace Label = DieTypeLabels;
// Short names for the label column of the table. An entry with an empty label rule leaves its
// parameter out of the label, so four FUDGE d6 read "FUDGE 4d6 dice" whether the parameter is 1 or
// 2.
constexpr auto Plain = LabelRule::Param::Plain;
constexpr auto UnlessStandard = LabelRule::Param::UnlessStandard;

// The parameters a notation fills in.
qint16 oneParam(qint16)
{
    // The die size plays no part here. For Ars Magica this 1 makes the default a stress roll and
    // for Champions a stunning one, since gameRolls picks its second word for parameter 1.
    return 1;
}

// Digit dice of 10 count from 0, as d% does; others from 1, as the Toon and In Nomine dice.
qint16 digitStartFor(qint16 dieSize)
{
    // A d10 gets 0 and a d6 gets 1, the two values that the parameter text of the digit dice
    // describes.
    return dieSize == 10 ? 0 : 1;
}

// The standard open-ended dice: d% rerolls on five values, every other die on one.
qint16 standardReroll(qint16 dieSize)
{
    // OpenEndedSuffix in the labels knows the same two pairs, d20 with 1 and d% with 5, and drops
    // the parameter for them. A d10 with its default of 1 still shows "(1)". If a default changes
    // here, the label code has to change with it, or a default die would start to show its
    // parameter.
    return dieSize == 100 ? 5 : 1;
}

// A third of the faces read -1 and a third +1, as on the FUDGE d6 (2) and the Tavix d20 (7).
qint16 thirdOfFaces(qint16 dieSize)
{
    // This is size / 3 rounded half up in whole numbers, the same formula as averagingParamLimit.
    // A d8 gives 19 / 6 = 3, where a plain 8 / 3 would give 2; a d10 gives 23 / 6 = 3.
    return static_cast<qint16>((2 * qint64{dieSize} + 3) / 6);
}

// The default is 7 on a die of whatever size. The exalted label calls this through the entry to
// decide whether the short form "Exalted (5)" will do, so another value here also changes which
// rolls get the short label.
qint16 exaltedThreshold(qint16)
{
    return 7;
}

// The value 0 adds no word to the wegWild label, while 1 adds "(drop)" and 2 adds "(low)".
qint16 highlightOnly(qint16)
{
    return 0;
}

// Results that are something other than one number.
bool neverOneNumber(qint16)
{
    // Digit Dice, Champions and Exalted use this, and their parameter makes no difference to the
    // answer.
    return false;
}

// A stress die rolls botch dice on a 0, and a botch stands in place of the number.
bool withoutBotchDice(qint16 botchDice)
{
    // Only the Ars Magica entry uses this. Its parameter is the number of botch dice, so a quality
    // roll with 0 counts as one number, while a stress roll with 1 or more does not, even when no
    // botch comes up.
    return botchDice <= 0;
}

// Total Highest and Total Lowest share this text along with their limit rules, pairOrMore and
// fewerThanDice. Each forces the sort order that puts its kept dice in front, descending for the
// highest and ascending for the lowest, and disables the sort choice.
constexpr const char* keepFewParameter =
    "Specify how many dice to add to the total.  Should be less than the number of dice rolled.";
// The three open types share this text, their limits and their default parameter. Their entries
// differ in code, list text, explanation, the words after the dice and the roll function.
constexpr const char* rerollParameter = "How many roll values lead to a reroll?";

// clang-format off
constexpr DieTypeEntry Entries[] = {
    {.code = Total, .listText = "Total",
     .typeExplanation = "Roll the dice and add them up.",
     .parameterExplanation = "No parameters for this type of dice.",
     .disablesParameter = true,
     .limits = {anyCount, anySize, anyParam, anyAdder}, .defaultParam = oneParam,
     .label = {}, .words = {}, .roll = rollTotal},
    {.code = TotalHighest, .listText = "Total Highest",
     .typeExplanation = "Roll the dice and add up the highest few.",
     .parameterExplanation = keepFewParameter,
     .disablesSort = true, .forcedSort = SortOrder::Descending,
     .limits = {pairOrMore, anySize, fewerThanDice, anyAdder}, .defaultParam = oneParam,
     .label = {.param = Plain}, .words = {.after = u"highest"}, .roll = rollTotalHighest},
    {.code = TotalLowest, .listText = "Total Lowest",
     .typeExplanation = "Roll the dice and add up the lowest few.",
     .parameterExplanation = keepFewParameter,
     .disablesSort = true, .forcedSort = SortOrder::Ascending,
     .limits = {pairOrMore, anySize, fewerThanDice, anyAdder}, .defaultParam = oneParam,
     .label = {.param = Plain}, .words = {.after = u"lowest"}, .roll = rollTotalLowest},
    {.code = DigitDice, .listText = "Digit Dice",
     .typeExplanation =
         "Count off the rolls as the digits of a number, the way 2d10 is read as a d%.",
     .parameterExplanation =
         "Specify 0 to make each die count up from 0 (as with d%), or 1 to count up from 1 (as "
         "in Toon).",
     .disablesTotalModifiers = true,
     .limits = {digitCount, digitSize, digitStart, digitAdder}, .defaultParam = digitStartFor,
     .label = {}, .words = {.after = u"digit dice"}, .roll = rollDigitDice,
     .yieldsOneNumber = neverOneNumber},
    {.code = OpenEnded, .listText = "Open-Ended",
     .typeExplanation =
         "For each die, roll, and if the roll is over or under a certain value, reroll and add "
         "or subtract.",
     .parameterExplanation = rerollParameter,
     .limits = {anyCount, anySize, rerollFaces, anyAdder}, .defaultParam = standardReroll,
     .label = {.param = UnlessStandard}, .words = {.after = u"open-ended"},
     .roll = rollOpenEnded},
    {.code = OpenHigh, .listText = "Open-High",
     .typeExplanation =
         "For each die, roll, and if the roll is over a certain value, reroll and add.",
     .parameterExplanation = rerollParameter,
     .limits = {anyCount, anySize, rerollFaces, anyAdder}, .defaultParam = standardReroll,
     .label = {.param = UnlessStandard}, .words = {.after = u"high-open-ended"},
     .roll = rollOpenHigh},
    {.code = OpenLow, .listText = "Open-Low",
     .typeExplanation =
         "For each die, roll, and if the roll is under a certain value, reroll and subtract.",
     .parameterExplanation = rerollParameter,
     .limits = {anyCount, anySize, rerollFaces, anyAdder}, .defaultParam = standardReroll,
     .label = {.param = UnlessStandard}, .words = {.after = u"low-open-ended"},
     .roll = rollOpenLow},
    {.code = CountUnder, .listText = "Count Under",
     .typeExplanation = "Count how many rolls are under a certain value.",
     .parameterExplanation = "Enter the number the rolls need to be under, to be counted.",
     .limits = {anyCount, fourOrMore, innerFace, countAdder}, .defaultParam = oneParam,
     .label = {.param = Plain}, .words = {.after = u"count under"}, .roll = rollCountUnder},
    {.code = CountOver, .listText = "Count Over",
     .typeExplanation = "Count how many rolls are over a certain value.",
     .parameterExplanation = "Enter the number the rolls need to be over, to be counted.",
     .limits = {anyCount, fourOrMore, innerFace, countAdder}, .defaultParam = oneParam,
     .label = {.param = Plain}, .words = {.after = u"count over"}, .roll = rollCountOver},
    {.code = TotalUnder, .listText = "Total Under",
     .typeExplanation = "Total all of the rolls that are under a certain value.",
     .parameterExplanation = "Enter the number the rolls need to be under, to be totaled.",
     .limits = {anyCount, fourOrMore, innerFace, anyAdder}, .defaultParam = oneParam,
     .label = {.param = Plain}, .words = {.after = u"total under"}, .roll = rollTotalUnder},
    {.code = TotalOver, .listText = "Total Over",
     .typeExplanation = "Total all of the rolls that are over a certain value.",
     .parameterExplanation = "Enter the number the rolls need to be over, to be totaled.",
     .limits = {anyCount, fourOrMore, innerFace, anyAdder}, .defaultParam = oneParam,
     .label = {.param = Plain}, .words = {.after = u"total over"}, .roll = rollTotalOver},
    {.code = Averaging, .listText = "Averaging",
     .typeExplanation =
         "Dice that implement a bell curve by changing which numbers are on the sides.  For "
         "instance, averaging d6s are labelled 2, 3, 3, 4, 4, 5.",
     .parameterExplanation = "How many extreme values should be replaced with average values?",
     .limits = {anyCount, averagingSize, averagingFaces, anyAdder}, .defaultParam = oneParam,
     .label = {}, .words = {.after = u"averaging dice"}, .roll = rollAveraging},
    {.code = Fudge, .listText = "FUDGE",
     .typeExplanation = "Replace sides of dice with -1, 0, and +1.",
     .parameterExplanation =
         "Specify how many sides of each die are treated as -1 (the same number are treated as "
         "+1).",
     .limits = {anyCount, fourOrMore, rerollFaces, anyAdder}, .defaultParam = thirdOfFaces,
     .label = {}, .words = {.name = u"FUDGE", .after = u"dice", .gameDieSize = 6},
     .roll = rollFudge},
    {.code = ArsMagica, .listText = "Ars Magica",
     .typeExplanation = "Rolls of 1 cause a reroll, doubled.  0 rolls might require botch dice.",
     .parameterExplanation =
         "How many botch dice to roll?  (0 for quality dice, usually 1 for stress dice but "
         "sometimes more.)",
     .disablesNumDice = true, .disablesSort = true, .forcedNumDice = "1",
     .forcedSort = SortOrder::None,
     .limits = {anyCount, anySize, botchDice, anyAdder}, .defaultParam = oneParam,
     .label = {.own = Label::gameRolls},
     .words = {.name = u"Ars Magica", .paramWords = {u"quality", u"stress", u""},
               .countWord = u"botch", .gameDieSize = 10},
     .roll = rollArsMagica, .rollsNumDice = false,
     .alwaysDraws = true, .yieldsOneNumber = withoutBotchDice},
    {.code = Champions, .listText = "Champions",
     .typeExplanation =
         "Can do stunning or killing attacks; result shows points of stun and body damage.",
     .parameterExplanation =
         "0 for killing attacks; otherwise, number of sides treated as 0 or 2 body damage "
         "(usually 1).",
     .limits = {anyCount, fourOrMore, bodySides, anyAdder}, .defaultParam = oneParam,
     .label = {.own = Label::gameRolls},
     .words = {.name = u"Champions", .paramWords = {u"killing", u"stunning", u""},
               .countWord = u"sides", .gameDieSize = 6},
     .roll = rollChampions,
     .yieldsOneNumber = neverOneNumber},
    {.code = Exalted, .listText = "Exalted",
     .typeExplanation = "Typically you use d10s with a threshold of 7 for successes in Exalted.",
     .parameterExplanation =
         "Threshold for successes (rolls with a 1 and no successes are critical failures).",
     .limits = {anyCount, anySize, innerFace, anyAdder}, .defaultParam = exaltedThreshold,
     .label = {.own = Label::exalted},
     .words = {.name = u"Exalted", .gameDieSize = 10}, .roll = rollExalted,
     .yieldsOneNumber = neverOneNumber},
    {.code = WegWild, .listText = "WEG Wild",
     .typeExplanation = "WEG's Star Wars usually uses d6s, one of which is wild.",
     .parameterExplanation =
         "Wild die of 1 means: 0=Highlight only; 1=remove it and highest roll; "
         "2=low-open-ended.",
     .limits = {anyCount, anySize, wildRule, anyAdder}, .defaultParam = highlightOnly,
     .label = {.own = Label::wegWild},
     .words = {.name = u"WEG Wild", .paramWords = {u"", u"drop", u"low"}, .gameDieSize = 6},
     .roll = rollWegWild, .alwaysDraws = true},
    {.code = SeriesCount, .listText = "Series Count",
     .typeExplanation =
         "Keep rolling as long as the roll is under a given value, then count the rolls.",
     .parameterExplanation =
         "Specify the value you have to roll under, to keep rolling and counting.",
     .limits = {anyCount, anySize, seriesFace, anyAdder}, .defaultParam = oneParam,
     .label = {.param = Plain}, .words = {.after = u"series under"}, .roll = rollSeriesCount},
    {.code = Divided, .listText = "Divided",
     .typeExplanation = "Roll pairs of dice and divide one of them by the other.",
     .parameterExplanation =
         "Specify the size of the denominator die (the die on the bottom of the fraction).",
     .limits = {anyCount, anySize, denominator, notNegative}, .defaultParam = oneParam,
     .label = {.own = Label::divided}, .words = {}, .roll = rollDivided},
};
// clang-format on

// Codes are small, so a code finds its entry by one index rather than a search; a code above
// HighestCode stops the build here.
constexpr qint16 HighestCode = 80;
// Maps each code from 0 to HighestCode to a position in Entries. The positions are stored as
// qint8, which is enough for a table of up to 128 entries.
constexpr auto EntryAt = [] {
    std::array<qint8, HighestCode + 1> at{};
    // Marks every code as unused first. Without this the slots would keep their initial 0, and a
    // code without an entry would find the first one, Total.
    at.fill(-1);
    // Two entries with the same code do not stop the build: the later one takes the slot and the
    // earlier one can no longer be found by code. A new entry therefore needs a code of its own.
    for (qsizetype i = 0; i < qsizetype(std::size(Entries)); ++i)
        at[Entries[i].code] = static_cast<qint8>(i);
    return at;
}();

} // namespace

// Gives the entries in table order, which need not be the order of their codes. The table lives as
// long as the program, so the span and pointers into it stay valid.
std::span<const DieTypeEntry> DieTypeEntries()
{
    return Entries;
}

// Gives null for a code without an entry, and each caller settles that its own way: AutomaticLabel
// leaves out the type's words, GetLimit falls back to Total, and YieldsOneNumber answers false.
const DieTypeEntry* FindDieTypeEntry(qint16 code)
{
    // The range tests must come before the array read, since a code such as -1 or 81 would index
    // outside EntryAt. A code within the range but without an entry is caught by its -1.
    if (code < 0 || code > HighestCode || EntryAt[code] < 0)
        return nullptr;
    return &Entries[EntryAt[code]];
}

// An entry that sets no yieldsOneNumber function counts as giving one number, so a new type whose
// result is something else has to set it. Total gives true for whatever parameter, Ars Magica
// gives true with 0 and false with 1, and Exalted gives false.
bool YieldsOneNumber(qint16 code, qint16 dieParam)
{
    const DieTypeEntry* entry = FindDieTypeEntry(code);
    return entry && (!entry->yieldsOneNumber || entry->yieldsOneNumber(dieParam));
}

/*
 * Puts the name of a die type around its dice notation. TypeLabel hands the whole label to the
 * entry's own function if it has one; otherwise it joins name, dice, following words and
 * parameter, leaving out what the entry lacks.
 */
#include "engine/DieTypeLabels.h"

#include "engine/AutomaticLabel.h"
#include "engine/DieTypeRegistry.h"
#include "engine/FieldValue.h"

using namespace Qt::StringLiterals;

namespace {

// The two standard open-ended dice (d20 rerolling on one value, d% on five) need no parameter.
QString OpenEndedSuffix(const LabelFields& fields)
{
    // The texts must match exactly, so "01" on a d20 is not standard and gives "(01)".
    const bool standardD20 = fields.DieParam == u"1"_s && fields.DieSize == u"20"_s;
    const bool standardD100 = fields.DieParam == u"5"_s && fields.DieSize == u"100"_s;
    if (standardD20 || standardD100) {
        return {};
    }
    return u'(' + fields.DieParam + u')';
}

} // namespace

QString TypeLabel(const DieTypeEntry& entry, const LabelFields& fields, const QString& dice)
{
    const LabelRule& rule = entry.label;
    if (rule.own != nullptr)
        return rule.own(entry, fields, dice);
    const DieTypeWords& words = entry.words;
    QString label;
    // Tests for an empty text, not a null pointer, so words left out of an entry must be empty
    // strings.
    if (*words.name)
        label += WordText(words.name) + u' ';
    label += dice;
    if (*words.after)
        label += u' ' + WordText(words.after);
    // A Count Over of 3d6 with parameter 4 reads "3d6 count over 4"; an Open-Ended d10 with 2
    // reads "d10 open-ended(2)", without a space.
    if (rule.param == LabelRule::Param::Plain)
        label += u' ' + fields.DieParam;
    else if (rule.param == LabelRule::Param::UnlessStandard)
        label += OpenEndedSuffix(fields);
    return label;
}

namespace DieTypeLabels {

QString gameRolls(const DieTypeEntry& entry, const LabelFields& fields, const QString&)
{
    const DieTypeWords& words = entry.words;
    const QString name = WordText(words.name) + u' ';
    // A text that is no number reads as 0 and takes the first word. Ars Magica with 2 gives "Ars
    // Magica stress (2 botch)".
    switch (FieldValue(fields.DieParam)) {
    case 0: return name + WordText(words.paramWords[0]);
    case 1: return name + WordText(words.paramWords[1]);
    default:
        return name + WordText(words.paramWords[1]) + u" ("_s + fields.DieParam + u' ' +
               WordText(words.countWord) + u')';
    }
}

QString exalted(const DieTypeEntry& entry, const LabelFields& fields, const QString& dice)
{
    const qint16 size = entry.words.gameDieSize;
    const QString name = WordText(entry.words.name);
    // Five d10 with threshold 7 give "Exalted (5)"; with threshold 8 they give "Exalted 5d10:8".
    if (FieldValue(fields.DieParam) == entry.defaultParam(size) &&
        FieldValue(fields.DieSize) == size) {
        return name + u" ("_s + fields.NumDice + u')';
    }
    return name + u' ' + dice + u':' + fields.DieParam;
}

QString wegWild(const DieTypeEntry& entry, const LabelFields& fields, const QString&)
{
    const DieTypeWords& words = entry.words;
    const QString name = WordText(words.name);
    // Five d6 give "WEG Wild (5)", five d8 "WEG Wild 5d8".
    QString label = FieldValue(fields.DieSize) == words.gameDieSize
                        ? name + u" ("_s + fields.NumDice + u')'
                        : name + u' ' + fields.NumDice + u'd' + fields.DieSize;
    if (fields.DieParam == u"1"_s) {
        label += u" ("_s + WordText(words.paramWords[1]) + u')';
    } else if (fields.DieParam == u"2"_s) {
        label += u" ("_s + WordText(words.paramWords[2]) + u')';
    }
    return label;
}

QString divided(const DieTypeEntry&, const LabelFields& fields, const QString&)
{
    const QString fraction = u'd' + fields.DieSize + u"/d"_s + fields.DieParam;
    // Three d20 over d6 give "3(d20/d6)"; a single pair needs no brackets.
    return fields.NumDice == u"1"_s ? fraction : fields.NumDice + u'(' + fraction + u')';
}

} // namespace DieTypeLabels

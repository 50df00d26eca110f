/*
 * Builds the label text for a dice setting from the texts of its fields and its die type.
 * AutomaticLabel has the dice notation made first and hands it to WithDieType, which puts words
 * around it or builds another label straight from the fields. The total multiplier and adder go on
 * last, whatever the type. Field texts are pasted in as they stand; FieldValue is called only
 * where a number decides the wording.
 */
#include "ui/dicesettings/AutomaticLabel.h"

#include "model/DieTypeCode.h"
#include "ui/dicesettings/FieldValue.h"

using namespace Qt::StringLiterals;

namespace {

// "d6", "(d6+2)", "3(d%-1)": the die, its adder and the number of dice.
QString DiceNotation(const LabelFields& fields)
{
    QString label = fields.DieSize == u"100"_s ? u"d%"_s : u'd' + fields.DieSize;
    if (fields.DieAdder != u"0"_s) {
        // A negative adder brings the minus sign in its own text, so only the others are given a
        // plus.
        const QString sign = FieldValue(fields.DieAdder) >= 0 ? u"+"_s : QString();
        label = u'(' + label + sign + fields.DieAdder + u')';
    }
    // Put in front last, so the count stands outside the brackets: 3 dice of size 8 with adder 2
    // give "3(d8+2)", and a single die shows no count.
    if (fields.NumDice != u"1"_s) {
        label = fields.NumDice + label;
    }
    return label;
}

// The two standard open-ended dice (d20 rerolling on one value, d% on five) need no parameter.
QString OpenEndedSuffix(const LabelFields& fields)
{
    // Both fields must match together: parameter 5 on a d20 is still written out, as "(5)".
    const bool standardD20 = fields.DieParam == u"1"_s && fields.DieSize == u"20"_s;
    const bool standardD100 = fields.DieParam == u"5"_s && fields.DieSize == u"100"_s;
    if (standardD20 || standardD100) {
        return {};
    }
    return u'(' + fields.DieParam + u')';
}

QString ArsMagica(const LabelFields& fields)
{
    // Only the parameter matters here. Any value but 0 and 1 is quoted in the label, so 2 gives
    // "Ars Magica stress (2 botch)".
    switch (FieldValue(fields.DieParam)) {
    case 0: return u"Ars Magica quality"_s;
    case 1: return u"Ars Magica stress"_s;
    default: return u"Ars Magica stress ("_s + fields.DieParam + u" botch)"_s;
    }
}

QString Champions(const LabelFields& fields)
{
    // Parameter 3 gives "Champions stunning (3 sides)"; 0 and 1 have wordings of their own without
    // a number.
    switch (FieldValue(fields.DieParam)) {
    case 0: return u"Champions killing"_s;
    case 1: return u"Champions stunning"_s;
    default: return u"Champions stunning ("_s + fields.DieParam + u" sides)"_s;
    }
}

QString Exalted(const LabelFields& fields, const QString& dice)
{
    // Parameter 7 on a d10 takes the short form with just the count, "Exalted (5)". Anything else
    // spells out dice and parameter, as in "Exalted 5d10:8".
    if (FieldValue(fields.DieParam) == 7 && FieldValue(fields.DieSize) == 10) {
        return u"Exalted ("_s + fields.NumDice + u')';
    }
    return u"Exalted "_s + dice + u':' + fields.DieParam;
}

QString WegWild(const LabelFields& fields)
{
    // A six-sided die goes unnamed: 5 dice give "WEG Wild (5)", but with size 8 "WEG Wild 5d8".
    QString label = FieldValue(fields.DieSize) == 6
                        ? u"WEG Wild ("_s + fields.NumDice + u')'
                        : u"WEG Wild "_s + fields.NumDice + u'd' + fields.DieSize;
    // Parameters other than 1 and 2 add no ending.
    if (fields.DieParam == u"1"_s) {
        label += u" (drop)"_s;
    } else if (fields.DieParam == u"2"_s) {
        label += u" (low)"_s;
    }
    return label;
}

QString Divided(const LabelFields& fields)
{
    // Built from the raw size, so 100 stays "d100" here instead of "d%": three dice with parameter
    // 10 give "3(d100/d10)".
    const QString fraction = u'd' + fields.DieSize + u"/d"_s + fields.DieParam;
    return fields.NumDice == u"1"_s ? fraction : fields.NumDice + u'(' + fraction + u')';
}

// The label for the die type; some types build it afresh and drop the dice notation.
QString WithDieType(const LabelFields& fields, qint16 dieTypeCode, const QString& dice)
{
    const QString& P = fields.DieParam;
    switch (dieTypeCode) {
    case DieTypeCode::TotalHighest: return dice + u" highest "_s + P;
    case DieTypeCode::TotalLowest: return dice + u" lowest "_s + P;
    case DieTypeCode::DigitDice: return dice + u" digit dice"_s;
    case DieTypeCode::OpenEnded: return dice + u" open-ended"_s + OpenEndedSuffix(fields);
    case DieTypeCode::OpenHigh: return dice + u" high-open-ended"_s + OpenEndedSuffix(fields);
    case DieTypeCode::OpenLow: return dice + u" low-open-ended"_s + OpenEndedSuffix(fields);
    case DieTypeCode::CountUnder: return dice + u" count under "_s + P;
    case DieTypeCode::CountOver: return dice + u" count over "_s + P;
    case DieTypeCode::TotalUnder: return dice + u" total under "_s + P;
    case DieTypeCode::TotalOver: return dice + u" total over "_s + P;
    case DieTypeCode::Averaging: return dice + u" averaging dice"_s;
    case DieTypeCode::Fudge: return u"FUDGE "_s + dice + u" dice"_s;
    case DieTypeCode::ArsMagica: return ArsMagica(fields);
    case DieTypeCode::Champions: return Champions(fields);
    case DieTypeCode::Exalted: return Exalted(fields, dice);
    case DieTypeCode::WegWild: return WegWild(fields);
    case DieTypeCode::SeriesCount: return dice + u" series under "_s + P;
    case DieTypeCode::Divided: return Divided(fields);
    // A type without a case of its own is labelled by the bare notation.
    default: return dice;
    }
}

} // namespace

QString AutomaticLabel(const LabelFields& fields, qint16 dieTypeCode)
{
    QString label = WithDieType(fields, dieTypeCode, DiceNotation(fields));
    // A multiplier of 1 and an adder of 0 change nothing and are left out; 3d6 with 2 and 1 reads
    // "3d6 * 2 + 1".
    if (FieldValue(fields.TotalMultiplier) != 1) {
        label += u" * "_s + fields.TotalMultiplier;
    }
    if (FieldValue(fields.TotalAdder) != 0) {
        label += u" + "_s + fields.TotalAdder;
    }
    return label;
}

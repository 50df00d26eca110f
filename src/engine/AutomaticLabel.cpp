/*
 * Builds the label in layers: the dice notation first, then the words of the die type's entry
 * around it, then the multiplier and adder of the total, unless they are 1 and 0.
 */
#include "engine/AutomaticLabel.h"

#include "engine/DieTypeRegistry.h"
#include "engine/FieldValue.h"

using namespace Qt::StringLiterals;

namespace {

// "d6", "(d6+2)", "3(d%-1)": the die, its adder and the number of dice.
QString DiceNotation(const LabelFields& fields)
{
    QString label = fields.DieSize == u"100"_s ? u"d%"_s : u'd' + fields.DieSize;
    if (fields.DieAdder != u"0"_s) {
        // A negative adder brings its minus sign in its own text, so "-1" gives "(d6-1)" and only
        // "2" needs the "+".
        const QString sign = FieldValue(fields.DieAdder) >= 0 ? u"+"_s : QString();
        label = u'(' + label + sign + fields.DieAdder + u')';
    }
    if (fields.NumDice != u"1"_s) {
        label = fields.NumDice + label;
    }
    return label;
}

} // namespace

QString AutomaticLabel(const LabelFields& fields, qint16 dieTypeCode)
{
    QString label = DiceNotation(fields);
    if (const DieTypeEntry* entry = FindDieTypeEntry(dieTypeCode))
        label = TypeLabel(*entry, fields, label);
    if (FieldValue(fields.TotalMultiplier) != 1) {
        label += u" * "_s + fields.TotalMultiplier;
    }
    if (FieldValue(fields.TotalAdder) != 0) {
        label += u" + "_s + fields.TotalAdder;
    }
    return label;
}

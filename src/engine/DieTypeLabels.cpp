#include "engine/DieTypeLabels.h"

#include "engine/AutomaticLabel.h"
#include "engine/FieldValue.h"

using namespace Qt::StringLiterals;

namespace {

// The two standard open-ended dice (d20 rerolling on one value, d% on five) need no parameter.
QString OpenEndedSuffix(const LabelFields& fields)
{
    const bool standardD20 = fields.DieParam == u"1"_s && fields.DieSize == u"20"_s;
    const bool standardD100 = fields.DieParam == u"5"_s && fields.DieSize == u"100"_s;
    if (standardD20 || standardD100) {
        return {};
    }
    return u'(' + fields.DieParam + u')';
}

} // namespace

QString LabelRule::apply(const LabelFields& fields, const QString& dice) const
{
    if (own != nullptr)
        return own(fields, dice);
    QString label;
    label += QStringView(before);
    label += dice;
    label += QStringView(after);
    if (param == Param::Plain)
        label += fields.DieParam;
    else if (param == Param::UnlessStandard)
        label += OpenEndedSuffix(fields);
    return label;
}

namespace DieTypeLabels {

QString arsMagica(const LabelFields& fields, const QString&)
{
    switch (FieldValue(fields.DieParam)) {
    case 0: return u"Ars Magica quality"_s;
    case 1: return u"Ars Magica stress"_s;
    default: return u"Ars Magica stress ("_s + fields.DieParam + u" botch)"_s;
    }
}

QString champions(const LabelFields& fields, const QString&)
{
    switch (FieldValue(fields.DieParam)) {
    case 0: return u"Champions killing"_s;
    case 1: return u"Champions stunning"_s;
    default: return u"Champions stunning ("_s + fields.DieParam + u" sides)"_s;
    }
}

QString exalted(const LabelFields& fields, const QString& dice)
{
    if (FieldValue(fields.DieParam) == 7 && FieldValue(fields.DieSize) == 10) {
        return u"Exalted ("_s + fields.NumDice + u')';
    }
    return u"Exalted "_s + dice + u':' + fields.DieParam;
}

QString wegWild(const LabelFields& fields, const QString&)
{
    QString label = FieldValue(fields.DieSize) == 6
                        ? u"WEG Wild ("_s + fields.NumDice + u')'
                        : u"WEG Wild "_s + fields.NumDice + u'd' + fields.DieSize;
    if (fields.DieParam == u"1"_s) {
        label += u" (drop)"_s;
    } else if (fields.DieParam == u"2"_s) {
        label += u" (low)"_s;
    }
    return label;
}

QString divided(const LabelFields& fields, const QString&)
{
    const QString fraction = u'd' + fields.DieSize + u"/d"_s + fields.DieParam;
    return fields.NumDice == u"1"_s ? fraction : fields.NumDice + u'(' + fraction + u')';
}

} // namespace DieTypeLabels

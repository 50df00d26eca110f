#include "engine/RandomSource.h"
#include "engine/RollContext.h"
#include "engine/RollFamilies.h"
#include "engine/SystemRandomSource.h"
#include "model/DieTypeCode.h"
#include "model/clsDiceSetting.h"

#include <algorithm>

namespace {

struct DieTypeRule {
    qint16 code;
    void (*roll)(RollContext&);
    // Rolls NumDice dice, so more than the storage holds is refused.
    bool rollsNumDice;
    // Draws a die even when NumDice is 0 or less.
    bool alwaysDraws;
};

constexpr DieTypeRule Rules[] = {
    {DieTypeCode::Total, rollTotal, true, false},
    {DieTypeCode::TotalHighest, rollTotalHighest, true, false},
    {DieTypeCode::TotalLowest, rollTotalLowest, true, false},
    {DieTypeCode::DigitDice, rollDigitDice, true, false},
    {DieTypeCode::OpenEnded, rollOpenEnded, true, false},
    {DieTypeCode::OpenHigh, rollOpenHigh, true, false},
    {DieTypeCode::OpenLow, rollOpenLow, true, false},
    {DieTypeCode::CountUnder, rollCountUnder, true, false},
    {DieTypeCode::CountOver, rollCountOver, true, false},
    {DieTypeCode::TotalUnder, rollTotalUnder, true, false},
    {DieTypeCode::TotalOver, rollTotalOver, true, false},
    {DieTypeCode::Averaging, rollAveraging, true, false},
    {DieTypeCode::Fudge, rollFudge, true, false},
    {DieTypeCode::ArsMagica, rollArsMagica, false, true},
    {DieTypeCode::Champions, rollChampions, true, false},
    {DieTypeCode::Exalted, rollExalted, true, false},
    {DieTypeCode::WegWild, rollWegWild, true, true},
    {DieTypeCode::SeriesCount, rollSeriesCount, true, false},
    {DieTypeCode::Divided, rollDivided, true, false},
};

const DieTypeRule* ruleFor(qint16 code)
{
    const auto* rule = std::find_if(std::begin(Rules), std::end(Rules),
                                    [code](const DieTypeRule& r) { return r.code == code; });
    return rule == std::end(Rules) ? nullptr : rule;
}

// Refusals that hold for every die type, checked before any draw.
void refuseImpossibleSettings(const clsDiceSetting& setting, const DieTypeRule& rule)
{
    if (rule.rollsNumDice && setting.NumDice > MaxRolledDice)
        throw RollRefusal::tooManyDice();
    const bool draws = rule.alwaysDraws || setting.NumDice >= 1;
    if (draws && setting.DieSize < 1)
        throw RollRefusal::impossibleDie(
            QStringLiteral("A die needs at least one face, and this one has %1.")
                .arg(setting.DieSize));
}

void cleanUp(QString& details)
{
    trimBlanks(details);
    if (details.endsWith(QLatin1Char(',')))
        details.chop(1);
}

} // namespace

QString clsDiceSetting::Roll(QString& details) const
{
    return Roll(details, SystemRandomSource::instance());
}

QString clsDiceSetting::Roll(QString& details, RandomSource& source) const
{
    source.reseed();
    details.clear();
    const DieTypeRule* rule = ruleFor(DieType);
    if (rule == nullptr)
        return {};
    try {
        refuseImpossibleSettings(*this, *rule);
        const int positions = rule->rollsNumDice ? std::max<int>(NumDice, 0) : 0;
        RollContext roll(*this, source, details, positions);
        rule->roll(roll);
        cleanUp(details);
        return roll.result;
    } catch (const RollRefusal& refusal) {
        details = refusal.details;
        return refusal.result;
    }
}

#include "engine/DieTypeRegistry.h"
#include "engine/RandomSource.h"
#include "engine/RollContext.h"
#include "engine/SystemRandomSource.h"
#include "model/clsDiceSetting.h"

#include <algorithm>

namespace {

// Refusals that hold for every die type, checked before any draw.
void refuseImpossibleSettings(const clsDiceSetting& setting, const DieTypeEntry& type)
{
    if (type.rollsNumDice && setting.NumDice > MaxRolledDice)
        throw RollRefusal::tooManyDice();
    const bool draws = type.alwaysDraws || setting.NumDice >= 1;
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
    const DieTypeEntry* type = FindDieTypeEntry(DieType);
    if (type == nullptr || type->roll == nullptr)
        return {};
    try {
        refuseImpossibleSettings(*this, *type);
        const int positions = type->rollsNumDice ? std::max<int>(NumDice, 0) : 0;
        RollContext roll(*this, source, details, positions);
        type->roll(roll);
        cleanUp(details);
        return roll.result;
    } catch (const RollRefusal& refusal) {
        details = refusal.details;
        return refusal.result;
    }
}

#include "engine/RandomSource.h"
#include "engine/SystemRandomSource.h"
#include "model/clsDiceSetting.h"

QString clsDiceSetting::Roll(QString& details) const
{
    return Roll(details, SystemRandomSource::instance());
}

QString clsDiceSetting::Roll(QString& details, RandomSource& source) const
{
    source.reseed();
    details.clear();
    return {};
}

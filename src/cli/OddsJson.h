#pragma once

#include "model/clsDiceSetting.h"
#include "odds/OddsDistribution.h"

#include <QString>

// The odds of a setting as tavix-roll --odds --json prints them: one JSON object on one line,
// the setting with the store's key names, the outcomes in the listed order.
QString oddsJson(const clsDiceSetting& setting, const OddsDistribution& odds);

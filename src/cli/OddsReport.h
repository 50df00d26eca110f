#pragma once

#include "model/clsDiceSetting.h"
#include "odds/OddsDistribution.h"

#include <QString>
#include <optional>

// The odds of a setting as tavix-roll --odds prints them: a table for a person, one JSON object,
// or CSV for a spreadsheet.
QString oddsTable(const QString& title, const OddsDistribution& odds);
QString oddsJson(const clsDiceSetting& setting, const OddsDistribution& odds);
QString oddsCsv(const OddsDistribution& odds);

// A probability as a person reads it: a percentage with as many digits as it needs to differ
// from 0 and 100 ("16.7%", "0.0046%", "< 0.000001%").
QString percentText(double probability);

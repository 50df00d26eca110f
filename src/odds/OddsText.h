#pragma once

#include "odds/OddsDistribution.h"

#include <QString>

// The odds of a setting as text: a table for a person, or CSV for a spreadsheet. The Odds
// window copies them and tavix-roll --odds prints them.
QString oddsTable(const QString& title, const OddsDistribution& odds);
QString oddsCsv(const OddsDistribution& odds);

// A probability as a person reads it: a percentage with as many digits as it needs to differ
// from 0 and 100 ("16.7%", "0.0046%", "< 0.000001%").
QString percentText(double probability);

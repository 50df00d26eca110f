#pragma once

#include "odds/OddsDistribution.h"

#include <QString>

// The odds of a setting as text: a table for a person, or CSV for a spreadsheet. The Odds
// window copies them and tavix-roll --odds prints them.
QString oddsTable(const QString& title, const OddsDistribution& odds);
QString oddsCsv(const OddsDistribution& odds);

// "Mean 10.50, standard deviation 2.96, median 10, lowest 3, highest 18", or nothing when no
// result is a number.
QString summaryText(const OddsSummary& summary, int decimals);

// A probability as a person reads it: a percentage with as many digits as it needs to differ
// from 0 and 100 ("16.7%", "0.0046%", "< 0.000001%").
QString percentText(double probability);

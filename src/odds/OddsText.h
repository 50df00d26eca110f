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

// A probability for a table cell that never wraps: as percentText, but at most 8 characters,
// with "<0.001%" and ">99.999%" for what lies closer to 0 or 100.
QString tablePercentText(double probability);

// How P(>=) and P(<=) treat the outcomes that are no number ("Fumble!", "Botch!", the
// refusals): they count only numbers, so these are in neither. Nothing when every outcome is a
// number.
QString cumulativeNote(const OddsDistribution& odds);

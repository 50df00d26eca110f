#pragma once

#include "model/clsDiceSetting.h"
#include "odds/OddsDistribution.h"

#include <QHash>
#include <QList>
#include <QString>
#include <optional>

// How the rolls of this session stood against the odds: each roll's percentile, their average
// and, once there are enough rolls, whether the results look like fair dice.
namespace Luck {

// Where a result stands among all results: the chance of a lower one plus half the chance of
// this one, so that fair dice average 0.5. Nothing for a result that is no number.
std::optional<double> percentileOf(const OddsDistribution& odds, const RollResult& result);

// "17th", "62nd", "100th".
QString ordinal(int number);

// "Your last roll: 17. 4.6% of rolls are this high or higher."; without a roll, says so.
QString lastRollText(const OddsDistribution& odds, const std::optional<RollResult>& result);

// "Over 40 rolls you stood at the 62nd percentile."
QString sessionText(const OddsDistribution& odds, const QList<RollResult>& results);

struct Fairness {
    int rolls = 0;
    double chiSquare = 0;
    int degreesOfFreedom = 0;
    double pValue = 1;
};
inline constexpr int RollsForFairness = 30;

// Pearson's test of the observed results against the odds, with neighbouring results pooled
// until each group expects at least five; nothing below RollsForFairness rolls or for a
// setting with a single outcome.
std::optional<Fairness> fairnessOf(const OddsDistribution& odds, const QList<RollResult>& results);
QString fairnessText(const Fairness& fairness);

// The chance that a chi-square variable with k degrees of freedom reaches x.
double chiSquareUpperTail(double x, int k);

} // namespace Luck

// The results rolled this session, per button and setting: a button's rolls count against the
// odds of the setting they were rolled with.
class SessionLuck {
public:
    void record(const QString& button, const clsDiceSetting& setting, const RollResult& result);
    // The results rolled by button while it held setting, oldest first.
    QList<RollResult> resultsOf(const QString& button, const clsDiceSetting& setting) const;
    std::optional<RollResult> lastResultOf(const QString& button) const;

private:
    struct Roll {
        clsDiceSetting setting;
        RollResult result;
    };
    QHash<QString, QList<Roll>> rolls_;
};

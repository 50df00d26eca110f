#pragma once

#include "model/clsDiceSetting.h"
#include "odds/OddsDistribution.h"

#include <QHash>
#include <QList>
#include <QString>
#include <deque>
#include <optional>
#include <vector>

// How the rolls of this session stood against the odds: each roll's percentile, their average
// and, once there are enough rolls, whether the results look like fair dice.
namespace Luck {

// Where a result stands among all results: the chance of a lower one plus half the chance of
// this one, so that fair dice average 0.5. Nothing for a result that is no number.
std::optional<double> percentileOf(const OddsDistribution& odds, const QString& result);

// "17th", "62nd", "100th".
QString ordinal(int number);

// "Your last roll: 17. 4.6% of rolls are this high or higher."
QString lastRollText(const OddsDistribution& odds, const QString& result);

// Below this many numeric rolls an average standing says no more than the last roll's does.
inline constexpr int RollsForStanding = 5;

// "Your 40 rolls of this setting stood on average at the 62nd percentile; fair dice average the
// 50th." Nothing below RollsForStanding numeric rolls.
QString sessionText(const OddsDistribution& odds, const QList<QString>& results);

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
std::optional<Fairness> fairnessOf(const OddsDistribution& odds, const QList<QString>& results);
QString fairnessText(const Fairness& fairness);

// The chance that a chi-square variable with k degrees of freedom reaches x.
double chiSquareUpperTail(double x, int k);

} // namespace Luck

// The results rolled this session, per button and setting: a button's rolls count against the
// odds of the setting they were rolled with. Memory stays bounded however long the session: each
// button and setting keeps its last MaxRollsPerSetting results, at most MaxSettings of them are
// kept (the least recently rolled goes first), and the distinct result texts kept add up to at
// most MaxStoredCharacters (the oldest rolls of the setting holding the most text go first). The
// luck figures are therefore exact over the last MaxRollsPerSetting rolls of a button with a
// setting; only results of thousands of characters each (digit dice of many digits) keep fewer.
class SessionLuck {
public:
    static constexpr qsizetype MaxRollsPerSetting = 1000;
    static constexpr qsizetype MaxSettings = 64;
    static constexpr qsizetype MaxStoredCharacters = qsizetype(1) << 18;

    void record(const QString& button, const clsDiceSetting& setting, const QString& result);
    // The results kept of button while it held setting, oldest first.
    QList<QString> resultsOf(const QString& button, const clsDiceSetting& setting) const;
    QString lastResultOf(const QString& button) const;

    // What is kept, for checking the bounds.
    qsizetype rollsKept() const;
    qsizetype settingsKept() const { return qsizetype(histories_.size()); }
    qsizetype charactersKept() const { return characters_; }

private:
    struct History {
        QString button;
        clsDiceSetting dice; // the setting with its label cleared, which changes no odds
        // Each result shares the text of its entry in counts, so a roll costs one QString.
        std::deque<QString> results;
        QHash<QString, qsizetype> counts;
        qsizetype characters = 0; // of the texts in counts
        quint64 lastRolled = 0;
    };

    const History* find(const QString& button, const clsDiceSetting& dice) const;
    History& historyFor(const QString& button, const clsDiceSetting& dice);
    void dropOldest(History& history);
    void keepWithinCharacters(const History& current);

    std::vector<History> histories_;
    qsizetype characters_ = 0;
    quint64 rolls_ = 0;
};

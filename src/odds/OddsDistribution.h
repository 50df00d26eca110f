#pragma once

#include "engine/RollOutcome.h"

#include <QList>
#include <QMetaType>
#include <QString>

#include <optional>

// The odds of one dice setting: every result that a roll can give with its probability,
// exact or estimated, and the figures a player reads off them.

// One result and how likely it is.
struct OddsOutcome {
    RollResult key; // the result as the roll gives it
    QString result; // its text, as the formatter writes it
    double probability = 0;
    // A confidence interval for an estimate; for an exact answer both equal probability.
    double lower = 0;
    double upper = 0;
    // Results that read as whole numbers ("17", "-2", "+1", "07") carry their value; the others
    // ("Botch!", "Fumble!", the refusals, Champions' "4 b, 14 s") do not.
    bool numeric = false;
    double value = 0;
    // Over the numeric results only: P(result <= this value) and P(result >= this value).
    double atMost = 0;
    double atLeast = 0;
};

// Figures over the numeric results, weighted by their probabilities and taken relative to
// their combined mass (a botch or a refusal is not a number and takes no part).
struct OddsSummary {
    bool valid = false; // false when no result is a number
    double numericMass = 0;
    double mean = 0;
    double sd = 0;
    double median = 0; // the lowest value at which P(result <= value) reaches half
    double lowest = 0;
    double highest = 0;
};

struct OddsDistribution {
    enum class Status { Done, Cancelled };
    Status status = Status::Done;

    bool exact = true;
    // Rolls behind an estimate; 0 for an exact answer.
    qint64 rolls = 0;
    // Mass of the results left off the list: the far ends of an open-ended roll.
    double tail = 0;
    // For an exact answer, a bound on the absolute error of every listed probability and of
    // every sum of them, P(>= x) and P(<= x) included: rounding, and the mass too small for
    // double precision that was dropped while computing.
    double error = 0;
    // The confidence level of the estimate's intervals.
    double confidence = 0;
    // An estimate in place of an exact answer that did not come before the deadline.
    bool timedOut = false;

    // Numeric results in numeric order, then the other texts in alphabetical order.
    QList<OddsOutcome> outcomes;
    OddsSummary summary;

    // Champions: the outcomes above are the joint texts; these are the body and the stun as
    // numbers, each followed by the texts that are neither (the refusals).
    bool joint = false;
    QList<OddsOutcome> body;
    QList<OddsOutcome> stun;
    OddsSummary bodySummary;
    OddsSummary stunSummary;

    bool cancelled() const { return status == Status::Cancelled; }
    // The listed probability of result, 0 when it is not listed.
    double probabilityOf(const RollResult& result) const;
    double probabilityOf(const QString& result) const;
    // P(result >= x) and P(result <= x) over the numeric results.
    double probabilityAtLeast(double x) const;
    double probabilityAtMost(double x) const;
    // The sum of every listed probability.
    double listedMass() const;
};

Q_DECLARE_METATYPE(OddsDistribution)

// The number a result reads as: the total of a numeric result, and digit dice read as the number
// they show ("07" as 7); nothing for the others.
std::optional<double> numericReading(const RollResult& result);
// An outcome of result with its text.
OddsOutcome outcomeOf(const RollResult& result, double probability);

// Puts the numeric outcomes first, in numeric order, leaving the others in their order after
// them, and fills the cumulative figures.
void orderOutcomes(QList<OddsOutcome>& outcomes);
OddsSummary summarize(const QList<OddsOutcome>& outcomes);

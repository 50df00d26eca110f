/*
 * Reads roll results as numbers, puts outcome lists in display order and derives cumulative
 * chances, summaries and probability lookups from them. A result's numeric reading decides
 * everything after it: orderOutcomes stores it in each outcome, and the summary and the at-least
 * and at-most queries then trust those stored fields. An outcome fresh from outcomeOf must
 * therefore pass through orderOutcomes before it is summarized. Results without a numeric reading
 * stay in the list with their probability but take no part in the statistics.
 */
#include "odds/OddsDistribution.h"

#include "engine/RollFormatter.h"

#include <algorithm>
#include <cmath>

std::optional<double> numericReading(const RollResult& result)
{
    switch (result.kind) {
    case ResultKind::Number:
    case ResultKind::SignedNumber:
        if (result.total)
            return double(*result.total);
        return std::nullopt;
    // Builds the value digit by digit in base ten and applies the sign last: digits -1, 2 give 1,
    // then 12, and return -12, while 1, -2 has no numeric reading.
    case ResultKind::Digits: {
        // A number when only the first digit carries a minus sign.
        if (result.digits.empty())
            return std::nullopt;
        double value = 0;
        for (std::size_t i = 0; i < result.digits.size(); ++i) {
            const int digit = result.digits[i];
            if (digit < 0 && i > 0)
                return std::nullopt;
            value = value * 10 + std::abs(digit);
        }
        return result.digits.front() < 0 ? -value : value;
    }
    // Body-and-stun pairs, botches, fumbles and refusals end here, so they are listed after the
    // numbers.
    default: return std::nullopt;
    }
}

OddsOutcome outcomeOf(const RollResult& result, double probability)
{
    OddsOutcome outcome;
    outcome.key = result;
    outcome.result = resultText(result);
    outcome.probability = probability;
    return outcome;
}

// Refreshes the numeric fields from the key first, because the sort and both running sums read
// them.
void orderOutcomes(QList<OddsOutcome>& outcomes)
{
    for (OddsOutcome& outcome : outcomes) {
        const std::optional<double> value = numericReading(outcome.key);
        outcome.numeric = value.has_value();
        outcome.value = value.value_or(0);
    }
    // The texts that are not numbers keep their order; the caller orders them.
    std::stable_sort(outcomes.begin(), outcomes.end(),
                     [](const OddsOutcome& a, const OddsOutcome& b) {
                         if (a.numeric != b.numeric)
                             return a.numeric;
                         if (!a.numeric)
                             return false;
                         if (a.value != b.value)
                             return a.value < b.value;
                         // Equal values written differently ("7", "07") keep a fixed order too.
                         if (a.result.size() != b.result.size())
                             return a.result.size() < b.result.size();
                         return a.result < b.result;
                     });
    // Both sums cover numeric outcomes only, so the last atMost and the first atLeast come to the
    // numeric mass, which is below 1 when some rolls give no number.
    double below = 0;
    for (OddsOutcome& outcome : outcomes) {
        if (!outcome.numeric)
            continue;
        below += outcome.probability;
        outcome.atMost = below;
    }
    double above = 0;
    for (auto it = outcomes.rbegin(); it != outcomes.rend(); ++it) {
        if (!it->numeric)
            continue;
        above += it->probability;
        it->atLeast = above;
    }
}

// Needs the list in ascending order of value: lowest, highest and median are taken by position.
// The statistics are conditional on getting a number. With 2 at 0.3, 4 at 0.1 and a refusal at
// 0.6, the mass is 0.4, the mean 1.0 / 0.4 = 2.5, the variance 0.3 / 0.4 = 0.75 and the median 2.
OddsSummary summarize(const QList<OddsOutcome>& outcomes)
{
    OddsSummary summary;
    double mass = 0;
    double sum = 0;
    bool first = true;
    for (const OddsOutcome& outcome : outcomes) {
        if (!outcome.numeric || outcome.probability <= 0)
            continue;
        if (first)
            summary.lowest = outcome.value;
        first = false;
        summary.highest = outcome.value;
        mass += outcome.probability;
        sum += outcome.probability * outcome.value;
    }
    // With no numeric mass there is nothing to divide by, so the summary goes back before valid is
    // set.
    if (mass <= 0)
        return summary;
    summary.valid = true;
    summary.numericMass = mass;
    summary.mean = sum / mass;
    // Deviations from the mean, so a large mean does not swallow a small spread.
    double squares = 0;
    double below = 0;
    bool medianFound = false;
    for (const OddsOutcome& outcome : outcomes) {
        if (!outcome.numeric || outcome.probability <= 0)
            continue;
        const double deviation = outcome.value - summary.mean;
        squares += outcome.probability * deviation * deviation;
        below += outcome.probability;
        // A running sum of probabilities lands a hair short of a half it reaches exactly (ten
        // faces of a d20), so the half is met within the rounding of the sum.
        if (!medianFound && below >= mass / 2 - 1e-12 * mass) {
            summary.median = outcome.value;
            medianFound = true;
        }
    }
    summary.sd = std::sqrt(squares / mass);
    return summary;
}

// Returns 0 for a result that is not listed, which includes the far ends cut from an open-ended
// roll.
double OddsDistribution::probabilityOf(const RollResult& result) const
{
    for (const OddsOutcome& outcome : outcomes)
        if (outcome.key == result)
            return outcome.probability;
    return 0;
}

// Matches the formatted text exactly, so "7" does not find "07" although both read as 7.
double OddsDistribution::probabilityOf(const QString& result) const
{
    for (const OddsOutcome& outcome : outcomes)
        if (outcome.result == result)
            return outcome.probability;
    return 0;
}

namespace {

// Sums with compensation: a list of a hundred thousand outcomes adds up without losing digits.
template <typename Take> double compensatedSum(const QList<OddsOutcome>& outcomes, Take take)
{
    double sum = 0;
    double carry = 0;
    for (const OddsOutcome& outcome : outcomes) {
        if (!take(outcome))
            continue;
        const double v = outcome.probability - carry;
        const double t = sum + v;
        // What rounding added to the sum in this step, negative if it lost something; the next
        // probability is corrected by it. Algebraically it is zero, so simplifying the expression
        // or letting the compiler reorder floating-point operations would undo the compensation.
        carry = (t - sum) - v;
        sum = t;
    }
    return sum;
}

} // namespace

double OddsDistribution::probabilityAtLeast(double x) const
{
    return compensatedSum(outcomes,
                          [x](const OddsOutcome& o) { return o.numeric && o.value >= x; });
}

double OddsDistribution::probabilityAtMost(double x) const
{
    return compensatedSum(outcomes,
                          [x](const OddsOutcome& o) { return o.numeric && o.value <= x; });
}

// Counts refusals and other non-numbers too, unlike the two queries above.
double OddsDistribution::listedMass() const
{
    return compensatedSum(outcomes, [](const OddsOutcome&) { return true; });
}

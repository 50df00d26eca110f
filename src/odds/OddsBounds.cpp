#include "odds/OddsBounds.h"

#include "engine/BuildAveragingFaces.h"
#include "model/DieTypeCode.h"
#include "odds/Spread.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace {

// What one die adds to the total, adder included: its least, its most and its mean.
struct DieRange {
    double low = 0;
    double high = 0;
    double mean = 0;
};

// A die whose faces 1..size, all as likely, add value(face).
template <typename Value> DieRange rangeOfFaces(int size, Value value)
{
    DieRange range{std::numeric_limits<double>::infinity(),
                   -std::numeric_limits<double>::infinity(), 0};
    for (int face = 1; face <= size; ++face) {
        const double v = value(face);
        range.low = std::min(range.low, v);
        range.high = std::max(range.high, v);
        range.mean += v / size;
    }
    return range;
}

std::optional<DieRange> dieRange(const clsDiceSetting& setting)
{
    const int size = setting.DieSize;
    const double adder = setting.DieAdder;
    const int param = setting.DieParam;
    if (size < 1)
        return std::nullopt;
    switch (setting.DieType) {
    case DieTypeCode::Total:
    case DieTypeCode::TotalHighest:
    case DieTypeCode::TotalLowest:
        return DieRange{1 + adder, size + adder, (size + 1) / 2.0 + adder};
    case DieTypeCode::Averaging: {
        if (size > MaxAveragingFaces)
            return std::nullopt;
        std::array<qint16, AveragingFaceTableSize> faces{};
        BuildAveragingFaces(faces, size, param);
        return rangeOfFaces(size, [&](int face) { return faces[std::size_t(face)] + adder; });
    }
    case DieTypeCode::CountUnder:
    case DieTypeCode::CountOver:
    case DieTypeCode::TotalUnder:
    case DieTypeCode::TotalOver: {
        const bool under = setting.DieType == DieTypeCode::CountUnder ||
                           setting.DieType == DieTypeCode::TotalUnder;
        const bool count =
            setting.DieType == DieTypeCode::CountUnder || setting.DieType == DieTypeCode::CountOver;
        return rangeOfFaces(size, [&](int face) {
            const bool qualifies = under ? face < param : face >= param;
            return qualifies ? (count ? 1 : face) + adder : 0.0;
        });
    }
    case DieTypeCode::Fudge:
        // The minus test comes first.
        return rangeOfFaces(size, [&](int face) {
            return (face <= param ? -1 : face > size - param ? 1 : 0) + adder;
        });
    case DieTypeCode::Exalted:
        return rangeOfFaces(size, [&](int face) {
            return face < param ? 0.0 : 1 + adder + (face == size ? 1 : 0);
        });
    default: return std::nullopt;
    }
}

// The totals whose result is a number: the total itself in range, and total * TotalMultiplier
// + TotalAdder in range after each step.
struct Interval {
    double low = Min16;
    double high = Max16;
    bool empty() const { return low > high; }
};

Interval totalsWithAResult(const clsDiceSetting& setting)
{
    Interval totals;
    const double m = setting.TotalMultiplier;
    const double adder = setting.TotalAdder;
    const auto keep = [&totals](double from, double to) {
        totals.low = std::max(totals.low, std::ceil(from));
        totals.high = std::min(totals.high, std::floor(to));
    };
    if (m > 0) {
        keep(Min16 / m, Max16 / m);
        keep((Min16 - adder) / m, (Max16 - adder) / m);
    } else if (m < 0) {
        keep(Max16 / m, Min16 / m);
        keep((Max16 - adder) / m, (Min16 - adder) / m);
    }
    return totals;
}

// Hoeffding's inequality for the sum of dice independent dice in low..high with the given mean:
// a bound on the chance that the sum lands at or below at (when the mean lies above) or at or
// above it (when below); 1 when it says nothing.
double hoeffding(double dice, const DieRange& die, double at)
{
    const double mean = dice * die.mean;
    const double spread = die.high - die.low;
    if (spread <= 0)
        return 1;
    const double gap = std::abs(mean - at);
    return std::exp(-2 * gap * gap / (dice * spread * spread));
}

double sideBound(double dice, const DieRange& die, double low, double high)
{
    const double mean = dice * die.mean;
    if (mean > high)
        return hoeffding(dice, die, high);
    if (mean < low)
        return hoeffding(dice, die, low);
    return 1;
}

// Chernoff's bound on P(X >= at) for X binomial of trials and chance p.
double binomialAtLeast(double trials, double p, double at)
{
    if (at <= trials * p)
        return 1;
    if (at > trials)
        return 0;
    if (p <= 0)
        return 0;
    const double a = at / trials;
    const double kl = a * std::log(a / p) + (a < 1 ? (1 - a) * std::log((1 - a) / (1 - p)) : 0.0);
    return std::exp(-trials * kl);
}

// The lowest kept dice of values that are never negative: a kept total at most high needs the
// j-th lowest die at most high / (kept - j + 1), that is j dice or more that low.
double lowestKeptBound(const clsDiceSetting& setting, double dice, double kept, double high)
{
    const double size = setting.DieSize;
    const double adder = setting.DieAdder;
    double best = 1;
    for (double j = 1; j <= kept; j = std::max(j + 1, std::floor(j * 1.25))) {
        const double value = std::floor(high / (kept - j + 1));
        const double p = std::clamp((value - adder) / size, 0.0, 1.0);
        best = std::min(best, binomialAtLeast(dice, p, j));
    }
    return best;
}

} // namespace

std::optional<double> chanceWithoutOverflow(const clsDiceSetting& setting)
{
    const std::optional<DieRange> die = dieRange(setting);
    if (!die || setting.NumDice < 1)
        return std::nullopt;
    const Interval totals = totalsWithAResult(setting);
    if (totals.empty())
        return 0.0;
    const double dice = setting.NumDice;
    const bool keeping =
        setting.DieType == DieTypeCode::TotalHighest || setting.DieType == DieTypeCode::TotalLowest;
    if (!keeping) {
        if (dice * die->low > totals.high || dice * die->high < totals.low)
            return 0.0;
        const double bound = sideBound(dice, *die, totals.low, totals.high);
        return bound < 1 ? std::optional<double>(bound) : std::nullopt;
    }

    const double kept = std::clamp<double>(setting.DieParam, 0, dice);
    if (kept == 0)
        return std::nullopt;
    if (kept * die->low > totals.high || kept * die->high < totals.low)
        return 0.0;
    // The mean of the highest kept dice is at least that of all of them, and of the lowest at
    // most: the kept total bounds the total of every die one way.
    double bound = 1;
    if (setting.DieType == DieTypeCode::TotalHighest) {
        if (dice * die->mean > totals.high * dice / kept)
            bound = hoeffding(dice, *die, totals.high * dice / kept);
    } else {
        if (dice * die->mean < totals.low * dice / kept)
            bound = hoeffding(dice, *die, totals.low * dice / kept);
        if (die->low >= 0)
            bound = std::min(bound, lowestKeptBound(setting, dice, kept, totals.high));
    }
    return bound < 1 ? std::optional<double>(bound) : std::nullopt;
}

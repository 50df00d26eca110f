#include "odds/ExactOdds.h"

#include <algorithm>
#include <cmath>
#include <limits>

// The sums that every family builds on: a die's faces with its adder, many dice added up with
// the engine's checked running total, dice of several branches, and the common result.

namespace ExactOddsDetail {

namespace {

// Summing die after die costs a pass over the running total per die; above this much work the
// sum is formed by repeated doubling through the transform instead.
constexpr double DoublingFrom = 2e7;

} // namespace

DieLaw facesWithAdder(int low, int high, int size, int adder)
{
    DieLaw law;
    if (high < low)
        return law;
    const double each = 1.0 / size;
    const int validLow = std::max(low, Min16 - adder);
    const int validHigh = std::min(high, Max16 - adder);
    if (validHigh >= validLow)
        law.values = Spread::uniform(validLow + adder, validHigh + adder, each);
    const int valid = std::max(validHigh - validLow + 1, 0);
    law.overflow = (high - low + 1 - valid) * each;
    return law;
}

namespace {

// The mass of a die's odds that is neither listed nor an overflow nor the tail: what was left
// off its far ends. A difference at the level of rounding is rounding, not mass.
double roundingOf(const DieLaw& law)
{
    const double missing = 1 - law.values.mass() - law.overflow - law.tail;
    return std::abs(missing) < 64 * std::numeric_limits<double>::epsilon() ? std::abs(missing)
                                                                           : 0.0;
}

double missingMass(const DieLaw& law)
{
    const double missing = 1 - law.values.mass() - law.overflow - law.tail;
    return missing < 64 * std::numeric_limits<double>::epsilon() ? 0.0 : missing;
}

// The sum of count dice of law by repeated doubling, each step one convolution: the dice are
// identical and independent, so the sum of the first half has the law of the second.
//
// The engine checks the running total after every die. Doubling sees only sums of blocks of
// dice, which is the same when the running total can never leave the range and come back: all
// values of one sign (then leaving is for good), or too few dice to reach the edge at all.
// Otherwise the answer is off only where some running total left the range, and Ottaviani's
// inequality bounds that: P(max |S_k| >= 32768) <= P(|S_n| >= 16384) / (1 - max P(|S_n - S_k|
// >= 16384)), the latter bounded by Chebyshev; the bound goes into the error. Returns nothing
// when the bound is of no use and the dice are better summed one by one.
enum class Doubling { Exact, Bounded, No };

// Whether doubling gives the engine's sum exactly, within a bound, or not usefully; spill is the
// Chebyshev bound of a bounded one.
Doubling doublingFor(const DieLaw& law, int count, double& spill)
{
    const Spread& die = law.values;
    spill = 0;
    if (die.empty())
        return Doubling::Exact;
    const qint64 lowest = die.lo;
    const qint64 highest = die.hi();
    if (lowest >= 0 || highest <= 0 || count * std::max(-lowest, highest) <= Max16)
        return Doubling::Exact;
    const double mass = die.mass();
    double mean = 0;
    double square = 0;
    for (int v = die.lo; v <= die.hi(); ++v) {
        mean += v * die.at(v) / mass;
        square += double(v) * v * die.at(v) / mass;
    }
    const double variance = square - mean * mean;
    const double half = 16384;
    spill = (count * variance + double(count) * count * mean * mean) / (half * half);
    return spill < 0.5 ? Doubling::Bounded : Doubling::No;
}

std::optional<Spread> doublingSum(const DieLaw& law, int count, OddsLedger& ledger, double edgeMass)
{
    const Spread& die = law.values;
    double spill = 0;
    const Doubling doubling = doublingFor(law, count, spill);
    if (doubling == Doubling::No)
        return std::nullopt;
    const bool exact = doubling == Doubling::Exact;
    const double mass = die.mass();
    // Blocks of one sign stay within the range or leave it for good; the others may wander up
    // to twice as far and come back.
    const int low = exact ? Min16 : 2 * Min16 + 1;
    const int high = exact ? Max16 : 2 * Max16 + 1;
    OddsLedger blocks = ledger.part();
    Spread total = Spread::point(0);
    Spread power = die;
    // Unlike a die of exact odds, a block carries the errors of the blocks it was made of: a
    // sum of two blocks has the errors of both plus its own. Mass dropped from a block is lost
    // from every sum made of it the same way.
    double powerError = law.error;
    double totalError = 0;
    double powerDropped = 0;
    double totalDropped = 0;
    auto step = [&blocks, edgeMass](Spread& into, const Spread& with, int low, int high,
                                    double& error, double& dropped) {
        const double rounding = blocks.rounding;
        const double gone = blocks.dropped;
        into = addClipped(into, with, blocks, low, high);
        trimEnds(into, blocks, edgeMass);
        error += blocks.rounding - rounding;
        dropped += blocks.dropped - gone;
    };
    const double steps = std::log2(double(count)) + 1;
    double stepsDone = 0;
    for (int n = count; n > 0; n >>= 1) {
        ledger.checkpoint(stepsDone++, steps);
        if (n & 1) {
            totalError += powerError;
            totalDropped += powerDropped;
            step(total, power, low, high, totalError, totalDropped);
        }
        if (n > 1) {
            powerError *= 2;
            powerDropped *= 2;
            step(power, power, low, high, powerError, powerDropped);
        }
    }
    ledger.rounding += totalError + count * roundingOf(law);
    ledger.dropped += totalDropped;
    ledger.overflow += blocks.overflow;
    if (!exact) {
        double far = 0;
        for (int v = total.lo; !total.empty() && v <= total.hi(); ++v)
            if (v <= -16384 || v >= 16384)
                far += total.at(v);
        ledger.rounding += far / (1 - spill) + blocks.overflow;
        clipTo16(total, ledger);
    }
    // A die that overflows ends the roll, one whose chain was cut is the tail, one whose value
    // was too unlikely to keep is dropped; the first such die decides which.
    const double dropped = missingMass(law);
    const double bad = law.overflow + law.tail + dropped;
    if (bad > 0) {
        const double anyBad = 1 - std::pow(mass, count);
        ledger.overflow += anyBad * law.overflow / bad;
        ledger.tail += anyBad * law.tail / bad;
        ledger.dropped += anyBad * dropped / bad;
    }
    return total;
}

} // namespace

Spread sumDice(const DieLaw& law, int count, OddsLedger& ledger, double edgeMass)
{
    if (count > 1 && !law.values.empty() &&
        dieByDieWork(count, static_cast<double>(law.values.p.size()), false) > DoublingFrom)
        if (std::optional<Spread> total = doublingSum(law, count, ledger, edgeMass))
            return *total;
    const double dropped = missingMass(law);
    // Every die brings the error of its own odds along.
    ledger.rounding += count * (law.error + roundingOf(law));
    Spread total = Spread::point(0);
    for (int i = 0; i < count && !total.empty(); ++i) {
        ledger.checkpoint(i, count);
        const double mass = total.mass();
        ledger.overflow += mass * law.overflow;
        ledger.tail += mass * law.tail;
        ledger.dropped += mass * dropped;
        total = addChecked(total, law.values, ledger);
        trimEnds(total, ledger, edgeMass);
    }
    return total;
}

namespace {

// The branches of one die as a single law of what each adds in the end, when that is the same:
// when no running total the dice can reach would make an earlier step of a branch leave the
// range while its last step lands inside.
std::optional<DieLaw> collapseBranches(const std::vector<Branch>& branches, int count)
{
    DieLaw law;
    qint64 stepLow = 0;
    qint64 stepHigh = 0;
    for (const Branch& branch : branches) {
        if (branch.first.empty())
            continue;
        qint64 shift = 0;
        for (std::size_t i = 0; i < branch.shifts.size(); ++i) {
            // The branch's total before this shift.
            stepLow = std::min(stepLow, branch.first.lo + shift);
            stepHigh = std::max(stepHigh, branch.first.hi() + shift);
            shift += branch.shifts[i];
        }
        if (branch.first.lo + shift < 2 * Min16 || branch.first.hi() + shift > 2 * Max16)
            return std::nullopt;
        Spread last = branch.first;
        last.lo += static_cast<int>(shift);
        law.values.add(last);
    }
    if (law.values.empty())
        return law;
    const qint64 reachLow = std::min<qint64>(0, qint64(count) * law.values.lo);
    const qint64 reachHigh = std::max<qint64>(0, qint64(count) * law.values.hi());
    if (reachHigh + stepHigh > Max16 || reachLow + stepLow < Min16)
        return std::nullopt;
    return law;
}

} // namespace

Spread sumBranches(const std::vector<Branch>& branches, int count, OddsLedger& ledger)
{
    if (const std::optional<DieLaw> law = collapseBranches(branches, count))
        return sumDice(*law, count, ledger);
    Spread total = Spread::point(0);
    for (int i = 0; i < count && !total.empty(); ++i) {
        ledger.checkpoint(i, count);
        total = addBranches(total, branches, ledger);
        trimEnds(total, ledger);
    }
    return total;
}

Spread addBranches(const Spread& total, const std::vector<Branch>& branches, OddsLedger& ledger)
{
    Spread next;
    for (const Branch& branch : branches) {
        if (branch.first.empty())
            continue;
        Spread part = addChecked(total, branch.first, ledger);
        for (int shift : branch.shifts)
            shiftChecked(part, shift, ledger);
        next.add(part);
    }
    ledger.rounding += std::numeric_limits<double>::epsilon() * next.mass();
    return next;
}

std::optional<qint64> commonResult(qint64 total, const clsDiceSetting& setting)
{
    const qint64 product = total * setting.TotalMultiplier;
    if (product < Min16 || product > Max16)
        return std::nullopt;
    const qint64 result = product + setting.TotalAdder;
    if (result < Min16 || result > Max16)
        return std::nullopt;
    return result;
}

void addCommonResults(const Spread& totals, const clsDiceSetting& setting, RawOdds& raw)
{
    for (std::size_t i = 0; i < totals.p.size(); ++i) {
        const double p = totals.p[i];
        if (p == 0)
            continue;
        if (const auto result = commonResult(totals.lo + static_cast<int>(i), setting))
            raw.addNumber(*result, p);
        else
            raw.ledger.overflow += p;
    }
}

namespace {

// The width the running total of count dice keeps: the entries above double precision's
// smallest numbers lie within about 37 standard deviations each way, and a standard deviation
// grows with the square root of the dice (taken as that of a uniform die as wide as this one).
double keptWidth(double count, double width)
{
    const double spread = 2 * 37 * width / std::sqrt(12.0) * std::sqrt(count) + width;
    return std::min({65536.0, count * width, spread});
}

// A transform of length n costs about this many multiply-adds (measured: complex arithmetic,
// twiddles and memory traffic make it a dozen per butterfly).
double transformWork(double n)
{
    return 12 * n * std::log2(n);
}

double doublingWork(double count, double width)
{
    const double length = 2 * keptWidth(count, width);
    return 1.5 * std::log2(count) * 3 * transformWork(length);
}

} // namespace

double dieByDieWork(double count, double width, bool uniform)
{
    // The average width is about two thirds of the last; a die costs its width per entry, or a
    // transform's worth once the product is large.
    const double finalWidth = keptWidth(count, width);
    double perEntry = uniform ? std::min(width, 16.0) : width;
    if (!uniform && width * finalWidth > 2e6)
        perEntry = 3 * transformWork(2 * finalWidth) / finalWidth;
    return count * finalWidth * 0.67 * perEntry;
}

double sumDiceWork(const DieLaw& law, int count)
{
    const Spread& die = law.values;
    const double width = static_cast<double>(die.p.size());
    const bool uniform =
        std::all_of(die.p.begin(), die.p.end(), [&die](double v) { return v == die.p.front(); });
    const double dieByDie = dieByDieWork(count, width, uniform);
    double spill = 0;
    if (count > 1 && dieByDie > DoublingFrom && doublingFor(law, count, spill) != Doubling::No)
        return std::min(dieByDie, doublingWork(count, width));
    return dieByDie;
}

double sumBranchesWork(const std::vector<Branch>& branches, int count)
{
    if (const std::optional<DieLaw> law = collapseBranches(branches, count))
        return sumDiceWork(*law, count);
    double width = 0;
    for (const Branch& branch : branches)
        width = std::max(width, static_cast<double>(branch.first.p.size()));
    return dieByDieWork(count, width, true) * static_cast<double>(branches.size());
}

} // namespace ExactOddsDetail

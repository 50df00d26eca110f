#include "odds/ExactOdds.h"

#include "engine/BuildAveragingFaces.h"
#include "engine/RollRefusal.h"
#include "model/DieTypeCode.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace ExactOddsDetail {

namespace {

// Summing die after die costs a pass over the running total per die; above this much work the
// sum is formed by repeated doubling through the transform instead.
constexpr double DoublingFrom = 2e7;

} // namespace

QString overflowText()
{
    return RollRefusal::overflow().result;
}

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
std::optional<Spread> doublingSum(const DieLaw& law, int count, OddsLedger& ledger, double edgeMass)
{
    const Spread& die = law.values;
    const qint64 lowest = die.lo;
    const qint64 highest = die.hi();
    const bool oneSign = lowest >= 0 || highest <= 0;
    const bool unreachable = count * std::max(-lowest, highest) <= Max16;
    const double mass = die.mass();
    double spill = 0;
    if (!oneSign && !unreachable) {
        double mean = 0;
        double square = 0;
        for (int v = die.lo; v <= die.hi(); ++v) {
            mean += v * die.at(v) / mass;
            square += double(v) * v * die.at(v) / mass;
        }
        const double variance = square - mean * mean;
        const double half = 16384;
        spill = (count * variance + double(count) * count * mean * mean) / (half * half);
        if (spill >= 0.5)
            return std::nullopt;
    }
    // Blocks of one sign stay within the range or leave it for good; the others may wander up
    // to twice as far and come back.
    const int low = oneSign || unreachable ? Min16 : 2 * Min16 + 1;
    const int high = oneSign || unreachable ? Max16 : 2 * Max16 + 1;
    OddsLedger blocks{ledger.stop};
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
    for (int n = count; n > 0; n >>= 1) {
        blocks.checkpoint();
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
    if (!oneSign && !unreachable) {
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
        ledger.checkpoint();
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
        ledger.checkpoint();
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

double sumWork(double count, double width, bool uniform)
{
    const double dieByDie = dieByDieWork(count, width, uniform);
    if (count > 1 && dieByDie > DoublingFrom) {
        // About two transforms per doubling, over a length of twice the final width.
        const double length = 2 * std::min(65536.0 * 2, count * width);
        return std::min(dieByDie, 2 * std::log2(count) * 3 * length * std::log2(length) * 2);
    }
    return dieByDie;
}

double dieByDieWork(double count, double width, bool uniform)
{
    // The sum keeps the entries above double precision's smallest numbers: about 37 standard
    // deviations each way, and a standard deviation grows with the square root of the dice
    // (taken as that of a uniform die as wide as this one), so the average width is about two
    // thirds of the last; a general die costs its width per entry, or a transform's worth.
    const double spread = 2 * 37 * width / std::sqrt(12.0) * std::sqrt(count) + width;
    const double finalWidth = std::min({65536.0, count * width, spread});
    const double perEntry = uniform ? std::min(width, 16.0) : std::min(width, 60.0);
    return count * finalWidth * 0.67 * perEntry;
}

bool exactTotals(const clsDiceSetting& setting, RawOdds& raw, const ExactLimits& limits)
{
    const int dice = std::max<int>(setting.NumDice, 0);
    if (sumWork(dice, setting.DieSize, true) > limits.work)
        return false;
    const DieLaw law = facesWithAdder(1, setting.DieSize, setting.DieSize, setting.DieAdder);
    addCommonResults(sumDice(law, dice, raw.ledger), setting, raw);
    return true;
}

namespace {

std::vector<double> binomial(int trials, double p)
{
    std::vector<double> pmf(static_cast<std::size_t>(trials) + 1);
    if (p >= 1) {
        pmf.back() = 1;
        return pmf;
    }
    const double logP = std::log(p);
    const double logQ = std::log1p(-p);
    const double logTrials = std::lgamma(trials + 1.0);
    for (int c = 0; c <= trials; ++c)
        pmf[static_cast<std::size_t>(c)] =
            std::exp(logTrials - std::lgamma(c + 1.0) - std::lgamma(trials - c + 1.0) + c * logP +
                     (trials - c) * logQ);
    return pmf;
}

} // namespace

// Total Highest and Total Lowest. The dice are placed face by face from the best end: for each
// face, how many of the dice still unplaced show it, and what they add while fewer than
// DieParam dice are kept.
bool exactKeeping(const clsDiceSetting& setting, RawOdds& raw, const ExactLimits& limits)
{
    const int dice = std::max<int>(setting.NumDice, 0);
    const int size = setting.DieSize;
    const int adder = setting.DieAdder;
    const bool highest = setting.DieType == DieTypeCode::TotalHighest;
    // Every die is drawn with its adder before anything is kept; any that leaves the range
    // overflows the roll, so the rest is as if the die had only the faces that fit.
    const int faceLow = std::max(1, Min16 - adder);
    const int faceHigh = std::min(size, Max16 - adder);
    if (faceHigh < faceLow) {
        raw.ledger.overflow += 1;
        return true;
    }
    const double fits = std::pow(double(faceHigh - faceLow + 1) / size, dice);
    raw.ledger.overflow += 1 - fits;

    const int kept = std::clamp<int>(setting.DieParam, 0, dice);
    const qint64 valueLow = faceLow + adder;
    const qint64 valueHigh = faceHigh + adder;
    // Kept dice are added best first. With values of both signs the running total can leave the
    // range on the way and come back; only when it cannot do so is the last total enough.
    const bool oneSign = valueLow >= 0 || valueHigh <= 0;
    if (!oneSign && kept * std::max(-valueLow, valueHigh) > Max16)
        return false;

    const qint64 sumLow = std::min<qint64>(0, kept * valueLow);
    const qint64 sumHigh = std::max<qint64>(0, kept * valueHigh);
    const qint64 width = sumHigh - sumLow + 1;
    const int faces = faceHigh - faceLow + 1;
    if (double(faces) * kept * double(width) * dice > limits.work)
        return false;

    // placed[m][s]: m dice placed (fewer than kept), kept sum sumLow + s.
    std::vector<std::vector<double>> placed(
        static_cast<std::size_t>(kept), std::vector<double>(static_cast<std::size_t>(width), 0));
    std::vector<double> done(static_cast<std::size_t>(width), 0);
    if (kept == 0)
        done[static_cast<std::size_t>(-sumLow)] = 1;
    else
        placed[0][static_cast<std::size_t>(-sumLow)] = 1;

    for (int step = 0; step < faces && kept > 0; ++step) {
        raw.ledger.checkpoint();
        const int face = highest ? faceHigh - step : faceLow + step;
        const qint64 value = face + adder;
        const int facesLeft = faces - step;
        std::vector<std::vector<double>> next(
            static_cast<std::size_t>(kept),
            std::vector<double>(static_cast<std::size_t>(width), 0));
        for (int m = 0; m < kept; ++m) {
            const int unplaced = dice - m;
            std::vector<double> showing;
            if (facesLeft == 1) {
                showing.assign(static_cast<std::size_t>(unplaced) + 1, 0);
                showing.back() = 1;
            } else {
                showing = binomial(unplaced, 1.0 / facesLeft);
            }
            const std::vector<double>& from = placed[static_cast<std::size_t>(m)];
            for (qint64 s = 0; s < width; ++s) {
                const double p = from[static_cast<std::size_t>(s)];
                if (p == 0)
                    continue;
                for (int c = 0; c <= unplaced; ++c) {
                    const double w = p * showing[static_cast<std::size_t>(c)];
                    if (w == 0)
                        continue;
                    const qint64 target = s + std::min(c, kept - m) * value;
                    if (m + c >= kept)
                        done[static_cast<std::size_t>(target)] += w;
                    else
                        next[static_cast<std::size_t>(m + c)][static_cast<std::size_t>(target)] +=
                            w;
                }
            }
        }
        placed = std::move(next);
    }
    raw.ledger.rounding += std::numeric_limits<double>::epsilon() * 4 * (faces + dice);

    Spread totals;
    for (qint64 s = 0; s < width; ++s) {
        const double p = done[static_cast<std::size_t>(s)] * fits;
        if (p == 0)
            continue;
        const qint64 total = sumLow + s;
        if (total < Min16 || total > Max16)
            raw.ledger.overflow += p;
        else
            totals.add(static_cast<int>(total), p);
    }
    addCommonResults(totals, setting, raw);
    return true;
}

// Count Under/Over and Total Under/Over: a qualifying die adds one (or its face), then the die
// adder, as two checked steps; the others add nothing.
bool exactThreshold(const clsDiceSetting& setting, RawOdds& raw, const ExactLimits& limits)
{
    const int dice = std::max<int>(setting.NumDice, 0);
    const int size = setting.DieSize;
    const int param = setting.DieParam;
    const bool under =
        setting.DieType == DieTypeCode::CountUnder || setting.DieType == DieTypeCode::TotalUnder;
    const bool count =
        setting.DieType == DieTypeCode::CountUnder || setting.DieType == DieTypeCode::CountOver;
    const int low = under ? 1 : std::max(param, 1);
    const int high = under ? std::min(param - 1, size) : size;
    const int qualifying = std::max(high - low + 1, 0);
    const double each = 1.0 / size;

    const double width = count ? 2 : size;
    if (sumWork(dice, width, true) * 2 > limits.work)
        return false;
    std::vector<Branch> branches;
    if (qualifying > 0)
        branches.push_back(
            {count ? Spread::point(1, qualifying * each) : Spread::uniform(low, high, each),
             {setting.DieAdder}});
    if (qualifying < size)
        branches.push_back({Spread::point(0, (size - qualifying) * each), {}});

    addCommonResults(sumBranches(branches, dice, raw.ledger), setting, raw);
    return true;
}

bool exactAveraging(const clsDiceSetting& setting, RawOdds& raw, const ExactLimits& limits)
{
    const int dice = std::max<int>(setting.NumDice, 0);
    const int size = setting.DieSize;
    std::array<qint16, AveragingFaceTableSize> faces{};
    BuildAveragingFaces(faces, size, setting.DieParam);
    DieLaw law;
    for (int f = 1; f <= size; ++f) {
        const int value = faces[static_cast<std::size_t>(f)] + setting.DieAdder;
        if (value < Min16 || value > Max16)
            law.overflow += 1.0 / size;
        else
            law.values.add(value, 1.0 / size);
    }
    if (sumWork(dice, static_cast<double>(law.values.p.size()), false) > limits.work)
        return false;
    addCommonResults(sumDice(law, dice, raw.ledger), setting, raw);
    return true;
}

// FUDGE: a die adds -1, +1 or nothing by its face, then the die adder, as two checked steps.
bool exactFudge(const clsDiceSetting& setting, RawOdds& raw, const ExactLimits& limits)
{
    const int dice = std::max<int>(setting.NumDice, 0);
    const int size = setting.DieSize;
    const int param = setting.DieParam;
    // The minus test comes first, so a face in both ends reads as minus.
    const int minus = std::clamp(param, 0, size);
    const int plus = std::clamp(size - std::max(size - param, minus), 0, size);
    const int zero = size - minus - plus;
    if (sumWork(dice, 3, false) > limits.work)
        return false;
    const double each = 1.0 / size;
    std::vector<Branch> branches;
    if (minus > 0)
        branches.push_back({Spread::point(-1, minus * each), {setting.DieAdder}});
    if (plus > 0)
        branches.push_back({Spread::point(1, plus * each), {setting.DieAdder}});
    if (zero > 0)
        branches.push_back({Spread::point(0, zero * each), {setting.DieAdder}});
    raw.plusSign = true;
    addCommonResults(sumBranches(branches, dice, raw.ledger), setting, raw);
    return true;
}

namespace {

qint64 floorDiv(qint64 a, qint64 b)
{
    qint64 q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

// num / den rounded half up, as the engine's floor(num / den + 0.5) gives it for 16-bit values:
// floor((2 num + den) / (2 den)).
qint64 roundedQuotient(qint64 num, qint64 den)
{
    return floorDiv(2 * num + den, 2 * den);
}

} // namespace

// Divided: each die is a numerator and a denominator, both with the die adder; for each
// denominator the numerators fall into runs that round to the same quotient.
bool exactDivided(const clsDiceSetting& setting, RawOdds& raw, const ExactLimits& limits)
{
    const int dice = std::max<int>(setting.NumDice, 0);
    const int size = setting.DieSize;
    const int param = setting.DieParam;
    const int adder = setting.DieAdder;
    const DieLaw numerators = facesWithAdder(1, size, size, adder);
    const DieLaw denominators = facesWithAdder(1, param, param, adder);
    DieLaw law;
    // The numerator is drawn first and overflows on its own.
    law.overflow = numerators.overflow + (1 - numerators.overflow) * denominators.overflow;
    const double pairWeight = (1.0 / size) * (1.0 / param);
    if (!numerators.values.empty()) {
        const qint64 numLow = numerators.values.lo;
        const qint64 numHigh = numerators.values.hi();
        for (int den = denominators.values.lo;
             !denominators.values.empty() && den <= denominators.values.hi(); ++den) {
            // The quotient moves monotonically with the numerator; walk it in runs.
            qint64 num = numLow;
            while (num <= numHigh) {
                const qint64 q = roundedQuotient(num, den);
                // The last numerator that still rounds to q.
                qint64 lastNum = 0;
                if (den > 0) {
                    lastNum = floorDiv(2 * den * (q + 1) - den - 1, 2);
                } else {
                    // With a negative denominator the quotient falls as the numerator rises;
                    // find the run's end by doubling the step, then halving the gap.
                    qint64 end = num;
                    qint64 step = 1;
                    while (end + step <= numHigh && roundedQuotient(end + step, den) == q)
                        step *= 2;
                    qint64 lo = end;
                    qint64 hi = std::min(end + step, numHigh + 1);
                    while (hi - lo > 1) {
                        const qint64 mid = lo + (hi - lo) / 2;
                        if (roundedQuotient(mid, den) == q)
                            lo = mid;
                        else
                            hi = mid;
                    }
                    lastNum = lo;
                }
                lastNum = std::min(lastNum, numHigh);
                const double p = double(lastNum - num + 1) * pairWeight;
                if (q < Min16 || q > Max16)
                    law.overflow += p;
                else
                    law.values.add(static_cast<int>(q), p);
                num = lastNum + 1;
            }
        }
    }
    if (sumWork(dice, static_cast<double>(law.values.p.size()), false) > limits.work)
        return false;
    addCommonResults(sumDice(law, dice, raw.ledger), setting, raw);
    return true;
}

} // namespace ExactOddsDetail

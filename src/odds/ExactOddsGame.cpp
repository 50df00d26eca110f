#include "odds/ExactOdds.h"

#include "engine/NumberForms.h"
#include "model/DieTypeCode.h"
#include "model/SortOrder.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace ExactOddsDetail {

namespace {

// The text Ars Magica and Champions give a checked value: its plain form, or an overflow.
void addModified(RawOdds& raw, const clsDiceSetting& setting, qint64 value, double p)
{
    const qint64 withAdder = value + setting.DieAdder;
    if (withAdder < Min16 || withAdder > Max16) {
        raw.ledger.overflow += p;
        return;
    }
    if (const auto result = commonResult(withAdder, setting))
        raw.addNumber(*result, p);
    else
        raw.ledger.overflow += p;
}

double lowerBinomial(int trials, int successes, double p)
{
    return std::exp(std::lgamma(trials + 1.0) - std::lgamma(successes + 1.0) -
                    std::lgamma(trials - successes + 1.0) + successes * std::log(p) +
                    (trials - successes) * std::log1p(-p));
}

} // namespace

// Digit Dice: every sequence of digits (or, when the dice are sorted, every multiset) with its
// probability; the result is the values written one after the other.
bool exactDigits(const clsDiceSetting& setting, RawOdds& raw, const ExactLimits& limits)
{
    const int dice = std::max<int>(setting.NumDice, 0);
    const int size = setting.DieSize;
    // value = drawn + DieParam + DieAdder, each step checked: the draws that fit form a run.
    std::vector<int> values;
    for (int drawn = 0; drawn < size; ++drawn) {
        const qint64 withParam = qint64(drawn) + setting.DieParam;
        const qint64 value = withParam + setting.DieAdder;
        if (withParam >= Min16 && withParam <= Max16 && value >= Min16 && value <= Max16)
            values.push_back(static_cast<int>(value));
    }
    const double each = 1.0 / size;
    const double fits = std::pow(static_cast<double>(values.size()) * each, dice);
    raw.ledger.overflow += 1 - fits;
    if (values.empty())
        return true;

    const int kinds = static_cast<int>(values.size());
    const bool sorted =
        setting.SortType == SortOrder::Ascending || setting.SortType == SortOrder::Descending;
    // Sequences, or multisets of dice values when sorting puts them in order.
    const double outcomes = sorted ? std::exp(std::lgamma(kinds + dice + 0.0) -
                                              std::lgamma(dice + 1.0) - std::lgamma(kinds + 0.0))
                                   : std::pow(kinds, dice);
    // Each listed text is held twice on its way to the list, two bytes a character.
    qsizetype widest = 0;
    for (int value : values)
        widest = std::max(widest, QString::number(value).size());
    if (outcomes > limits.texts ||
        2 * outcomes * (128 + 2 * double(dice) * double(widest)) > limits.memory)
        return false;

    std::vector<int> pick(static_cast<std::size_t>(dice), 0);
    // Every sequence of dice values that fit is equally likely.
    const double sequence = std::pow(each, dice);
    const double logFactorialDice = std::lgamma(dice + 1.0);
    std::vector<qint16> digits;
    qint64 visited = 0;
    while (true) {
        if ((++visited & 0xfff) == 0)
            raw.ledger.checkpoint(double(visited), outcomes);
        digits.clear();
        double p = sequence;
        if (sorted) {
            // pick is non-decreasing: a multiset; its sequences are the multinomial count.
            double logCount = logFactorialDice;
            for (int i = 0; i < dice;) {
                int j = i;
                while (j < dice &&
                       pick[static_cast<std::size_t>(j)] == pick[static_cast<std::size_t>(i)])
                    ++j;
                logCount -= std::lgamma(j - i + 1.0);
                i = j;
            }
            p = std::exp(logCount + dice * std::log(each));
            // Ascending values read in order; descending ones in reverse.
            for (int i = 0; i < dice; ++i) {
                const int at = setting.SortType == SortOrder::Ascending ? i : dice - 1 - i;
                appendDigits(digits,
                             values[static_cast<std::size_t>(pick[static_cast<std::size_t>(at)])]);
            }
        } else {
            for (int i = 0; i < dice; ++i)
                appendDigits(digits,
                             values[static_cast<std::size_t>(pick[static_cast<std::size_t>(i)])]);
        }
        raw.addOther(RollResult::digitsOf(digits), p);
        // The next sequence (or multiset), odometer fashion from the last die.
        int i = dice - 1;
        while (i >= 0 && pick[static_cast<std::size_t>(i)] == kinds - 1)
            --i;
        if (i < 0)
            break;
        ++pick[static_cast<std::size_t>(i)];
        for (int j = i + 1; j < dice; ++j)
            pick[static_cast<std::size_t>(j)] = sorted ? pick[static_cast<std::size_t>(i)] : 0;
    }
    raw.ledger.rounding += std::numeric_limits<double>::epsilon() * 4 * dice;
    return true;
}

// Ars Magica: one die. A first 1 doubles until a roll other than 1 (the multiplier overflows
// past 16384); a first 0 on a stress die rolls the botch dice; any other first roll counts.
bool exactArsMagica(const clsDiceSetting& setting, RawOdds& raw, const ExactLimits& limits)
{
    const int size = setting.DieSize;
    const int param = setting.DieParam;
    if (double(size) * 16 + std::max(param, 0) > limits.work)
        return false;
    const double each = 1.0 / size;

    // first 2..size - 1 counts as itself.
    for (int first = 2; first < size; ++first)
        addModified(raw, setting, first, each);

    // first 0.
    if (param > 0) {
        const double botch = each; // a botch die shows 0
        for (int botches = 0; botches <= param; ++botches) {
            const double p = each * lowerBinomial(param, botches, botch);
            if (p == 0)
                continue;
            if (botches == 0)
                addModified(raw, setting, 0, p);
            else
                raw.addOther(RollResult::botch(static_cast<qint16>(botches)), p);
        }
    } else {
        addModified(raw, setting, param == 0 ? 10 : 0, each);
    }

    // first 1 (a die of one face never shows it).
    if (size >= 2) {
        double reach = each; // first 1, then every further 1 so far
        qint64 multiplier = 2;
        while (true) {
            for (int reroll = 2; reroll <= size; ++reroll) {
                const qint64 product = reroll * multiplier;
                if (product > Max16)
                    raw.ledger.overflow += reach * each;
                else
                    addModified(raw, setting, product, reach * each);
            }
            reach *= each;
            multiplier *= 2;
            if (multiplier > Max16) {
                raw.ledger.overflow += reach;
                break;
            }
        }
    }
    raw.ledger.rounding += std::numeric_limits<double>::epsilon() * 8;
    return true;
}

namespace {

void addChampions(RawOdds& raw, const clsDiceSetting& setting, qint64 body, qint64 stun, double p)
{
    const auto bodyResult = commonResult(body, setting);
    const auto stunResult = commonResult(stun, setting);
    if (bodyResult && stunResult)
        raw.joint[{*bodyResult, *stunResult}] += p;
    else
        raw.ledger.overflow += p;
}

} // namespace

// Champions. A killing attack sums the body like Total and multiplies it by a die of six
// counting from 0; a normal attack sums the stun and counts 0, 1 or 2 body per die, so it
// keeps the stun total apart for every body count.
bool exactChampions(const clsDiceSetting& setting, RawOdds& raw, const ExactLimits& limits)
{
    const int dice = std::max<int>(setting.NumDice, 0);
    const int size = setting.DieSize;
    const int param = setting.DieParam;
    DieLaw law = facesWithAdder(1, size, size, setting.DieAdder);
    if (param != 0 && qint64(size) - param > Max16) {
        // The high end starts at DieSize - DieParam, a checked difference that a die above
        // the low end takes: each such die overflows.
        for (std::size_t i = 0; i < law.values.p.size(); ++i)
            if (law.values.lo + static_cast<int>(i) > param) {
                law.overflow += law.values.p[i];
                law.values.p[i] = 0;
            }
    }

    if (param == 0) {
        if (sumDiceWork(law, dice) > limits.work)
            return false;
        const Spread body = sumDice(law, dice, raw.ledger);
        for (int b = body.lo; !body.empty() && b <= body.hi(); ++b) {
            const double p = body.at(b);
            if (p == 0)
                continue;
            for (int multiplier = 0; multiplier < 6; ++multiplier) {
                const qint64 stun = qint64(multiplier) * b;
                if (stun < Min16 || stun > Max16)
                    raw.ledger.overflow += p / 6;
                else
                    addChampions(raw, setting, b, stun, p / 6);
            }
        }
        return true;
    }

    // stun[body][s - stunLow]: the chance of that body count and stun total so far.
    const Spread& die = law.values;
    if (die.empty()) {
        raw.ledger.overflow += 1;
        return true;
    }
    const double work = double(dice) * dice * double(die.p.size()) * double(die.p.size()) * dice;
    // Two grids of every body count by every stun total.
    const double memory = 2 * (2 * double(dice) + 3) * double(dice) * double(die.p.size()) * 8;
    if (work > limits.work || memory > limits.memory)
        return false;
    std::vector<int> bodyOf(die.p.size());
    for (std::size_t i = 0; i < die.p.size(); ++i) {
        const int v = die.lo + static_cast<int>(i);
        bodyOf[i] = v <= param ? 0 : (v <= size - param ? 1 : 2);
    }
    int stunLow = 0;
    std::vector<std::vector<double>> grid(1, std::vector<double>(1, 1.0));
    for (int i = 0; i < dice; ++i) {
        raw.ledger.checkpoint(i, dice);
        const std::size_t width = grid.front().size();
        const std::size_t nextWidth = width + die.p.size() - 1;
        std::vector<std::vector<double>> next(grid.size() + 2, std::vector<double>(nextWidth, 0.0));
        double mass = 0;
        for (std::size_t b = 0; b < grid.size(); ++b) {
            const std::vector<double>& row = grid[b];
            for (std::size_t k = 0; k < die.p.size(); ++k) {
                const double p = die.p[k];
                double* target = next[b + static_cast<std::size_t>(bodyOf[k])].data() + k;
                for (std::size_t j = 0; j < width; ++j)
                    target[j] += p * row[j];
            }
            for (double v : row)
                mass += v;
        }
        raw.ledger.overflow += mass * law.overflow;
        raw.ledger.rounding +=
            std::numeric_limits<double>::epsilon() * (double(die.p.size()) + 1) * mass;
        stunLow += die.lo;
        // The stun is checked at every die: what leaves the range overflows.
        // Both cuts stay within the row: a whole row below or above the range overflows.
        const int width16 = static_cast<int>(nextWidth);
        const int cutLow = std::clamp(Min16 - stunLow, 0, width16);
        const int stunHigh = stunLow + width16 - 1;
        const int cutHigh = std::clamp(stunHigh - Max16, 0, width16 - cutLow);
        while (!next.empty() &&
               std::all_of(next.back().begin(), next.back().end(), [](double v) { return v == 0; }))
            next.pop_back();
        for (std::vector<double>& row : next) {
            for (int j = 0; j < cutLow; ++j)
                raw.ledger.overflow += row[static_cast<std::size_t>(j)];
            for (int j = 0; j < cutHigh; ++j)
                raw.ledger.overflow += row[row.size() - 1 - static_cast<std::size_t>(j)];
            row.erase(row.end() - cutHigh, row.end());
            row.erase(row.begin(), row.begin() + cutLow);
        }
        stunLow += cutLow;
        grid = std::move(next);
        if (grid.empty() || grid.front().empty())
            return true;
    }
    for (std::size_t b = 0; b < grid.size(); ++b)
        for (std::size_t j = 0; j < grid[b].size(); ++j)
            if (const double p = grid[b][j]; p > 0)
                addChampions(raw, setting, static_cast<qint64>(b), stunLow + static_cast<qint64>(j),
                             p);
    return true;
}

// Exalted: a success adds 1, then the die adder, then 1 more on the top face, each checked; the
// total is kept apart by whether any die showed 1, which turns a result of "0" into "Fumble!".
bool exactExalted(const clsDiceSetting& setting, RawOdds& raw, const ExactLimits& limits)
{
    const int dice = std::max<int>(setting.NumDice, 0);
    const int size = setting.DieSize;
    const int param = setting.DieParam;
    const int adder = setting.DieAdder;
    if (dieByDieWork(dice, std::abs(adder) + 3.0, true) * 8 > limits.work)
        return false;
    const double each = 1.0 / size;
    // Faces other than 1: failures, successes, and the top face.
    int fail = 0;
    int success = 0;
    int top = 0;
    for (int face = 2; face <= size; ++face) {
        if (face < param)
            ++fail;
        else if (face == size)
            ++top;
        else
            ++success;
    }
    auto branchesOf = [&](int failures, int successes, int tops) {
        std::vector<Branch> branches;
        if (failures > 0)
            branches.push_back({Spread::point(0, failures * each), {}});
        if (successes > 0)
            branches.push_back({Spread::point(1, successes * each), {adder}});
        if (tops > 0)
            branches.push_back({Spread::point(1, tops * each), {adder, 1}});
        return branches;
    };
    const std::vector<Branch> otherFaces = branchesOf(fail, success, top);
    // The face 1 by itself.
    const bool oneSucceeds = 1 >= param;
    const std::vector<Branch> faceOne = branchesOf(
        oneSucceeds ? 0 : 1, oneSucceeds && size != 1 ? 1 : 0, oneSucceeds && size == 1 ? 1 : 0);

    Spread withoutOne = Spread::point(0);
    Spread withOne;
    for (int i = 0; i < dice; ++i) {
        raw.ledger.checkpoint(i, dice);
        Spread nextWithout = addBranches(withoutOne, otherFaces, raw.ledger);
        Spread nextWith = addBranches(withOne, otherFaces, raw.ledger);
        nextWith.add(addBranches(withOne, faceOne, raw.ledger));
        nextWith.add(addBranches(withoutOne, faceOne, raw.ledger));
        withoutOne = std::move(nextWithout);
        withOne = std::move(nextWith);
        trimEnds(withoutOne, raw.ledger);
        trimEnds(withOne, raw.ledger);
    }
    addCommonResults(withoutOne, setting, raw);
    RawOdds ones;
    addCommonResults(withOne, setting, ones);
    raw.ledger.overflow += ones.ledger.overflow;
    for (const auto& [result, p] : ones.numbers) {
        if (result == 0)
            raw.addOther(RollResult::fumble(), p);
        else
            raw.addNumber(result, p);
    }
    return true;
}

} // namespace ExactOddsDetail

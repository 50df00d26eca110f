#include "odds/ExactOdds.h"

#include "model/DieTypeCode.h"

#include <algorithm>
#include <cmath>

namespace ExactOddsDetail {

namespace {

// The open-ended types cut their list where the far ends weigh this little together.
constexpr double ChainEdge = 1e-20;

// A reroll chain: from the sums in start (already weighted by how the chain began), draw a face
// of size and add it (sign +1) or take it away (sign -1), checked, for as long as the draw is
// at least continueFrom. Returns the chain sums, with the chains that overflow and the mass of
// the chains still running after the cut.
DieLaw rerollChain(Spread start, int size, int continueFrom, int sign, OddsLedger& ledger)
{
    DieLaw law;
    OddsLedger local = ledger.part();
    const double each = 1.0 / size;
    const Spread stops = sign > 0 ? Spread::uniform(1, continueFrom - 1, each)
                                  : Spread::uniform(-(continueFrom - 1), -1, each);
    const Spread goes = sign > 0 ? Spread::uniform(continueFrom, size, each)
                                 : Spread::uniform(-size, -continueFrom, each);
    Spread running = std::move(start);
    while (!running.empty() && running.mass() > ChainCut) {
        local.checkpoint();
        law.values.add(addChecked(running, stops, local));
        running = addChecked(running, goes, local);
    }
    law.tail = running.mass();
    law.overflow = local.overflow;
    // What a chain dropped or rounded belongs to the die, and so to every die of the roll.
    law.tail += local.dropped;
    law.error = local.rounding;
    return law;
}

// Adds part's values and losses into law.
void absorb(DieLaw& law, const DieLaw& part)
{
    law.values.add(part.values);
    law.overflow += part.overflow;
    law.tail += part.tail;
    law.error += part.error;
}

} // namespace

bool exactOpen(const clsDiceSetting& setting, RawOdds& raw, const ExactLimits& limits)
{
    const int dice = std::max<int>(setting.NumDice, 0);
    const int size = setting.DieSize;
    const int param = setting.DieParam;
    const bool lowRerolls = setting.DieType != DieTypeCode::OpenHigh;
    const bool highRerolls = setting.DieType != DieTypeCode::OpenLow;
    const double each = 1.0 / size;
    // A first roll at the low end subtracts rerolls, one at the high end adds them; the low end
    // is tested first. Rerolls go on while they land at the high end.
    const int lowEnd = lowRerolls ? std::clamp(param, 0, size) : 0;
    // A negative parameter puts the high end past the die: no face is in it.
    const int highStart = std::clamp(size - param + 1, lowEnd + 1, size + 1);
    const int highFrom = highRerolls ? highStart : size + 1;
    const int continueFrom = size - param + 1;

    DieLaw law;
    law.values = Spread::uniform(lowEnd + 1, highFrom - 1, each);
    if (lowEnd >= 1)
        absorb(law,
               rerollChain(Spread::uniform(1, lowEnd, each), size, continueFrom, -1, raw.ledger));
    if (highFrom <= size)
        absorb(law, rerollChain(Spread::uniform(highFrom, size, each), size, continueFrom, 1,
                                raw.ledger));
    // The die adder comes after the chain, checked on its own.
    OddsLedger adding = raw.ledger.part();
    shiftChecked(law.values, setting.DieAdder, adding);
    law.overflow += adding.overflow;
    // What the far ends of one die leave off is lost from every die alike; sumDice counts it.
    OddsLedger perDie = raw.ledger.part();
    trimEnds(law.values, perDie, ChainEdge);

    if (sumDiceWork(law, dice) > limits.work)
        return false;
    raw.openEnded = lowEnd >= 1 || highFrom <= size;
    addCommonResults(sumDice(law, dice, raw.ledger, ChainEdge), setting, raw);
    return true;
}

// Series Count: each die counts the rolls that stayed at or below the parameter; the count is
// checked at every roll, so a series of 32768 rolls overflows.
bool exactSeries(const clsDiceSetting& setting, RawOdds& raw, const ExactLimits& limits)
{
    const int dice = std::max<int>(setting.NumDice, 0);
    const int size = setting.DieSize;
    int continuing = 0;
    int stopping = 0;
    int overflowing = 0;
    for (int f = 1; f <= size; ++f) {
        const int value = f + setting.DieAdder;
        if (value < Min16 || value > Max16)
            ++overflowing;
        else if (value <= setting.DieParam)
            ++continuing;
        else
            ++stopping;
    }
    const double go = double(continuing) / size;
    const double stop = double(stopping) / size;
    const double overflow = double(overflowing) / size;

    DieLaw law;
    double running = 1; // chance that the series is still going after k rolls
    int count = 0;
    for (; count <= Max16 - 1 && running > ChainCut; ++count) {
        law.values.add(count, running * stop);
        law.overflow += running * overflow;
        running *= go;
    }
    // A series still going after 32767 counted rolls overflows at the next; one still going
    // after the cut is the tail.
    if (count > Max16 - 1)
        law.overflow += running;
    else
        law.tail = running;
    OddsLedger perDie = raw.ledger.part();
    trimEnds(law.values, perDie, ChainEdge);

    if (sumDiceWork(law, dice) > limits.work)
        return false;
    raw.openEnded = continuing > 0;
    addCommonResults(sumDice(law, dice, raw.ledger, ChainEdge), setting, raw);
    return true;
}

// WEG Wild: the normal dice add up as in Total; the wild die then adds its sum and the die
// adder, two checked steps. A wild 1 under parameter 1 takes away the highest normal die, so
// for it the normal dice are summed once for every possible highest value.
bool exactWegWild(const clsDiceSetting& setting, RawOdds& raw, const ExactLimits& limits)
{
    const int normalDice = std::max<int>(setting.NumDice - 1, 0);
    const int size = setting.DieSize;
    const int param = setting.DieParam;
    const int adder = setting.DieAdder;
    const double each = 1.0 / size;
    const bool removeHighest = param == 1 && normalDice > 0;
    const DieLaw normal = facesWithAdder(1, size, size, adder);
    const double normalWork = sumDiceWork(normal, normalDice);
    if (normalWork * (removeHighest ? size + 1 : 1) > limits.work)
        return false;

    const Spread normals = sumDice(normal, normalDice, raw.ledger);

    DieLaw wild;
    if (size >= 2)
        wild.values = Spread::uniform(2, size - 1, each);
    if (size >= 2)
        absorb(wild, rerollChain(Spread::point(size, each), size, size, 1, raw.ledger));
    if (param == 2)
        absorb(wild, rerollChain(Spread::point(1, each), size, size, -1, raw.ledger));
    else if (param != 1 || normalDice == 0)
        // A wild 1 that only shows, or one under parameter 1 with no normal die to take: the
        // highest normal die then reads 0, and 1 - 1 - 0 is 0.
        wild.values.add(param == 1 ? 0 : 1, each);
    raw.openEnded = true;

    const double normalMass = normals.mass();
    raw.ledger.overflow += normalMass * wild.overflow;
    raw.ledger.tail += normalMass * wild.tail;
    raw.ledger.rounding += wild.error;
    Spread total = addBranches(normals, {{wild.values, {adder}}}, raw.ledger);

    if (removeHighest) {
        // cumulative: the normal dice summed with every die at most the value highest; the
        // difference of two neighbours is the mass whose highest die is exactly that value.
        OddsLedger scratch = raw.ledger.part();
        Spread below;
        for (int face = 1; face <= size; ++face) {
            raw.ledger.checkpoint(face, size);
            const int highest = face + adder;
            if (highest < Min16 || highest > Max16)
                continue;
            const DieLaw upTo = facesWithAdder(1, face, size, adder);
            const Spread cumulative = sumDice(upTo, normalDice, scratch);
            Spread exactly = cumulative;
            for (int v = below.lo; !below.empty() && v <= below.hi(); ++v)
                exactly.add(v, -below.at(v));
            for (double& p : exactly.p)
                p = std::max(p, 0.0) * each;
            below = cumulative;
            // sum = 1 - 1 - highest, checked, then added to the total, then the adder.
            if (-qint64(highest) > Max16) {
                raw.ledger.overflow += exactly.mass();
                continue;
            }
            shiftChecked(exactly, -highest, raw.ledger);
            shiftChecked(exactly, adder, raw.ledger);
            total.add(exactly);
        }
        // The capped dice are short of a whole die on purpose, so only the rounding counts.
        raw.ledger.rounding += scratch.rounding * 2;
    }
    trimEnds(total, raw.ledger, ChainEdge);
    addCommonResults(total, setting, raw);
    return true;
}

} // namespace ExactOddsDetail

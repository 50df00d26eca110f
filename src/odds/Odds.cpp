#include "odds/Odds.h"

#include "engine/NumberForms.h"
#include "engine/RandomSource.h"
#include "engine/RollRefusal.h"
#include "model/DieTypeCode.h"
#include "odds/ExactOdds.h"
#include "odds/OddsListing.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

using namespace ExactOddsDetail;

namespace {

// Stops a roll at its first draw: a setting that Roll answers without drawing (a refusal
// before any die, no dice at all, an unknown type) has that one answer with certainty.
class FirstDrawProbe final : public RandomSource {
public:
    struct Drew {};
    void reseed() override {}
    int face(int) override { throw Drew{}; }
    int zeroBased(int) override { throw Drew{}; }
};

std::optional<QString> resultWithoutDrawing(const clsDiceSetting& setting)
{
    FirstDrawProbe probe;
    QString details;
    try {
        return setting.Roll(details, probe);
    } catch (const FirstDrawProbe::Drew&) {
        return std::nullopt;
    }
}

} // namespace

std::optional<RawOdds> exactOdds(const clsDiceSetting& setting, std::stop_token stop,
                                 const ExactLimits& limits)
{
    RawOdds raw;
    raw.ledger.stop = stop;
    bool done = false;
    switch (setting.DieType) {
    case DieTypeCode::Total: done = exactTotals(setting, raw, limits); break;
    case DieTypeCode::TotalHighest:
    case DieTypeCode::TotalLowest: done = exactKeeping(setting, raw, limits); break;
    case DieTypeCode::DigitDice: done = exactDigits(setting, raw, limits); break;
    case DieTypeCode::OpenEnded:
    case DieTypeCode::OpenHigh:
    case DieTypeCode::OpenLow: done = exactOpen(setting, raw, limits); break;
    case DieTypeCode::CountUnder:
    case DieTypeCode::CountOver:
    case DieTypeCode::TotalUnder:
    case DieTypeCode::TotalOver: done = exactThreshold(setting, raw, limits); break;
    case DieTypeCode::Averaging: done = exactAveraging(setting, raw, limits); break;
    case DieTypeCode::Fudge: done = exactFudge(setting, raw, limits); break;
    case DieTypeCode::ArsMagica: done = exactArsMagica(setting, raw, limits); break;
    case DieTypeCode::Champions: done = exactChampions(setting, raw, limits); break;
    case DieTypeCode::Exalted: done = exactExalted(setting, raw, limits); break;
    case DieTypeCode::WegWild: done = exactWegWild(setting, raw, limits); break;
    case DieTypeCode::SeriesCount: done = exactSeries(setting, raw, limits); break;
    case DieTypeCode::Divided: done = exactDivided(setting, raw, limits); break;
    default: break;
    }
    if (!done)
        return std::nullopt;
    return raw;
}

namespace {

const QStringList& refusalTexts()
{
    static const QStringList texts{
        RollRefusal::overflow().result, RollRefusal::tooManyDice().result,
        RollRefusal::impossibleDie({}).result, RollRefusal::endlessRoll({}).result};
    return texts;
}

// Compares texts with their numbers read as numbers ("Botch! (2)" before "Botch! (10)",
// "-1 b, 3 s" before "2 b, 0 s"); a "-" right before digits at the start or after a blank is
// their sign.
int naturalCompare(const QString& a, const QString& b)
{
    qsizetype i = 0;
    qsizetype j = 0;
    auto numberAt = [](const QString& s, qsizetype& k, double& value) {
        const qsizetype start = k;
        bool negative = false;
        if (s.at(k) == QLatin1Char('-') && k + 1 < s.size() && s.at(k + 1).isDigit() &&
            (k == 0 || s.at(k - 1) == QLatin1Char(' '))) {
            negative = true;
            ++k;
        }
        if (k >= s.size() || !s.at(k).isDigit()) {
            k = start;
            return false;
        }
        value = 0;
        while (k < s.size() && s.at(k).isDigit())
            value = value * 10 + s.at(k++).digitValue();
        if (negative)
            value = -value;
        return true;
    };
    while (i < a.size() && j < b.size()) {
        double x = 0;
        double y = 0;
        const qsizetype i0 = i;
        const qsizetype j0 = j;
        const bool xn = numberAt(a, i, x);
        const bool yn = numberAt(b, j, y);
        if (xn && yn) {
            if (x != y)
                return x < y ? -1 : 1;
            continue;
        }
        i = i0;
        j = j0;
        if (xn != yn)
            return xn ? -1 : 1;
        if (a.at(i) != b.at(j))
            return a.at(i) < b.at(j) ? -1 : 1;
        ++i;
        ++j;
    }
    if ((a.size() - i) != (b.size() - j))
        return (a.size() - i) < (b.size() - j) ? -1 : 1;
    return QString::compare(a, b);
}

// Numbers first (orderOutcomes), then the game's own texts in natural order, then the refusals.
void orderAll(QList<OddsOutcome>& outcomes)
{
    orderOutcomes(outcomes);
    const auto firstText = std::find_if(outcomes.begin(), outcomes.end(),
                                        [](const OddsOutcome& o) { return !o.numeric; });
    std::sort(firstText, outcomes.end(), [](const OddsOutcome& a, const OddsOutcome& b) {
        const bool ar = refusalTexts().contains(a.result);
        const bool br = refusalTexts().contains(b.result);
        if (ar != br)
            return br;
        return naturalCompare(a.result, b.result) < 0;
    });
}

// Champions' "B b, S s": the body and the stun as numbers.
bool splitChampions(const QString& text, QString& body, QString& stun)
{
    static const QRegularExpression pattern(QStringLiteral("^(-?\\d+) b, (-?\\d+) s$"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return false;
    body = match.captured(1);
    stun = match.captured(2);
    return true;
}

void addMarginal(QList<OddsOutcome>& list, const QString& text, const OddsOutcome& from)
{
    for (OddsOutcome& o : list) {
        if (o.result == text) {
            o.probability += from.probability;
            o.lower += from.lower;
            o.upper += from.upper;
            return;
        }
    }
    OddsOutcome o = from;
    o.result = text;
    list.push_back(o);
}

void fillMarginals(OddsDistribution& odds, const std::function<void(OddsOutcome&)>& interval)
{
    odds.joint = true;
    for (const OddsOutcome& outcome : odds.outcomes) {
        QString body;
        QString stun;
        if (splitChampions(outcome.result, body, stun)) {
            addMarginal(odds.body, body, outcome);
            addMarginal(odds.stun, stun, outcome);
        } else {
            addMarginal(odds.body, outcome.result, outcome);
            addMarginal(odds.stun, outcome.result, outcome);
        }
    }
    for (QList<OddsOutcome>* list : {&odds.body, &odds.stun}) {
        for (OddsOutcome& o : *list)
            interval(o);
        orderAll(*list);
    }
    odds.bodySummary = summarize(odds.body);
    odds.stunSummary = summarize(odds.stun);
}

OddsDistribution certain(const QString& result)
{
    OddsDistribution odds;
    OddsOutcome outcome;
    outcome.result = result;
    outcome.probability = outcome.lower = outcome.upper = 1;
    odds.outcomes = {outcome};
    orderAll(odds.outcomes);
    odds.summary = summarize(odds.outcomes);
    return odds;
}

// Cuts the far ends of an open-ended roll's numbers off the list, the lighter end first, while
// what is cut stays below limit; returns the mass cut.
double cutEnds(std::map<qint64, double>& numbers, double limit)
{
    double cut = 0;
    while (numbers.size() > 1) {
        auto low = numbers.begin();
        auto high = std::prev(numbers.end());
        auto lighter = low->second <= high->second ? low : high;
        if (cut + lighter->second >= limit)
            break;
        cut += lighter->second;
        numbers.erase(lighter);
    }
    return cut;
}

OddsDistribution fromExact(RawOdds raw, const clsDiceSetting& setting, const OddsOptions& options)
{
    OddsDistribution odds;
    odds.exact = true;
    odds.tail = raw.ledger.tail + raw.ledger.dropped;
    if (raw.openEnded)
        odds.tail += cutEnds(raw.numbers, options.listingTail - odds.tail);
    // Rounding, and every entry dropped below double precision, could sit on any one outcome.
    odds.error =
        raw.ledger.rounding + raw.ledger.dropped + 4 * std::numeric_limits<double>::epsilon();
    auto add = [&odds](const QString& text, double p) {
        if (p <= 0)
            return;
        OddsOutcome o;
        o.result = text;
        o.probability = std::min(p, 1.0);
        odds.outcomes.push_back(o);
    };
    for (const auto& [value, p] : raw.numbers) {
        QString text;
        if (raw.plusSign && value > 0)
            text = QStringLiteral("+");
        appendPlain(text, static_cast<int>(value));
        add(text, p);
    }
    for (auto it = raw.texts.cbegin(); it != raw.texts.cend(); ++it)
        add(it.key(), it.value());
    add(overflowText(), raw.ledger.overflow);
    auto interval = [&odds](OddsOutcome& o) {
        o.lower = std::max(0.0, o.probability - odds.error);
        o.upper = std::min(1.0, o.probability + odds.error);
    };
    for (OddsOutcome& o : odds.outcomes)
        interval(o);
    orderAll(odds.outcomes);
    odds.summary = summarize(odds.outcomes);
    if (setting.DieType == DieTypeCode::Champions)
        fillMarginals(odds, interval);
    return odds;
}

} // namespace

OddsDistribution computeOdds(const clsDiceSetting& setting, std::stop_token stop,
                             const OddsOptions& options)
{
    if (const std::optional<QString> result = resultWithoutDrawing(setting))
        return certain(*result);
    try {
        if (options.allowExact) {
            const ExactLimits limits{options.exactWork, options.exactTexts};
            if (std::optional<RawOdds> raw = exactOdds(setting, stop, limits))
                return fromExact(std::move(*raw), setting, options);
        }
    } catch (const OddsCancelled&) {
        OddsDistribution cancelled;
        cancelled.status = OddsDistribution::Status::Cancelled;
        return cancelled;
    }
    if (!options.allowEstimate) {
        OddsDistribution none;
        none.exact = false;
        return none;
    }
    return estimateOdds(setting, stop, options);
}

// Shared with the estimate, which lists its outcomes the same way.
void orderOddsOutcomes(QList<OddsOutcome>& outcomes)
{
    orderAll(outcomes);
}

void fillChampionsMarginals(OddsDistribution& odds,
                            const std::function<void(OddsOutcome&)>& interval)
{
    fillMarginals(odds, interval);
}

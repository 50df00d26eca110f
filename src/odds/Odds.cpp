#include "odds/Odds.h"

#include "engine/DieTypeRegistry.h"
#include "engine/NumberForms.h"
#include "engine/RandomSource.h"
#include "engine/Roll.h"
#include "engine/RollFormatter.h"
#include "model/DieTypeCode.h"
#include "odds/ExactOdds.h"
#include "odds/OddsListing.h"

#include <QHash>
#include <QThread>

#include <algorithm>
#include <cmath>
#include <limits>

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
    try {
        return resultText(roll(setting, probe));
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
    static const QStringList texts{resultText(RollResult::refused(RefusalKind::Overflow)),
                                   resultText(RollResult::refused(RefusalKind::TooManyDice)),
                                   resultText(RollResult::refused(RefusalKind::ImpossibleDie)),
                                   resultText(RollResult::refused(RefusalKind::EndlessRoll))};
    return texts;
}

// How a text that is not a number sorts: the game's own texts before the refusals; then by the
// text with its numbers taken out, then by its numbers read as numbers, so "Botch! (2)" comes
// before "Botch! (10)" and "-1 b, 3 s" before "2 b, 0 s". A "-" right before digits at the start
// or after a blank is their sign.
struct TextKey {
    bool refusal = false;
    QString shape;
    std::vector<double> numbers;

    explicit TextKey(const QString& text) : refusal(refusalTexts().contains(text))
    {
        qsizetype k = 0;
        while (k < text.size()) {
            const bool sign = text.at(k) == QLatin1Char('-') && k + 1 < text.size() &&
                              text.at(k + 1).isDigit() &&
                              (k == 0 || text.at(k - 1) == QLatin1Char(' '));
            if (!sign && !text.at(k).isDigit()) {
                shape.append(text.at(k++));
                continue;
            }
            if (sign)
                ++k;
            double value = 0;
            while (k < text.size() && text.at(k).isDigit())
                value = value * 10 + text.at(k++).digitValue();
            numbers.push_back(sign ? -value : value);
            shape.append(QChar(0));
        }
    }

    bool operator<(const TextKey& other) const
    {
        if (refusal != other.refusal)
            return other.refusal;
        if (shape != other.shape)
            return shape < other.shape;
        return numbers < other.numbers;
    }
};

void orderAll(QList<OddsOutcome>& outcomes)
{
    orderOutcomes(outcomes);
    const auto firstText = std::find_if(outcomes.begin(), outcomes.end(),
                                        [](const OddsOutcome& o) { return !o.numeric; });
    std::vector<std::pair<TextKey, OddsOutcome>> texts;
    for (auto it = firstText; it != outcomes.end(); ++it)
        texts.emplace_back(TextKey(it->result), *it);
    std::sort(texts.begin(), texts.end(), [](const auto& a, const auto& b) {
        if (a.first < b.first)
            return true;
        if (b.first < a.first)
            return false;
        return a.second.result < b.second.result;
    });
    auto out = firstText;
    for (auto& [key, outcome] : texts)
        *out++ = std::move(outcome);
}

// Champions' "B b, S s": the body and the stun as numbers.
bool splitChampions(const QString& text, QString& body, QString& stun)
{
    const qsizetype middle = text.indexOf(u" b, ");
    if (middle < 0 || !text.endsWith(u" s"))
        return false;
    body = text.left(middle);
    stun = text.mid(middle + 4, text.size() - middle - 6);
    return numericValueOf(body).has_value() && numericValueOf(stun).has_value();
}

void fillMarginals(OddsDistribution& odds, const std::function<void(OddsOutcome&)>& interval)
{
    odds.joint = true;
    QHash<QString, qsizetype> bodyAt;
    QHash<QString, qsizetype> stunAt;
    auto add = [](QList<OddsOutcome>& list, QHash<QString, qsizetype>& at, const QString& text,
                  const OddsOutcome& from) {
        const auto it = at.constFind(text);
        if (it != at.cend()) {
            list[*it].probability += from.probability;
            return;
        }
        at.insert(text, list.size());
        OddsOutcome o = from;
        o.result = text;
        list.push_back(o);
    };
    for (const OddsOutcome& outcome : odds.outcomes) {
        QString body;
        QString stun;
        if (splitChampions(outcome.result, body, stun)) {
            add(odds.body, bodyAt, body, outcome);
            add(odds.stun, stunAt, stun, outcome);
        } else {
            add(odds.body, bodyAt, outcome.result, outcome);
            add(odds.stun, stunAt, outcome.result, outcome);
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
    orderAll(odds.outcomes);
    if (setting.DieType == DieTypeCode::Champions) {
        // The joint results come in order of body, then stun, ahead of the refusals; the
        // marginals add up over the other number.
        odds.joint = true;
        QList<OddsOutcome> joint;
        std::map<qint64, double> body;
        std::map<qint64, double> stun;
        for (const auto& [key, p] : raw.joint) {
            if (p <= 0)
                continue;
            OddsOutcome o;
            appendPlain(o.result, static_cast<int>(key.first));
            o.result.append(u" b, ");
            appendPlain(o.result, static_cast<int>(key.second));
            o.result.append(u" s");
            o.probability = std::min(p, 1.0);
            joint.push_back(std::move(o));
            body[key.first] += p;
            stun[key.second] += p;
        }
        const QList<OddsOutcome> refusals = odds.outcomes;
        odds.outcomes = joint + refusals;
        for (auto [marginal, sums] : {std::pair{&odds.body, &body}, std::pair{&odds.stun, &stun}}) {
            for (const auto& [value, p] : *sums) {
                OddsOutcome o;
                appendPlain(o.result, static_cast<int>(value));
                o.probability = std::min(p, 1.0);
                marginal->push_back(o);
            }
            *marginal += refusals;
            for (OddsOutcome& o : *marginal)
                interval(o);
            orderOutcomes(*marginal);
        }
        odds.bodySummary = summarize(odds.body);
        odds.stunSummary = summarize(odds.stun);
    }
    for (OddsOutcome& o : odds.outcomes)
        interval(o);
    odds.summary = summarize(odds.outcomes);
    return odds;
}

// About what rolling the estimate costs, in the units of the exact computation's work: a roll
// costs a few hundred of them and each die a few dozen more, shared among the workers.
double rollingWork(const clsDiceSetting& setting, const OddsOptions& options)
{
    // A type that does not roll NumDice dice rolls one.
    const DieTypeEntry* type = FindDieTypeEntry(setting.DieType);
    const double dice = type != nullptr && !type->rollsNumDice
                            ? 1.0
                            : std::clamp<double>(setting.NumDice, 1, MaxRolledDice);
    const int workers = options.estimateWorkers > 0 ? options.estimateWorkers
                                                    : std::max(1, QThread::idealThreadCount());
    return static_cast<double>(std::max<qint64>(options.estimateRolls, 1)) * (300 + 40 * dice) /
           workers;
}

} // namespace

OddsDistribution computeOdds(const clsDiceSetting& setting, std::stop_token stop,
                             const OddsOptions& options)
{
    if (const std::optional<QString> result = resultWithoutDrawing(setting))
        return certain(*result);
    try {
        if (options.allowExact) {
            // The exact answer may take as long as the estimate would, and never less than its
            // own budget; without an estimate to fall back on it takes what it needs.
            ExactLimits limits{options.exactWork, options.exactTexts};
            if (!options.allowEstimate)
                limits.work = std::numeric_limits<double>::infinity();
            else
                limits.work = std::max(limits.work, rollingWork(setting, options));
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

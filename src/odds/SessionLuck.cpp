#include "odds/SessionLuck.h"

#include <algorithm>
#include <cmath>

namespace Luck {
namespace {

QString percent(double probability)
{
    const double value = probability * 100;
    return QString::number(value, 'f', value < 1 && value > 0 ? 2 : 1) + QLatin1Char('%');
}

// Regularised lower incomplete gamma P(a, x) by its series, for x < a + 1.
double lowerGammaSeries(double a, double x)
{
    double term = 1.0 / a;
    double sum = term;
    for (int n = 1; n < 1000; ++n) {
        term *= x / (a + n);
        sum += term;
        if (std::abs(term) < std::abs(sum) * 1e-15)
            break;
    }
    return sum * std::exp(-x + a * std::log(x) - std::lgamma(a));
}

// Regularised upper incomplete gamma Q(a, x) by its continued fraction, for x >= a + 1.
double upperGammaFraction(double a, double x)
{
    constexpr double tiny = 1e-300;
    double b = x + 1 - a;
    double c = 1 / tiny;
    double d = 1 / b;
    double h = d;
    for (int i = 1; i < 1000; ++i) {
        const double an = -i * (i - a);
        b += 2;
        d = an * d + b;
        if (std::abs(d) < tiny)
            d = tiny;
        c = b + an / c;
        if (std::abs(c) < tiny)
            c = tiny;
        d = 1 / d;
        const double step = d * c;
        h *= step;
        if (std::abs(step - 1) < 1e-15)
            break;
    }
    return std::exp(-x + a * std::log(x) - std::lgamma(a)) * h;
}

} // namespace

std::optional<double> percentileOf(const OddsDistribution& odds, const QString& result)
{
    const std::optional<double> value = numericValueOf(result);
    if (!value || !odds.summary.valid || odds.summary.numericMass <= 0)
        return std::nullopt;
    double below = 0;
    double equal = 0;
    for (const OddsOutcome& outcome : odds.outcomes) {
        if (!outcome.numeric)
            continue;
        if (outcome.value < *value)
            below += outcome.probability;
        else if (outcome.value == *value)
            equal += outcome.probability;
    }
    return std::clamp((below + equal / 2) / odds.summary.numericMass, 0.0, 1.0);
}

QString ordinal(int number)
{
    const int lastTwo = number % 100;
    const int last = number % 10;
    const char* suffix = "th";
    if (lastTwo < 11 || lastTwo > 13) {
        if (last == 1)
            suffix = "st";
        else if (last == 2)
            suffix = "nd";
        else if (last == 3)
            suffix = "rd";
    }
    return QString::number(number) + QLatin1String(suffix);
}

QString lastRollText(const OddsDistribution& odds, const QString& result)
{
    if (result.isEmpty())
        return QStringLiteral("No roll of this button yet.");
    QString text = QStringLiteral("Your last roll: ") + result + QLatin1Char('.');
    if (const std::optional<double> value = numericValueOf(result))
        text += QLatin1Char(' ') + percent(odds.probabilityAtLeast(*value)) +
                QStringLiteral(" of rolls are this high or higher.");
    else
        text += QLatin1Char(' ') + percent(odds.probabilityOf(result)) +
                QStringLiteral(" of rolls come out so.");
    return text;
}

QString sessionText(const OddsDistribution& odds, const QList<QString>& results)
{
    double sum = 0;
    int counted = 0;
    for (const QString& result : results) {
        if (const std::optional<double> percentile = percentileOf(odds, result)) {
            sum += *percentile;
            ++counted;
        }
    }
    if (counted < RollsForStanding)
        return {};
    const int average = int(std::lround(sum / counted * 100));
    return QStringLiteral("Your %1 rolls of this setting stood on average at the %2 percentile; "
                          "fair dice average the 50th.")
        .arg(counted)
        .arg(ordinal(average));
}

double chiSquareUpperTail(double x, int k)
{
    if (k <= 0)
        return 1;
    if (x <= 0)
        return 1;
    const double a = k / 2.0;
    const double half = x / 2;
    return half < a + 1 ? 1 - lowerGammaSeries(a, half) : upperGammaFraction(a, half);
}

std::optional<Fairness> fairnessOf(const OddsDistribution& odds, const QList<QString>& results)
{
    if (results.size() < RollsForFairness || odds.outcomes.size() < 2)
        return std::nullopt;
    const double n = static_cast<double>(results.size());
    QHash<QString, int> observed;
    for (const QString& result : results)
        ++observed[result];

    // Groups of neighbouring outcomes, in the listed order, each expecting at least five.
    struct Group {
        double expected = 0;
        int observed = 0;
    };
    QList<Group> groups;
    Group current;
    for (const OddsOutcome& outcome : odds.outcomes) {
        current.expected += outcome.probability * n;
        current.observed += observed.value(outcome.result);
        if (current.expected >= 5) {
            groups.append(current);
            current = {};
        }
    }
    // What is left (and what lies beyond the list) joins the last group.
    current.expected += odds.tail * n;
    if (!groups.isEmpty()) {
        groups.last().expected += current.expected;
        groups.last().observed += current.observed;
    } else {
        groups.append(current);
    }
    if (groups.size() < 2)
        return std::nullopt;

    Fairness fairness;
    fairness.rolls = static_cast<int>(results.size());
    for (const Group& group : groups)
        if (group.expected > 0)
            fairness.chiSquare += std::pow(group.observed - group.expected, 2) / group.expected;
    fairness.degreesOfFreedom = int(groups.size()) - 1;
    fairness.pValue = chiSquareUpperTail(fairness.chiSquare, fairness.degreesOfFreedom);
    return fairness;
}

QString fairnessText(const Fairness& fairness)
{
    const QString p = QString::number(fairness.pValue, 'g', 2);
    if (fairness.pValue < 0.01)
        return QStringLiteral(
                   "Fairness check over %1 rolls: results this far from the odds come "
                   "up by chance only %2 of the time (p = %3). Worth a look at the dice.")
            .arg(fairness.rolls)
            .arg(fairness.pValue < 0.001
                     ? QStringLiteral("less than once in a thousand")
                     : QStringLiteral("about %1 in 1000").arg(std::lround(fairness.pValue * 1000)))
            .arg(p);
    if (fairness.pValue < 0.05)
        return QStringLiteral("Fairness check over %1 rolls: somewhat unusual, but fair dice do "
                              "this about %2 times in 100 (p = %3).")
            .arg(fairness.rolls)
            .arg(std::lround(fairness.pValue * 100))
            .arg(p);
    return QStringLiteral("Fairness check over %1 rolls: nothing unusual; the results fit fair "
                          "dice (p = %2).")
        .arg(fairness.rolls)
        .arg(p);
}

} // namespace Luck

namespace {

clsDiceSetting withoutLabel(clsDiceSetting setting)
{
    setting.Label.clear();
    return setting;
}

} // namespace

const SessionLuck::History* SessionLuck::find(const QString& button,
                                              const clsDiceSetting& dice) const
{
    for (const History& history : histories_)
        if (history.button == button && history.dice == dice)
            return &history;
    return nullptr;
}

SessionLuck::History& SessionLuck::historyFor(const QString& button, const clsDiceSetting& dice)
{
    for (History& history : histories_)
        if (history.button == button && history.dice == dice)
            return history;
    if (qsizetype(histories_.size()) >= MaxSettings) {
        const auto oldest = std::min_element(
            histories_.begin(), histories_.end(),
            [](const History& a, const History& b) { return a.lastRolled < b.lastRolled; });
        while (!oldest->results.empty())
            dropOldest(*oldest);
        histories_.erase(oldest);
    }
    histories_.push_back(History{button, dice, {}, {}, 0, 0});
    return histories_.back();
}

void SessionLuck::dropOldest(History& history)
{
    const auto entry = history.counts.find(history.results.front());
    history.results.pop_front();
    if (--entry.value() == 0) {
        characters_ -= entry.key().size();
        history.characters -= entry.key().size();
        history.counts.erase(entry);
    }
}

void SessionLuck::keepWithinCharacters(const History& current)
{
    // Long results (digit dice of many digits) give up their oldest rolls first: those of the
    // setting holding the most text, so a few long results never push out a plain die's
    // history. The roll just recorded always stays.
    while (characters_ > MaxStoredCharacters) {
        History* largest = nullptr;
        for (History& history : histories_) {
            const bool onlyTheNewRoll = &history == &current && history.results.size() <= 1;
            if (!history.results.empty() && !onlyTheNewRoll &&
                (!largest || history.characters > largest->characters))
                largest = &history;
        }
        if (!largest)
            return;
        dropOldest(*largest);
    }
}

void SessionLuck::record(const QString& button, const clsDiceSetting& setting,
                         const QString& result)
{
    History& history = historyFor(button, withoutLabel(setting));
    history.lastRolled = ++rolls_;
    auto entry = history.counts.find(result);
    if (entry == history.counts.end()) {
        entry = history.counts.insert(result, 0);
        characters_ += result.size();
        history.characters += result.size();
    }
    ++entry.value();
    history.results.push_back(entry.key());
    if (qsizetype(history.results.size()) > MaxRollsPerSetting)
        dropOldest(history);
    keepWithinCharacters(history);
}

QList<QString> SessionLuck::resultsOf(const QString& button, const clsDiceSetting& setting) const
{
    const History* history = find(button, withoutLabel(setting));
    return history ? QList<QString>(history->results.begin(), history->results.end())
                   : QList<QString>();
}

QString SessionLuck::lastResultOf(const QString& button) const
{
    const History* last = nullptr;
    for (const History& history : histories_)
        if (history.button == button && !history.results.empty() &&
            (!last || history.lastRolled > last->lastRolled))
            last = &history;
    return last ? last->results.back() : QString();
}

qsizetype SessionLuck::rollsKept() const
{
    qsizetype rolls = 0;
    for (const History& history : histories_)
        rolls += qsizetype(history.results.size());
    return rolls;
}

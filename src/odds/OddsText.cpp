#include "odds/OddsText.h"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// Enough digits to tell every probability of a table apart; JSON and CSV carry them all.
QString fullNumber(double value)
{
    return QString::number(value, 'g', 17);
}

QString csvField(const QString& text)
{
    if (!text.contains(u',') && !text.contains(u'"') && !text.contains(u'\n'))
        return text;
    QString doubled = text;
    return u'"' + doubled.replace(u"\""_s, u"\"\""_s) + u'"';
}

} // namespace

QString percentText(double probability)
{
    const double percent = probability * 100.0;
    if (percent <= 0)
        return u"0%"_s;
    // Within the rounding of a sum of many probabilities, it is certain.
    if (percent >= 100 - 1e-7)
        return u"100%"_s;
    if (percent < 1e-6)
        return u"< 0.000001%"_s;
    // Three significant digits, but never a rounding to 0 or 100.
    int decimals = 1;
    while (decimals < 6 && (std::round(percent * std::pow(10, decimals)) == 0 ||
                            std::round((100 - percent) * std::pow(10, decimals)) == 0 ||
                            percent < std::pow(10, 1 - decimals)))
        ++decimals;
    return QString::number(percent, 'f', decimals) + u'%';
}

QString oddsTable(const QString& title, const OddsDistribution& odds)
{
    QString text = u"Odds of "_s + title + u": "_s;
    if (odds.exact)
        text += u"exact\n"_s;
    else
        text += u"estimated from "_s + QString::number(odds.rolls) + u" rolls ("_s +
                QString::number(std::lround(odds.confidence * 100)) +
                u"% confidence intervals)\n"_s;

    QStringList results{u"Result"_s};
    for (const OddsOutcome& outcome : odds.outcomes)
        results.append(outcome.result);
    qsizetype width = 0;
    for (const QString& result : results)
        width = std::max(width, result.size());

    const auto column = [](const QString& text) { return u' ' + text.rightJustified(11); };
    text += u"Result"_s.leftJustified(width) + u' ' + column(u"P(=)"_s) + column(u"P(>=)"_s) +
            column(u"P(<=)"_s);
    if (!odds.exact)
        text += u"  interval"_s;
    text += u'\n';
    for (const OddsOutcome& outcome : odds.outcomes) {
        text +=
            outcome.result.leftJustified(width) + u' ' + column(percentText(outcome.probability));
        if (outcome.numeric)
            text += column(percentText(outcome.atLeast)) + column(percentText(outcome.atMost));
        else
            text += QString(24, u' ');
        if (!odds.exact)
            text += u"  "_s + percentText(outcome.lower) + u" to "_s + percentText(outcome.upper);
        text += u'\n';
    }
    if (odds.tail > 0)
        text += u"Not listed: the far ends of the open-ended rolls, together "_s +
                percentText(odds.tail) + u'\n';
    if (odds.summary.valid) {
        const auto number = [](double value) { return QString::number(value, 'f', 4); };
        text += u"Mean "_s + number(odds.summary.mean) + u", standard deviation "_s +
                number(odds.summary.sd) + u", median "_s + QString::number(odds.summary.median) +
                u", lowest "_s + QString::number(odds.summary.lowest) + u", highest "_s +
                QString::number(odds.summary.highest) + u'\n';
    }
    return text;
}

QString oddsCsv(const OddsDistribution& odds)
{
    QString text = u"result,probability,at least,at most\n"_s;
    for (const OddsOutcome& outcome : odds.outcomes) {
        text += csvField(outcome.result) + u',' + fullNumber(outcome.probability) + u',';
        // A sum of many probabilities may round a hair past certainty.
        if (outcome.numeric)
            text += fullNumber(std::min(outcome.atLeast, 1.0)) + u',' +
                    fullNumber(std::min(outcome.atMost, 1.0));
        else
            text += u',';
        text += u'\n';
    }
    return text;
}

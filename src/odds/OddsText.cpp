/*
 * Turns computed odds into text for people and for spreadsheets. The table and the CSV both walk
 * the outcomes in the order they come in and work out no odds of their own; the table shortens
 * each probability through percentText(), while the CSV keeps its full digits. A result that is no
 * number keeps its probability but leaves the cumulative columns blank, and cumulativeNote() puts
 * the reason into words. No state is kept between calls, so the functions can be called in any
 * order.
 */
#include "odds/OddsText.h"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// Enough digits to tell every probability of a table apart; JSON and CSV carry them all.
QString fullNumber(double value)
{
    // Seventeen significant digits are enough for a double to read back as the same value.
    return QString::number(value, 'g', 17);
}

QString csvField(const QString& text)
{
    // Champions' "4 b, 14 s" holds a comma, so it needs quotes to stay one field. A quote inside
    // the text is written twice, which is how CSV tells it from the closing one.
    if (!text.contains(u',') && !text.contains(u'"') && !text.contains(u'\n'))
        return text;
    // replace() changes the string it is called on, so it works on a copy.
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
    // The loop below stops at six decimals, and a smaller figure would need more, so it gets a
    // bound instead of a number.
    if (percent < 1e-6)
        return u"< 0.000001%"_s;
    // Three significant digits, but never a rounding to 0 or 100.
    int decimals = 1;
    // Decimals are added, up to six, while the figure would round to 0 or 100 or show fewer than
    // two significant digits. 0.0046 rounds to 0 at one and two decimals, is below 0.01 at three
    // and stops at four as "0.0046%"; 99.97 lies 0.03 short of 100 and needs two; 16.67 stops at
    // once as "16.7%".
    while (decimals < 6 && (std::round(percent * std::pow(10, decimals)) == 0 ||
                            std::round((100 - percent) * std::pow(10, decimals)) == 0 ||
                            percent < std::pow(10, 1 - decimals)))
        ++decimals;
    return QString::number(percent, 'f', decimals) + u'%';
}

QString tablePercentText(double probability)
{
    const double percent = probability * 100.0;
    // An exact 0 is not caught here and still reads "0%", just as a sum within rounding of
    // certainty passes the next test and reads "100%".
    if (percent > 0 && percent < 0.001)
        return u"<0.001%"_s;
    if (percent > 99.999 && percent < 100 - 1e-7)
        return u">99.999%"_s;
    return percentText(probability);
}

QString cumulativeNote(const OddsDistribution& odds)
{
    QStringList names;
    double mass = 0;
    double numericMass = 0;
    for (const OddsOutcome& outcome : odds.outcomes) {
        if (outcome.numeric) {
            numericMass += outcome.probability;
            continue;
        }
        mass += outcome.probability;
        names << outcome.result;
    }
    if (names.isEmpty())
        return {};
    if (numericMass <= 0)
        return u"No result is a number, so there is no P(\u2265) or P(\u2264)."_s;
    QString which;
    // With five such results the first three are named and the others counted: "A, B, C and 2
    // more".
    constexpr qsizetype named = 3;
    if (names.size() == 1)
        which = names.first() + u" ("_s + percentText(mass) + u" of rolls) is"_s;
    else if (names.size() <= named)
        which = names.mid(0, names.size() - 1).join(u", "_s) + u" and "_s + names.last() + u" ("_s +
                percentText(mass) + u" of rolls together) are"_s;
    else
        which = names.mid(0, named).join(u", "_s) + u" and "_s +
                QString::number(names.size() - named) + u" more ("_s + percentText(mass) +
                u" of rolls together) are"_s;
    // P(<=) at the highest number adds up the numeric probabilities alone: with "Fumble!" at 5%
    // and the rest numbers, it ends at 95%.
    return u"P(\u2265) and P(\u2264) count only the results that are numbers: "_s + which +
           u" in neither, so P(\u2264) reaches "_s + percentText(numericMass) +
           u" at the highest number."_s;
}

namespace {

// The rows of a list of outcomes under a header whose first column is named firstColumn.
QString outcomeRows(const QString& firstColumn, const QList<OddsOutcome>& outcomes, bool exact)
{
    // The header counts towards the width too, so the later columns line up even when all the
    // results are shorter than it.
    qsizetype width = firstColumn.size();
    for (const OddsOutcome& outcome : outcomes)
        width = std::max(width, outcome.result.size());
    // Eleven characters hold the longest short form, "< 0.000001%"; with the space before it a
    // column takes twelve.
    const auto column = [](const QString& text) { return u' ' + text.rightJustified(11); };
    QString text = firstColumn.leftJustified(width) + u' ' + column(u"P(=)"_s) +
                   column(u"P(>=)"_s) + column(u"P(<=)"_s);
    if (!exact)
        text += u"  interval"_s;
    text += u'\n';
    for (const OddsOutcome& outcome : outcomes) {
        text +=
            outcome.result.leftJustified(width) + u' ' + column(percentText(outcome.probability));
        // The 24 spaces fill the two cumulative columns of twelve, so that an estimate's interval
        // still falls under its heading.
        if (outcome.numeric)
            text += column(percentText(outcome.atLeast)) + column(percentText(outcome.atMost));
        else
            text += QString(24, u' ');
        if (!exact)
            text += u"  "_s + percentText(outcome.lower) + u" to "_s + percentText(outcome.upper);
        text += u'\n';
    }
    return text;
}

} // namespace

QString summaryText(const OddsSummary& summary, int decimals)
{
    if (!summary.valid)
        return {};
    // Only the mean and the deviation take the fixed decimals. The median and the two ends are
    // values of results, so 10 reads "10" and not "10.0000".
    const auto number = [decimals](double value) { return QString::number(value, 'f', decimals); };
    return u"Mean "_s + number(summary.mean) + u", standard deviation "_s + number(summary.sd) +
           u", median "_s + QString::number(summary.median) + u", lowest "_s +
           QString::number(summary.lowest) + u", highest "_s + QString::number(summary.highest);
}

QString oddsTable(const QString& title, const OddsDistribution& odds)
{
    QString text = u"Odds of "_s + title + u": "_s;
    // The confidence is a fraction, 0.95 for 95%; it is rounded because the product can land just
    // under the whole number.
    if (odds.exact)
        text += u"exact\n"_s;
    else
        text += u"estimated from "_s + QString::number(odds.rolls) + u" rolls ("_s +
                QString::number(std::lround(odds.confidence * 100)) +
                u"% confidence intervals)\n"_s;
    text += outcomeRows(u"Result"_s, odds.outcomes, odds.exact);
    if (odds.tail > 0)
        text += (odds.exact ? u"Not listed: the far ends of the open-ended rolls, together "_s
                            : u"Not listed: results met after the list was full, together "_s) +
                percentText(odds.tail) + u'\n';
    if (odds.summary.valid)
        text += summaryText(odds.summary, 4) + u'\n';
    // Champions: what a player reads off the joint result, the body and the stun apart.
    if (odds.joint) {
        text += u'\n' + outcomeRows(u"Body"_s, odds.body, odds.exact);
        if (odds.bodySummary.valid)
            text += summaryText(odds.bodySummary, 4) + u'\n';
        text += u'\n' + outcomeRows(u"Stun"_s, odds.stun, odds.exact);
        if (odds.stunSummary.valid)
            text += summaryText(odds.stunSummary, 4) + u'\n';
    }
    return text;
}

QString oddsCsv(const OddsDistribution& odds)
{
    QString text = u"result,probability,at least,at most\n"_s;
    for (const OddsOutcome& outcome : odds.outcomes) {
        // Every row has four fields: a "Botch!" of probability 0.25 gives "Botch!,0.25,,", with
        // the cumulative fields empty but present.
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

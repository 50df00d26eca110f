#include "cli/OddsJson.h"

#include "cli/RollLine.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// Every digit a double carries, so the probabilities read back as they were.
QString fullNumber(double value)
{
    return QString::number(value, 'g', 17);
}

} // namespace

QString oddsJson(const clsDiceSetting& setting, const OddsDistribution& odds)
{
    QStringList outcomes;
    for (const OddsOutcome& outcome : odds.outcomes)
        outcomes.append(u"{\"result\": "_s + jsonString(outcome.result) + u", \"probability\": "_s +
                        fullNumber(outcome.probability) + u'}');
    // Thousands of digit dice read as a number past any double: JSON has no infinity.
    const auto summaryNumber = [&odds](double value) {
        return odds.summary.valid && std::isfinite(value) ? fullNumber(value) : u"null"_s;
    };
    return u"{\"setting\": "_s + settingJson(setting) + u", \"exact\": "_s +
           (odds.exact ? u"true"_s : u"false"_s) + u", \"rolls\": "_s +
           (odds.exact ? u"null"_s : QString::number(odds.rolls)) + u", \"tail\": "_s +
           fullNumber(odds.tail) + u", \"outcomes\": ["_s + outcomes.join(u", "_s) +
           u"], \"mean\": "_s + summaryNumber(odds.summary.mean) + u", \"sd\": "_s +
           summaryNumber(odds.summary.sd) + u'}';
}

#include "cli/OddsJson.h"

#include "cli/RollLine.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>

using namespace Qt::StringLiterals;

QString oddsJson(const clsDiceSetting& setting, const OddsDistribution& odds)
{
    QJsonArray outcomes;
    for (const OddsOutcome& outcome : odds.outcomes)
        outcomes.append(
            QJsonObject{{u"result"_s, outcome.result}, {u"probability"_s, outcome.probability}});
    // Thousands of digit dice read as a number past any double: JSON has no infinity.
    const auto summaryNumber = [&odds](double value) {
        return odds.summary.valid && std::isfinite(value) ? QJsonValue(value)
                                                          : QJsonValue(QJsonValue::Null);
    };
    const QJsonObject object{
        {u"setting"_s, settingObject(setting)},
        {u"exact"_s, odds.exact},
        {u"rolls"_s, odds.exact ? QJsonValue(QJsonValue::Null) : QJsonValue(qint64{odds.rolls})},
        {u"tail"_s, odds.tail},
        {u"outcomes"_s, outcomes},
        {u"mean"_s, summaryNumber(odds.summary.mean)},
        {u"sd"_s, summaryNumber(odds.summary.sd)},
    };
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

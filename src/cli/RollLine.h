#pragma once

#include "engine/RollOutcome.h"
#include "model/clsDiceSetting.h"
#include "notation/ExpressionRoll.h"

#include <QJsonObject>
#include <QString>
#include <optional>

// One roll as tavix-roll prints it in JSON: one object on one line with the setting under the
// store's key names, the result and details texts, and the outcome's typed fields beside them.
// (The plain line is the rolls log's, rollLine in engine/RollFormatter.h.)
QString jsonLine(const std::optional<QString>& notation, const clsDiceSetting& setting,
                 const RollOutcome& outcome);

// A roll of several groups in JSON: the typed result of the sum ("kind", "total" as a number,
// "refusal"), its texts, the label, and under "groups" each group with its sign, its text, its
// setting and its own typed fields, in order; "adder" is the sum of the whole numbers.
QString expressionJsonLine(QStringView text, const RollExpression& expression,
                           const ExpressionOutcome& outcome);

// A line that does not read: {"error": message, "position": 1-based character or 0}.
QString errorJsonLine(const QString& message, qsizetype position);

// The typed fields of an outcome: "kind", "total", "refusal", "dice" and the game dice's parts.
QJsonObject outcomeObject(const RollOutcome& outcome);

// A setting as a JSON object with the store's key names and its numbers as numbers.
QJsonObject settingObject(const clsDiceSetting& setting);

// A JSON string: quoted, with quotes, backslashes, control characters and unpaired surrogates
// escaped, so any text at all gives valid JSON.
QString jsonString(const QString& text);

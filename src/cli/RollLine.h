#pragma once

#include "model/clsDiceSetting.h"

#include <QString>
#include <optional>

// One roll as tavix-roll prints it: the way the dice bar's rolls log writes it, "11 (4,  1,  6)",
// or as one JSON object on one line, with the store's key names and the numbers as numbers.
QString plainLine(const QString& result, const QString& details);
QString jsonLine(const std::optional<QString>& notation, const clsDiceSetting& setting,
                 const QString& result, const QString& details);

// A setting as a JSON object with the store's key names and its numbers as numbers.
QString settingJson(const clsDiceSetting& setting);

// A JSON string: quoted, with quotes, backslashes, control characters and unpaired surrogates
// escaped, so any text at all gives valid JSON.
QString jsonString(const QString& text);

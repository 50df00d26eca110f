#pragma once

#include "engine/RollOutcome.h"

#include <QString>

// The one place a roll becomes text: the result text shown in large type and the details text
// below it, written from the typed outcome by the rule of its die type.
struct RollTexts {
    QString result;
    QString details;
};

RollTexts formatRoll(const RollOutcome& outcome);
// The result text alone ("17", "+1", "07", "4 b, 14 s", "Botch! (2)", "Overflow!").
QString resultText(const RollResult& result);
// The details text alone.
QString detailsText(const RollOutcome& outcome);
// "result (details)": a roll as the rolls log and tavix-roll write it.
QString rollLine(const RollTexts& texts);

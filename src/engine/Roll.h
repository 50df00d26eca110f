#pragma once

#include "engine/RollOutcome.h"

class RandomSource;
class clsDiceSetting;

// Rolls a setting by the rule of its die type: reseeds the source once, then draws. The texts
// come from the outcome through formatRoll (RollFormatter.h). The form without a source draws
// from the program's own.
RollOutcome roll(const clsDiceSetting& setting, RandomSource& source);
RollOutcome roll(const clsDiceSetting& setting);

// The same into an outcome whose storage is reused, for callers that roll many times.
void rollInto(const clsDiceSetting& setting, RandomSource& source, RollOutcome& outcome);

#pragma once

#include "model/clsDiceSetting.h"

#include <optional>

// Bounds that settle odds before anything is enumerated or rolled: a setting whose total leaves
// the 16-bit range in all but a vanishing share of rolls (keep 5000 of 9999d30000) overflows,
// and a bound on its smallest or largest likely total says so at once.

// An upper bound on the chance that a roll of setting ends in anything but an overflow, for the
// die types whose dice each add a bounded amount to one total; nothing where no cheap bound is
// known or the bound says nothing.
std::optional<double> chanceWithoutOverflow(const clsDiceSetting& setting);

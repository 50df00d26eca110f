#pragma once

#include "model/clsDiceSetting.h"

// A dice group of a sum with its sign, as a roll expression adds or subtracts it.
struct SignedGroup {
    int sign = 1; // +1 added, -1 subtracted
    clsDiceSetting setting;
};

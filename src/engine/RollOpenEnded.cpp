#include "engine/RollContext.h"
#include "engine/RollFamilies.h"

void rollOpenEnded(RollContext&) {}

void rollOpenHigh(RollContext&) {}

void rollOpenLow(RollContext&) {}

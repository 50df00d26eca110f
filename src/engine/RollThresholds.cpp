#include "engine/RollContext.h"
#include "engine/RollFamilies.h"

void rollCountUnder(RollContext&) {}

void rollCountOver(RollContext&) {}

void rollTotalUnder(RollContext&) {}

void rollTotalOver(RollContext&) {}

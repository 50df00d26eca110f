#include "engine/RollContext.h"
#include "engine/RollFamilies.h"

// Not rolled yet: these types give empty texts for now.

void rollDigitDice(RollContext&) {}

void rollAveraging(RollContext&) {}

void rollFudge(RollContext&) {}

void rollDivided(RollContext&) {}

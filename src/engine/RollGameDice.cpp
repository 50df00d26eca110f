#include "engine/RollContext.h"
#include "engine/RollFamilies.h"

// Not rolled yet: these types give empty texts for now.

void rollArsMagica(RollContext&) {}

void rollChampions(RollContext&) {}

void rollExalted(RollContext&) {}

void rollWegWild(RollContext&) {}

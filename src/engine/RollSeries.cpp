#include "engine/RollContext.h"
#include "engine/RollFamilies.h"

void rollSeriesCount(RollContext&) {}

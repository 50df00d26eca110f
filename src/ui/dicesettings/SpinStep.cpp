/*
 * Steps a value by one, clamping it to the stop.
 */
#include "ui/dicesettings/SpinStep.h"

SpinResult SpinDown(qint64 value, qint64 lowerStop)
{
    // With a stop of 1, both 1 and -5 give 1, refused.
    if (value <= lowerStop)
        return {lowerStop, true};
    return {value - 1, false};
}

SpinResult SpinUp(qint64 value, qint64 upperStop)
{
    if (value >= upperStop)
        return {upperStop, true};
    return {value + 1, false};
}

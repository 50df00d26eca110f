#pragma once

#include <QtGlobal>

// One press of a spin button: the field's value moves by one towards a stop; at or beyond the
// stop the press is refused with a beep and the field shows the stop.
struct SpinResult {
    qint64 value = 0;
    bool refused = false;
};

SpinResult SpinDown(qint64 value, qint64 lowerStop);
SpinResult SpinUp(qint64 value, qint64 upperStop);

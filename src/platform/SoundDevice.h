#pragma once

#include <QString>

// The device that plays the roll sound, driven by the commands "Open", "Play", "Prev" and
// "Close" on one wave file. Commands are never checked: a device that cannot play stays silent.
class SoundDevice {
public:
    virtual ~SoundDevice() = default;

    virtual void open(const QString& waveFile) = 0;
    virtual void play() = 0;
    // Returns to the start of the sound, so that the next Play plays it from its beginning.
    virtual void prev() = 0;
    virtual void close() = 0;
};

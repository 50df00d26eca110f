#pragma once

#include "engine/RandomSource.h"
#include "engine/Xoshiro256.h"

#include <cstdint>

// The program's random source: a 64-bit generator reseeded at every roll from a high-resolution
// clock, entropy the operating system gave at start and a roll counter, so two rolls within one
// clock tick still differ. Draws are exactly uniform (rejection, no modulo bias).
//
// The generator is xoshiro256** with a state of four words: a roll reseeds it, so its seeding
// has to cost nanoseconds, not the microseconds a large-state generator takes to fill itself.
class SystemRandomSource final : public RandomSource {
public:
    SystemRandomSource();

    void reseed() override;
    int face(int n) override;
    int zeroBased(int n) override;

    // The source that roll(setting) without a source draws from.
    static SystemRandomSource& instance();

private:
    Xoshiro256 generator_;
    std::uint64_t startEntropy_ = 0;
    std::uint64_t rollCounter_ = 0;
};

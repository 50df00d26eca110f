#pragma once

#include "engine/RandomSource.h"

#include <cstdint>
#include <random>

// The program's random source: a 64-bit generator reseeded at every roll from a high-resolution
// clock, entropy the operating system gave at start and a roll counter, so two rolls within one
// clock tick still differ. Draws are exactly uniform (rejection, no modulo bias).
class SystemRandomSource final : public RandomSource {
public:
    SystemRandomSource();

    void reseed() override;
    int face(int n) override;
    int zeroBased(int n) override;

    // The source that the plain Roll(details) draws from.
    static SystemRandomSource& instance();

private:
    std::mt19937_64 generator_;
    std::uint64_t startEntropy_ = 0;
    std::uint64_t rollCounter_ = 0;
};

#pragma once

#include "engine/RandomSource.h"
#include "engine/Xoshiro256.h"

#include <cstdint>

// A fast source for estimating odds by rolling, with exactly uniform draws. Each estimating
// thread owns one with a seed of its own; reseed() keeps the stream going, so a roll's reseed
// costs nothing and the rolls of a thread never repeat one another.
class FastRandomSource final : public RandomSource {
public:
    explicit FastRandomSource(std::uint64_t seed) { generator_.seed(seed); }

    void reseed() override {}
    int face(int n) override { return 1 + generator_.below(n); }
    int zeroBased(int n) override { return generator_.below(n); }

    std::uint64_t next() { return generator_.next(); }

private:
    Xoshiro256 generator_;
};

#pragma once

#include "engine/RandomSource.h"

#include <cstdint>

// A fast generator for estimating odds by rolling: xoshiro256** seeded through splitmix64, with
// exactly uniform draws (a multiply and a rare rejection, no modulo bias). Each estimating thread
// owns one with a seed of its own; reseed() keeps the stream going, so a roll's reseed costs
// nothing and the rolls of a thread never repeat one another.
class FastRandomSource final : public RandomSource {
public:
    explicit FastRandomSource(std::uint64_t seed)
    {
        for (std::uint64_t& word : state_) {
            seed += 0x9e3779b97f4a7c15ULL;
            std::uint64_t z = seed;
            z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
            z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
            word = z ^ (z >> 31);
        }
    }

    void reseed() override {}
    int face(int n) override { return 1 + below(static_cast<std::uint32_t>(n)); }
    int zeroBased(int n) override { return below(static_cast<std::uint32_t>(n)); }

    std::uint64_t next()
    {
        const std::uint64_t result = rotl(state_[1] * 5, 7) * 9;
        const std::uint64_t t = state_[1] << 17;
        state_[2] ^= state_[0];
        state_[3] ^= state_[1];
        state_[1] ^= state_[2];
        state_[0] ^= state_[3];
        state_[2] ^= t;
        state_[3] = rotl(state_[3], 45);
        return result;
    }

private:
    static std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

    // A whole number 0..n-1 by Lemire's method.
    int below(std::uint32_t n)
    {
        std::uint64_t m = (next() >> 32) * n;
        if (static_cast<std::uint32_t>(m) < n) {
            const std::uint32_t threshold = static_cast<std::uint32_t>(-n) % n;
            while (static_cast<std::uint32_t>(m) < threshold)
                m = (next() >> 32) * n;
        }
        return static_cast<int>(m >> 32);
    }

    std::uint64_t state_[4];
};

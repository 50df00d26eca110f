#pragma once

#include <array>
#include <cstdint>

// xoshiro256**: a 64-bit generator with a state of four words, so that seeding it costs
// nanoseconds, and exactly uniform whole numbers drawn from it. The program's own source and
// the odds estimate's fast source both draw through it.
class Xoshiro256 {
public:
    // The finaliser of splitmix64: a bijection that spreads every input bit over every output bit.
    static std::uint64_t mix(std::uint64_t z)
    {
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }

    // splitmix64 fills the state; its outputs for distinct steps differ, so the state is never
    // all zeros.
    void seed(std::uint64_t seed)
    {
        for (std::uint64_t& word : state_) {
            seed += 0x9e3779b97f4a7c15ULL;
            word = mix(seed);
        }
    }

    std::uint64_t next()
    {
        const std::uint64_t result = rotateLeft(state_[1] * 5, 7) * 9;
        const std::uint64_t t = state_[1] << 17;
        state_[2] ^= state_[0];
        state_[3] ^= state_[1];
        state_[1] ^= state_[2];
        state_[0] ^= state_[3];
        state_[2] ^= t;
        state_[3] = rotateLeft(state_[3], 45);
        return result;
    }

    // A whole number from 0 to n - 1, each equally likely (0 when n is below 2).
    int below(int n)
    {
        if (n < 2)
            return 0;
        // Lemire's multiply-and-reject on the high 32 bits: the products whose low half falls
        // below 2^32 mod n are the surplus that would favour some values, and are drawn again.
        const auto range = static_cast<std::uint32_t>(n);
        std::uint64_t product = (next() >> 32) * range;
        auto low = static_cast<std::uint32_t>(product);
        if (low < range) {
            const std::uint32_t surplus = (0u - range) % range;
            while (low < surplus) {
                product = (next() >> 32) * range;
                low = static_cast<std::uint32_t>(product);
            }
        }
        return static_cast<int>(product >> 32);
    }

private:
    static std::uint64_t rotateLeft(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

    std::array<std::uint64_t, 4> state_{};
};

#include "engine/SystemRandomSource.h"

#include <chrono>
#include <random>

namespace {

// The finaliser of splitmix64: a bijection that spreads every input bit over every output bit.
std::uint64_t mix(std::uint64_t z)
{
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

std::uint64_t rotateLeft(std::uint64_t x, int k)
{
    return (x << k) | (x >> (64 - k));
}

} // namespace

SystemRandomSource::SystemRandomSource()
{
    std::random_device device;
    startEntropy_ = (static_cast<std::uint64_t>(device()) << 32) ^ device();
    reseed();
}

SystemRandomSource& SystemRandomSource::instance()
{
    static SystemRandomSource source;
    return source;
}

void SystemRandomSource::reseed()
{
    const auto now = static_cast<std::uint64_t>(
        std::chrono::high_resolution_clock::now().time_since_epoch().count());
    // Each step is a bijection of the last, so rolls that share the clock reading and the
    // start entropy still get different seeds from their counters.
    std::uint64_t seed = mix(startEntropy_ ^ now);
    seed = mix(seed ^ ++rollCounter_);
    // splitmix64 fills the state; its outputs for distinct steps differ, so the state is never
    // all zeros.
    for (std::uint64_t& word : state_) {
        seed += 0x9e3779b97f4a7c15ULL;
        word = mix(seed);
    }
}

std::uint64_t SystemRandomSource::next()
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

int SystemRandomSource::below(int n)
{
    if (n < 2)
        return 0;
    // Lemire's multiply-and-reject on the high 32 bits: the products whose low half falls below
    // 2^32 mod n are the surplus that would favour some values, and are drawn again.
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

int SystemRandomSource::face(int n)
{
    return below(n) + 1;
}

int SystemRandomSource::zeroBased(int n)
{
    return below(n);
}

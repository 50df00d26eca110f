#include "engine/SystemRandomSource.h"

#include <chrono>
#include <random>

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
    std::uint64_t seed = Xoshiro256::mix(startEntropy_ ^ now);
    seed = Xoshiro256::mix(seed ^ ++rollCounter_);
    generator_.seed(seed);
}

int SystemRandomSource::face(int n)
{
    return generator_.below(n) + 1;
}

int SystemRandomSource::zeroBased(int n)
{
    return generator_.below(n);
}

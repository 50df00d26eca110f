#include "engine/SystemRandomSource.h"

#include <chrono>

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
    const auto now = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    std::seed_seq seed{static_cast<std::uint32_t>(now),
                       static_cast<std::uint32_t>(now >> 32),
                       static_cast<std::uint32_t>(startEntropy_),
                       static_cast<std::uint32_t>(startEntropy_ >> 32),
                       static_cast<std::uint32_t>(++rollCounter_),
                       static_cast<std::uint32_t>(rollCounter_ >> 32)};
    generator_.seed(seed);
}

int SystemRandomSource::face(int n)
{
    return std::uniform_int_distribution<int>(1, n)(generator_);
}

int SystemRandomSource::zeroBased(int n)
{
    return std::uniform_int_distribution<int>(0, n - 1)(generator_);
}

/*
 * Produces random numbers from a small seeded generator and GUIDs from the system's entropy. The
 * static functions lock one mutex and forward to a single shared generator, so threads draw from
 * one sequence. NewGuid() bypasses that generator, so it neither depends on the seed nor advances
 * the sequence.
 */
#include "platform/os/random.h"

#include <cstdlib>
#include <fmt/core.h>
#include <mutex>
#include <random>

namespace Platform
{
namespace
{

uint64_t SystemEntropy()
{
    std::random_device device;
    return uint64_t{device()} << 32 | device();
}

std::mutex sharedMutex;

// Callers hold sharedMutex. The generator is made, with a system seed, at the first call.
RandomGenerator& Shared()
{
    static RandomGenerator generator(SystemEntropy());
    return generator;
}

} // namespace

uint64_t RandomGenerator::Next()
{
    // SplitMix64: one word of state, and good output from any seed, including 0, 1, 2...
    state += 0x9e3779b97f4a7c15;
    uint64_t bits = state;
    bits = (bits ^ (bits >> 30)) * 0xbf58476d1ce4e5b9;
    bits = (bits ^ (bits >> 27)) * 0x94d049bb133111eb;
    return bits ^ (bits >> 31);
}

int RandomGenerator::Range(int min, int max)
{
    // In 64 bits, because the distance between two ints can exceed an int.
    const int64_t width = int64_t{max} - min;
    // Returns without drawing, and keeps the modulo below from dividing by zero.
    if (width == 0)
    {
        return min;
    }
    const auto offset = static_cast<int64_t>(Next() % static_cast<uint64_t>(std::abs(width)));
    // Range(2, 5) has width 3 and gives 2, 3 or 4; Range(5, 2) has width -3 and counts down: 5, 4
    // or 3.
    return static_cast<int>(width > 0 ? min + offset : min - offset);
}

float RandomGenerator::Range(float min, float max)
{
    return min + (max - min) * Value();
}

float RandomGenerator::Value()
{
    // A float holds 24 bits exactly, so the largest result is 16777215 / 16777216. More bits could
    // round up to 1.
    constexpr int MantissaBits = 24;
    return static_cast<float>(Next() >> (64 - MantissaBits)) / (1 << MantissaBits);
}

void Random::Seed(uint64_t seed)
{
    const std::lock_guard lock(sharedMutex);
    Shared() = RandomGenerator(seed);
}

uint64_t Random::Next()
{
    const std::lock_guard lock(sharedMutex);
    return Shared().Next();
}

int Random::Range(int min, int max)
{
    const std::lock_guard lock(sharedMutex);
    return Shared().Range(min, max);
}

float Random::Range(float min, float max)
{
    const std::lock_guard lock(sharedMutex);
    return Shared().Range(min, max);
}

float Random::Value()
{
    const std::lock_guard lock(sharedMutex);
    return Shared().Value();
}

std::string Random::NewGuid()
{
    const uint64_t high = SystemEntropy();
    const uint64_t low = SystemEntropy();
    // Keeps 14 random bits and sets the top two to binary 10, so this group runs from 8000 to
    // bfff.
    const uint64_t variant = (low >> 48 & 0x3fff) | 0x8000;
    return fmt::format("{:08x}-{:04x}-4{:03x}-{:04x}-{:012x}", high >> 32, high >> 16 & 0xffff, high & 0xfff, variant,
                       low & 0xffff'ffff'ffff);
}

} // namespace Platform

#pragma once

#include <cstdint>
#include <iterator>
#include <string>
#include <utility>

namespace Platform
{

/// A stream of uniform random numbers that its seed repeats on every machine. Keep one of your own
/// for decoration (particles), so that it does not disturb the game's dice.
class RandomGenerator
{
public:
    explicit RandomGenerator(uint64_t seed) : state(seed) {}

    uint64_t Next();
    /// In [min, max); `min` when the two are equal, and in (max, min] when they are reversed.
    int Range(int min, int max);
    /// In [min, max].
    float Range(float min, float max);
    /// In [0, 1).
    float Value();

private:
    uint64_t state;
};

/// The game's dice: one shared stream, seeded from the system until Seed is called. Usable from any thread.
class Random
{
public:
    static void Seed(uint64_t seed);

    static uint64_t Next();
    /// In [min, max); see RandomGenerator.
    static int Range(int min, int max);
    /// In [min, max].
    static float Range(float min, float max);
    /// In [0, 1).
    static float Value();

    template <class List>
    static void Shuffle(List& list)
    {
        const int count = static_cast<int>(std::size(list));
        for (int index = 0; index + 1 < count; ++index)
        {
            std::iter_swap(std::begin(list) + index, std::begin(list) + Range(index, count));
        }
    }

    /// A version 4 GUID in lower case with hyphens. Drawn from the system, never from the seed.
    static std::string NewGuid();
};

} // namespace Platform

/*
 * Converts volumes between the linear scale and decibels, where 1 is 0 dB and 0.1 is -20 dB.
 */
#pragma once

#include <algorithm>
#include <cmath>

namespace OrvelEngine::Utils
{

/// Silence is -100 dB.
inline float LinearToDb(float volume01)
{
    // The floor keeps zero out of the logarithm.
    constexpr float Quietest = 0.00001f;
    return 20 * std::log10(std::max(Quietest, volume01));
}

inline float DbToLinear(float volumeInDb)
{
    return std::pow(10.0f, volumeInDb / 20);
}

} // namespace OrvelEngine::Utils

#pragma once

#include <span>

/// Measures the interleaved stereo mix that AudioDevice::Render gives.
namespace Testing
{

enum class Channel
{
    Left,
    Right,
};

/// The amplitude of one frequency in the mix.
double ToneLevel(std::span<const float> mix, double hertz, Channel channel = Channel::Left);

} // namespace Testing

/*
 * Converts colours between floats and bytes and multiplies them channel by channel, rounding to
 * the nearest byte.
 */
#pragma once

#include <algorithm>
#include <cstdint>

#include "platform/math/color.h"

namespace Platform
{

/// A colour of one byte a channel, as pixels and vertices store it.
struct Color32
{
    constexpr Color32() = default;
    constexpr Color32(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255) : r(r), g(g), b(b), a(a) {}
    constexpr Color32(const Color& color)
        : r(ToByte(color.r)), g(ToByte(color.g)), b(ToByte(color.b)), a(ToByte(color.a))
    {
    }

    constexpr Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
    constexpr Color32 Premultiplied() const { return {Scale(r, a), Scale(g, a), Scale(b, a), a}; }

    constexpr Color32 operator*(Color32 other) const
    {
        return {Scale(r, other.r), Scale(g, other.g), Scale(b, other.b), Scale(a, other.a)};
    }
    constexpr bool operator==(const Color32&) const = default;

    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;
    std::uint8_t a = 255;

private:
    static constexpr std::uint8_t ToByte(float channel)
    {
        // Values above 1 become 255; negative ones and NaN fail the comparison and give 0. A
        // channel of 0.5 gives 128.
        return channel > 0 ? static_cast<std::uint8_t>(std::min(channel, 1.0f) * 255 + 0.5f) : 0;
    }
    static constexpr std::uint8_t Scale(unsigned value, unsigned factor)
    {
        // Adding 127 rounds to nearest: 128 times 128 gives 16511 / 255, so 64. A factor of 255
        // leaves the value unchanged, and the result never exceeds either input, so premultiplied
        // channels stay within alpha.
        return static_cast<std::uint8_t>((value * factor + 127) / 255);
    }
};

} // namespace Platform

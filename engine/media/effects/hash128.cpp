/*
 * Builds 128-bit hashes by mixing values one after another into two 64-bit halves, so the order of
 * the Append calls matters.
 */
#include "engine/media/effects/hash128.h"

#include "platform/text/format.h"

#include <algorithm>
#include <bit>

namespace OrvelEngine::Effects
{
namespace
{

std::uint64_t Scramble(std::uint64_t value)
{
    value = (value ^ (value >> 30)) * 0xbf58476d1ce4e5b9;
    value = (value ^ (value >> 27)) * 0x94d049bb133111eb;
    return value ^ (value >> 31);
}

// Truncates: 0.5 gives 127. Negative values and NaN give 0, and the cap keeps large ones within 32
// bits.
std::uint64_t Channel(float value)
{
    return value > 0 ? static_cast<std::uint32_t>(std::min(value * 255, 1e9f)) : 0;
}

} // namespace

Hash128 Hash128::OfColor(const Color& color)
{
    return {Channel(color.a) | Channel(color.r) << 32, Channel(color.g) | Channel(color.b) << 32};
}

Hash128& Hash128::Append(int value)
{
    return Mix(static_cast<std::uint32_t>(value));
}

Hash128& Hash128::Append(float value)
{
    return Mix(std::bit_cast<std::uint32_t>(value));
}

Hash128& Hash128::Append(std::string_view text)
{
    // std::hash promises equal results only within one run of the program, so hashes that include
    // text must not be stored.
    return Mix(std::hash<std::string_view>{}(text));
}

Hash128& Hash128::Append(const Hash128& other)
{
    return Mix(other.low).Mix(other.high);
}

std::string Hash128::ToString() const
{
    return Format("{0:x16}{1:x16}", high, low);
}

Hash128& Hash128::Mix(std::uint64_t value)
{
    low = Scramble(Scramble(low) + value);
    high = Scramble(high + std::rotl(low, 32) + 1);
    // Forces a bit on so that mixing can't end in an invalid hash.
    high |= IsValid() ? 0 : 1;
    return *this;
}

} // namespace OrvelEngine::Effects

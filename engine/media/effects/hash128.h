#pragma once

#include "engine/core/vocabulary.h"
#include "platform/math/color.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace OrvelEngine::Effects
{

/// A key of the material cache. All zero is invalid, and appending never leaves it so.
struct Hash128
{
    std::uint64_t low = 0;
    std::uint64_t high = 0;

    /// Colours that agree in eight bits a channel hash alike.
    static Hash128 OfColor(const Color& color);

    Hash128& Append(int value);
    Hash128& Append(float value);
    Hash128& Append(std::string_view text);
    Hash128& Append(const Hash128& other);

    bool IsValid() const { return low != 0 || high != 0; }
    std::string ToString() const;
    auto operator<=>(const Hash128&) const = default;

private:
    Hash128& Mix(std::uint64_t value);
};

} // namespace OrvelEngine::Effects

#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/graphics/render/draw_command.h"

namespace Platform
{

/// Compares each frame's drawings with those of the frame before, to find the parts of the picture that must be drawn
/// again.
class DamageTracker
{
public:
    /// A few boxes that together hold every pixel that may differ; none when nothing changed.
    std::span<const PixelBox> Update(std::span<const DrawCommand> commands, const PixelBox& picture);

    /// The number of commands at the last update.
    std::size_t LastCount() const { return lastStates.size(); }

    /// Whether the last update's picture was of these commands alone, as they are.
    bool Shows(std::span<const DrawCommand> commands, const PixelBox& picture) const;

    /// How many leading commands lie below the first that differs from the last update over `largeArea` pixels or
    /// more, as it was or as it is; all when none does.
    std::size_t DepthBelowChange(std::span<const DrawCommand> commands, std::int64_t largeArea) const;

    /// What the next update would report, without it.
    std::span<const PixelBox> Differences(std::span<const DrawCommand> commands, const PixelBox& picture);

    /// Makes the next update report the whole picture.
    void Invalidate() { lastPicture = {}; }

private:
    void Compare(std::span<const DrawCommand> commands);
    void Add(PixelBox box);

    std::vector<DrawState> lastStates;
    PixelBox lastPicture;
    std::vector<PixelBox> damage;
};

} // namespace Platform

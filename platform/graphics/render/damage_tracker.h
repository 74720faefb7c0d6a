#pragma once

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

    /// How many leading commands are as they were at the last update.
    std::size_t Unchanged(std::span<const DrawCommand> commands, const PixelBox& picture) const;

    /// The number of commands at the last update.
    std::size_t LastCount() const { return lastStates.size(); }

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

#pragma once

#include <cstdint>
#include <span>
#include <utility>

#include "platform/graphics/gpu/batcher.h"

namespace Platform
{

class RenderTarget;

/// Tells the bound vertex array that the bound buffer holds BatchVertex values.
void DescribeBatchVertex();

/// Turns commands into draw calls. It needs a context.
class Painter
{
public:
    /// The painter of the process's context.
    static Painter& Get();

    /// Draws the commands over black, leaving the target alone outside `area`. Gives the number of draw calls.
    int Repaint(RenderTarget& target, const PixelBox& area, std::span<const DrawCommand> commands);

    /// Draws them over what the target holds.
    int PaintOver(RenderTarget& target, const PixelBox& area, std::span<const DrawCommand> commands);

    /// The pixels that the draw calls covered since the last call, overdraw included.
    std::int64_t TakeFilledPixels() { return std::exchange(filledPixels, 0); }

private:
    Painter();

    /// Samples the finest level of a smooth texture alone, as its mipmaps would where a pixel spans few texels, at
    /// less cost: for clamped textures and for repeated ones. Where every pixel's centre lies on a texel's centre,
    /// it reads the nearest texel, which is what a linear filter reads there too, at less cost still.
    void SampleFinestLevel(const Batch& batch);

    Batcher batcher;
    unsigned finestLevel[2]{};
    unsigned nearestTexel[2]{};
    std::int64_t filledPixels = 0;
};

} // namespace Platform

#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <vector>

#include "platform/graphics/render/damage_tracker.h"
#include "platform/graphics/render/draw_command.h"

namespace Platform
{

class RenderTarget;

/// A copy of the lower drawings of the picture, those below the ones that change over a large area: a scene below a
/// window that opens or closes. A box is then repainted by one copy and the drawings above, not by every layer below.
/// What changes a little down there, such as a button that pulses or an item that blinks on a board, is mended in the
/// copy.
class Backdrop
{
public:
    Backdrop();
    ~Backdrop();

    /// Repaints the boxes of the picture, taking a copy first when the boxes are large enough for it to pay.
    /// `lastFrame` has the drawings that the picture shows. Gives the number of draw calls.
    int Repaint(RenderTarget& picture, std::span<const PixelBox> boxes, std::span<const DrawCommand> commands,
                DamageTracker& lastFrame);

    /// How many commands the copy holds; none without one.
    std::size_t Depth() const { return held ? kept.LastCount() : 0; }

    void Forget();

private:
    void ForgetBase();
    bool Mend(std::span<const DrawCommand> commands);
    static bool Mend(RenderTarget& copy, DamageTracker& tracker, std::span<const DrawCommand> commands,
                     std::ptrdiff_t moved);
    bool Take(RenderTarget& picture, std::span<const PixelBox> boxes, std::span<const DrawCommand> commands,
              DamageTracker& lastFrame);
    /// Paints the commands up to `depth` over the copy, which then holds them too.
    void Deepen(std::span<const DrawCommand> commands, std::size_t depth);
    /// The commands above the copy, after the masks that are open where the copy ends, which it keeps no stencil of.
    std::span<const DrawCommand> Upper(std::span<const DrawCommand> commands);
    /// The commands from `from` up to `to`, after the masks that are open at `from`.
    std::span<const DrawCommand> Between(std::span<const DrawCommand> commands, std::size_t from, std::size_t to);

    std::unique_ptr<RenderTarget> target;
    DamageTracker kept; ///< Of the commands in the copy.
    /// The copy as it was taken, before the layers that came to rest over it were painted on; none while it holds
    /// only those.
    std::unique_ptr<RenderTarget> base;
    DamageTracker baseKept;
    std::vector<DrawCommand> upper;
    std::ptrdiff_t lastCount = 0; ///< Of all the commands, when the copy was last mended or taken.
    std::vector<PixelBox> stale;  ///< Where the picture differed from a copy just taken of it.
    bool fromPicture = false;     ///< Whether the copy was taken of the picture in this frame.
    bool held = false;
};

} // namespace Platform

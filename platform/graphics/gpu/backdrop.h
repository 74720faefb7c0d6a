#pragma once

#include <memory>
#include <span>
#include <vector>

#include "platform/graphics/render/draw_command.h"

namespace Platform
{

class RenderTarget;

/// A copy of the lower drawings of the picture, those that stay while the ones above them move: a scene below a window
/// that opens or closes. A box is then repainted by one copy and the drawings above, not by every layer below.
class Backdrop
{
public:
    Backdrop();
    ~Backdrop();

    /// What stayed of the commands, which the copy may be taken of.
    struct Steadiness
    {
        std::size_t steady = 0; ///< The leading commands that are as they were in the two frames before.
        std::size_t shown = 0;  ///< The number of leading commands that the picture shows alone; any larger than all.
    };

    /// Repaints the boxes of the picture, taking a copy first when the boxes are large enough for it to pay. Gives the
    /// number of draw calls.
    int Repaint(RenderTarget& picture, std::span<const PixelBox> boxes, std::span<const DrawCommand> commands,
                const Steadiness& steadiness);

    /// How many commands the copy holds; none without one.
    std::size_t Depth() const { return states.size(); }

    void Forget();

private:
    bool Holds(const RenderTarget& picture, std::span<const DrawCommand> commands) const;
    bool Take(RenderTarget& picture, std::span<const PixelBox> boxes, std::span<const DrawCommand> commands,
              const Steadiness& steadiness);

    std::unique_ptr<RenderTarget> target;
    std::vector<DrawState> states;
    bool held = false;
};

} // namespace Platform

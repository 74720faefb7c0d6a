#pragma once

#include <cstdint>

#include "platform/objects/component.h"

namespace Platform
{

class RenderTarget;
class Texture;

/// A component on a camera's node that redraws the picture as that camera leaves it. While one is enabled, every
/// frame is drawn in full.
class PostPass : public Component
{
public:
    /// Must fill `destination`, usually with `destination.Blit(source, material)`.
    virtual void Render(const Texture& source, RenderTarget& destination) = 0;

    /// Of the settings that shape the picture, for a pass whose picture depends on nothing but them and its source; 0
    /// for one that must run every frame. While the last pass of a frame and everything drawn before it stay as they
    /// were, the renderer keeps that pass's picture and redraws only what changes above it.
    virtual std::uint64_t SteadyKey() const { return 0; }

    /// For a steady pass whose picture is costly to make: in the frame it comes on as the last pass, when every pass is
    /// steady, the renderer may call this in place of Render. The pass reads what it needs of `source` and gives true
    /// to leave the picture as it stands for that frame; in the next frames, while the passes and what lies below them
    /// stay as they were, the renderer calls Continue in place of Render, one step a frame, and shows what lies below
    /// the pass until the frame after it is done. Given false, the renderer calls Render at once.
    virtual bool Start(const Texture& /*source*/) { return false; }

    enum class Progress
    {
        Going, ///< It has more to do in a later frame; what it left in `destination` is not shown before it is done.
        Done,  ///< It filled `destination` with its picture.
        Lost,  ///< It has no picture begun (as after it was switched off meanwhile), and the renderer calls Render.
    };

    /// Goes on with the picture that Start began, a share of the work a frame.
    virtual Progress Continue(RenderTarget& /*destination*/) { return Progress::Lost; }
};

} // namespace Platform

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
    /// to leave the picture as it stands for that frame; the next frame, if the passes and what lies below them stay as
    /// they were, the renderer calls Finish in place of Render and redraws what follows over its picture. Given false,
    /// the renderer calls Render at once.
    virtual bool Start(const Texture& /*source*/) { return false; }

    /// Fills `destination` with the picture that Start began. Gives false, leaving `destination` alone, when it has
    /// none (as after it was switched off meanwhile); the renderer then calls Render.
    virtual bool Finish(RenderTarget& /*destination*/) { return false; }
};

} // namespace Platform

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
};

} // namespace Platform

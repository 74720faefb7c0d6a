#pragma once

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
};

} // namespace Platform

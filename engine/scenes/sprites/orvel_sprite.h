#pragma once

#include "engine/scenes/sprites/rendered_sprite.h"
#include "platform/graphics/sprite_renderer.h"

namespace OrvelEngine
{
/// Shows a sprite in the world, with its lower left corner at the node.
class OrvelSprite : public RenderedSprite<SpriteRenderer>
{
public:
    static void Describe(Type<OrvelSprite>& type);

    void ApplySprite(bool showLog = true) override;
    /// The sprite reaches left of the node, as one that lies turned in its atlas does. Also true without a sprite.
    bool IsRotated() const;

protected:
    void ApplySpriteInternal(bool showLog) override;
    void ApplyDefaultSprite() override;
};
} // namespace OrvelEngine

#pragma once

#include "engine/scenes/sprites/radial_fill.h"
#include "engine/scenes/sprites/rendered_sprite.h"
#include "platform/graphics/mesh_renderer.h"

#include <optional>

namespace OrvelEngine
{
/// Shows a share of a sprite, clockwise from twelve o'clock: a progress ring or a timer. It fills the node's UI
/// rectangle when there is one.
class RadialFilledSprite final : public RenderedSprite<MeshRenderer>
{
public:
    static void Describe(Type<RadialFilledSprite>& type);

    float Fill() const { return fill; }
    void SetFill(float value);
    OrvelEngine::SpriteAlignment SpriteAlignment() const { return alignment; }
    void SetSpriteAlignment(OrvelEngine::SpriteAlignment value);
    /// That of the first sprite it showed.
    Vector2 Size();

protected:
    void OnCreate() override;
    void OnUpdate() override;
    bool NamesSprite() const override { return !Sprite().empty() && !Group().empty(); }
    void ApplySpriteInternal(bool showLog) override;
    void ApplyDefaultSprite() override { SetMaterial(nullptr); }

private:
    Vector2 Area();
    void MovePivot();
    void Rebuild();

    float fill = 1;
    OrvelEngine::SpriteAlignment alignment = OrvelEngine::SpriteAlignment::BottomLeft;
    std::optional<Vector2> size;
    Vector2 builtArea;
};
} // namespace OrvelEngine

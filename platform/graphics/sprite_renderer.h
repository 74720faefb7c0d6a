#pragma once

#include <memory>

#include "platform/graphics/drawable.h"
#include "platform/graphics/mesh.h"
#include "platform/math/color.h"

namespace Platform
{

class Sprite;

enum class SpriteDrawMode
{
    Simple,
    Sliced,
    Tiled,
};

/// Shows a sprite in the world, with its pivot at the node.
class SpriteRenderer : public Renderer
{
public:
    static void Describe(Type<SpriteRenderer>& type);

    const std::shared_ptr<Sprite>& GetSprite() const { return sprite; }
    void SetSprite(std::shared_ptr<Sprite> value);

    Color GetColor() const { return color; }
    void SetColor(Color value) { ScreenChanges::Set(color, value); }

    SpriteDrawMode DrawMode() const { return drawMode; }
    void SetDrawMode(SpriteDrawMode mode);

    /// In units. It is the sprite's own size in the simple mode, and while the size that was set is zero.
    Vector2 Size() const;
    void SetSize(Vector2 value);

    bool FlipX() const { return flipX; }
    void SetFlipX(bool flip) { ScreenChanges::Set(flipX, flip); }
    bool FlipY() const { return flipY; }
    void SetFlipY(bool flip) { ScreenChanges::Set(flipY, flip); }

    /// The rectangle drawn, in the node's space and in the world.
    Rect LocalBounds() const;
    Rect Bounds() const;

    void Submit(DrawList& list) override;

private:
    Rect Area() const;
    void RebuildMesh();

    std::shared_ptr<Sprite> sprite;
    Color color{1, 1, 1, 1};
    SpriteDrawMode drawMode = SpriteDrawMode::Simple;
    Vector2 size{0, 0};
    bool flipX = false;
    bool flipY = false;
    Mesh mesh;
    bool meshIsStale = true;
};

} // namespace Platform

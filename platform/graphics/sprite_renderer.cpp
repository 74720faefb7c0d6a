/*
 * Turns a sprite, draw mode and size into a mesh and submits it with the node's transform. The
 * setters for these three mark the mesh stale, and the next Submit with a sprite rebuilds it.
 * Flips and colour go into the draw item instead, so changing them costs no rebuild.
 */
#include "platform/graphics/sprite_renderer.h"

#include "platform/core/screen_changes.h"
#include "platform/graphics/draw_list.h"
#include "platform/graphics/sprite.h"
#include "platform/math/bounds.h"
#include "platform/types/type.h"

namespace Platform
{
namespace
{

Affine Mirror(bool x, bool y)
{
    return {.xAxis = {x ? -1.0f : 1.0f, 0}, .yAxis = {0, y ? -1.0f : 1.0f}};
}

} // namespace

void SpriteRenderer::Describe(Type<SpriteRenderer>& type)
{
    type.Base<Renderer>()
        .Field("sprite", &SpriteRenderer::GetSprite, &SpriteRenderer::SetSprite)
        .Field("color", &SpriteRenderer::color)
        .Field("drawMode", &SpriteRenderer::DrawMode, &SpriteRenderer::SetDrawMode)
        .Field("size", &SpriteRenderer::size, &SpriteRenderer::SetSize)
        .Field("flipX", &SpriteRenderer::flipX)
        .Field("flipY", &SpriteRenderer::flipY)
        .Property("Bounds", &SpriteRenderer::Bounds);
}

void SpriteRenderer::SetSprite(std::shared_ptr<Sprite> value)
{
    // Must come before Set, which takes over the value. An earlier stale mark is kept.
    meshIsStale = meshIsStale || sprite != value;
    ScreenChanges::Set(sprite, std::move(value));
}

void SpriteRenderer::SetDrawMode(SpriteDrawMode mode)
{
    meshIsStale = meshIsStale || drawMode != mode;
    ScreenChanges::Set(drawMode, mode);
}

Vector2 SpriteRenderer::Size() const
{
    // A size of exactly (0, 0) counts as not set.
    const bool isNative = drawMode == SpriteDrawMode::Simple || size == Vector2{};
    return sprite && isNative ? sprite->Size() : size;
}

void SpriteRenderer::SetSize(Vector2 value)
{
    meshIsStale = meshIsStale || size != value;
    ScreenChanges::Set(size, value);
}

Rect SpriteRenderer::LocalBounds() const
{
    // Mirroring turns about the pivot, so a sprite with an off-centre pivot moves to the node's
    // other side.
    return BoundsOf(Mirror(flipX, flipY), Area());
}

Rect SpriteRenderer::Bounds() const
{
    return BoundsOf(GetNode().LocalToWorld(), LocalBounds());
}

void SpriteRenderer::Submit(DrawList& list)
{
    // Returns before the stale flag is cleared, so the mesh is still rebuilt once there is a
    // sprite.
    if (!sprite)
    {
        return;
    }
    if (std::exchange(meshIsStale, false))
    {
        RebuildMesh();
    }
    // The mirror applies first, in the node's own space, then the node's transform. The item
    // points to this renderer's mesh and does not own it.
    list.Add({&mesh, GetNode().LocalToWorld() * Mirror(flipX, flipY), sprite->GetTexture().get(), GetMaterial().get(),
              color});
}

Rect SpriteRenderer::Area() const
{
    if (!sprite)
    {
        return {};
    }
    // A pivot of (0.5, 0.5) and a size of 2 by 4 put the corners at (-1, -2) and (1, 2).
    const Vector2 corner = -sprite->Pivot() * Size();
    return Rect::FromCorners(corner, corner + Size());
}

void SpriteRenderer::RebuildMesh()
{
    mesh.Clear();
    switch (drawMode)
    {
    case SpriteDrawMode::Simple:
        mesh.AddSprite(Area(), *sprite);
        break;
    case SpriteDrawMode::Sliced:
        // The last argument is the size of one pixel in units: 0.01 at 100 pixels per unit.
        mesh.AddSliced(Area(), *sprite, 1 / sprite->PixelsPerUnit());
        break;
    case SpriteDrawMode::Tiled:
        mesh.AddTiled(Area(), *sprite, 1 / sprite->PixelsPerUnit());
        break;
    }
}

} // namespace Platform

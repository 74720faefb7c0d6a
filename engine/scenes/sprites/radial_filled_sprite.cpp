/*
 * Draws part of a sprite as a mesh that it generates itself. A changed fill, alignment or area, or
 * a newly applied sprite, leads to Rebuild, which takes the fan from RadialFill::Make, stretches
 * it over the area and hands the renderer a new mesh. The area is the size of the node's
 * RectTransform if it has one, otherwise that of the sprite.
 */
#include "engine/scenes/sprites/radial_filled_sprite.h"

#include "platform/graphics/mesh.h"
#include "platform/graphics/sprite.h"
#include "platform/math/scalar.h"
#include "platform/types/type.h"
#include "platform/ui/rect_transform.h"

namespace OrvelEngine
{
void RadialFilledSprite::Describe(Type<RadialFilledSprite>& type)
{
    using Self = RadialFilledSprite;
    type.Base<OrvelAbstractSprite>()
        .Field("fill", &Self::fill)
        .Field("alignment", &Self::alignment)
        .Property("Fill", &Self::Fill, &Self::SetFill)
        .Property("SpriteAlignment", &Self::SpriteAlignment, &Self::SetSpriteAlignment)
        .Property("Size", &Self::Size);
}

void RadialFilledSprite::SetFill(float value)
{
    if (std::exchange(fill, value) != value)
    {
        Rebuild();
    }
}

void RadialFilledSprite::SetSpriteAlignment(OrvelEngine::SpriteAlignment value)
{
    if (value != alignment)
    {
        alignment = value == SpriteAlignment::Custom ? SpriteAlignment::Center : value;
        // The pivot and the mesh origin both come from AlignmentPoint, so they have to change
        // together, or the picture would shift against its rectangle.
        MovePivot();
        Rebuild();
    }
}

Vector2 RadialFilledSprite::Size()
{
    if (const auto sprite = EngineSprite(); sprite && !size)
    {
        size = sprite->Size();
    }
    return size.value_or(Vector2());
}

void RadialFilledSprite::OnCreate()
{
    MovePivot();
}

void RadialFilledSprite::OnUpdate()
{
    if (Area() != builtArea)
    {
        Rebuild();
    }
}

void RadialFilledSprite::ApplySpriteInternal(bool)
{
    if (!GetLoadedSprite())
    {
        ApplyDefaultSprite();
        return;
    }
    ApplyMaterial();
    Rebuild();
}

Vector2 RadialFilledSprite::Area()
{
    const auto* rect = GetComponent<RectTransform>();
    return rect ? rect->Size() : Size();
}

void RadialFilledSprite::MovePivot()
{
    if (auto* rect = GetComponent<RectTransform>())
    {
        rect->SetPivot(AlignmentPoint(alignment));
    }
}

void RadialFilledSprite::Rebuild()
{
    const auto sprite = EngineSprite();
    if (!sprite)
    {
        return;
    }
    // Make has points for 0..1 only, so fill is limited here however it was set: 1.5 becomes 1, a
    // negative value or NaN becomes 0.
    fill = fill > 0 ? std::min(fill, 1.0f) : 0;
    builtArea = Area();
    const RadialFill shape = RadialFill::Make(fill);
    const Vector2 origin = AlignmentPoint(alignment);
    const Rect uv = sprite->Uv();

    auto mesh = std::make_shared<Mesh>();
    mesh->SetName("Generated Mesh");
    for (const Vector2 point : shape.points)
    {
        // With a bottom left origin and an area of 200 by 100, the point (1, 0.5) lands on (200,
        // 50).
        mesh->AddVertex((point - origin) * builtArea, uv.Min() + point * uv.Size());
    }
    for (std::uint32_t segment = 0; segment < shape.segments; ++segment)
    {
        mesh->AddTriangle(0, segment + 1, segment + 2);
    }
    GetRenderer().SetMesh(std::move(mesh));
}
} // namespace OrvelEngine

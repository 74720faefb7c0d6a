/*
 * Turns a sprite or a plain colour into the mesh an image shows. Setters mark the vertices dirty,
 * and PopulateMesh then picks a plain, sliced or tiled mesh, or a radial fan. A straight fill is
 * built as a mesh first and cut to length afterwards, so both steps must agree on the area. Sprite
 * lookups go through ActiveSprite, where the override wins and the result may be null.
 */
#include "platform/ui/canvas/image.h"

#include "platform/graphics/sprite.h"
#include "platform/math/scalar.h"
#include "platform/types/type.h"
#include "platform/ui/canvas/canvas.h"

namespace Platform
{

namespace
{

/// Folds what lies beyond `cut` onto it. The mesh must be a grid of upright rectangles.
void CutGrid(Mesh& mesh, int axis, float cut, bool keepUpperSide)
{
    const std::span<Vertex> vertices = mesh.EditVertices();
    const auto along = [axis](const Vertex& vertex) { return vertex.position[axis]; };
    const Vertex* below = nullptr;
    const Vertex* above = nullptr;
    for (const Vertex& vertex : vertices)
    {
        if (along(vertex) <= cut && (!below || along(vertex) > along(*below)))
        {
            below = &vertex;
        }
        if (along(vertex) >= cut && (!above || along(vertex) < along(*above)))
        {
            above = &vertex;
        }
    }
    if (!below || !above)
    {
        return;
    }

    // With columns at 0, 10, 90 and 100 and a cut at 50, the neighbours are 10 and 90 and the
    // coordinate is taken halfway between theirs. It must be read before the next loop, which
    // moves the vertices these pointers refer to.
    const float uvAtCut = Lerp(below->uv[axis], above->uv[axis], InverseLerp(along(*below), along(*above), cut));
    for (Vertex& vertex : vertices)
    {
        if (keepUpperSide ? along(vertex) < cut : along(vertex) > cut)
        {
            vertex.position[axis] = cut;
            vertex.uv[axis] = uvAtCut;
        }
    }
}

/// Where a ray from the middle of the unit square leaves it, a share of a turn clockwise from the top.
Vector2 PointOnSquare(float turn)
{
    const float angle = turn * 360 * RadiansPerDegree;
    const Vector2 direction{std::sin(angle), std::cos(angle)};
    // Dividing by the longer component stretches the direction until it meets a side: at 0.125 of
    // a turn both are about 0.707, which gives the corner (1, 1).
    return Vector2{0.5f, 0.5f} + direction * (0.5f / std::max(std::abs(direction.x), std::abs(direction.y)));
}

} // namespace

void Image::Describe(Type<Image>& type)
{
    type.Base<Graphic>()
        .Field("sprite", &Image::GetSprite, &Image::SetSprite)
        .Field("solid", &Image::solid)
        .Field("type", &Image::GetType, &Image::SetType)
        .Field("preserveAspect", &Image::PreserveAspect, &Image::SetPreserveAspect)
        .Field("borderScale", &Image::BorderScale, &Image::SetBorderScale)
        .Field("fill", &Image::FillAmount, &Image::SetFillAmount)
        .Field("fillMethod", &Image::GetFillMethod, &Image::SetFillMethod)
        .Field("fillReversed", &Image::FillReversed, &Image::SetFillReversed)
        .Field("fillKeepsEnd", &Image::FillKeepsEnd, &Image::SetFillKeepsEnd)
        .Method("SetNativeSize", &Image::SetNativeSize);
}

void Image::SetSprite(std::shared_ptr<Sprite> value)
{
    ReplaceSprite(sprite, std::move(value));
}

void Image::SetOverrideSprite(std::shared_ptr<Sprite> value)
{
    ReplaceSprite(overrideSprite, std::move(value));
}

void Image::ReplaceSprite(std::shared_ptr<Sprite>& slot, std::shared_ptr<Sprite> value)
{
    if (slot == value)
    {
        return;
    }
    // Measured before the slot changes, as NativeSize reads through it. A sprite replaced beneath
    // an override leaves the size as it was, so the layout stays clean.
    const Vector2 sizeBefore = NativeSize();
    slot = std::move(value);
    SetVerticesDirty();
    if (NativeSize() != sizeBefore)
    {
        SetLayoutDirty();
    }
}

void Image::SetFillAmount(float value)
{
    // NaN fails the comparison and becomes 0; kept, it would differ from itself and dirty the mesh
    // on each call.
    SetMeshSetting(fillAmount, value > 0 ? std::min(value, 1.0f) : 0.0f);
}

// Needs an active sprite. With 100 reference pixels per unit on the canvas and 50 on the sprite, a
// pixel covers 2 units.
float Image::UnitsPerPixel() const
{
    const Canvas* canvas = GetRectTransform().GetCanvas();
    return (canvas ? canvas->ReferencePixelsPerUnit() : 1) / ActiveSprite()->PixelsPerUnit();
}

Vector2 Image::NativeSize() const
{
    return ActiveSprite() ? ActiveSprite()->TextureRect().Size() * UnitsPerPixel() : Vector2{};
}

void Image::SetNativeSize()
{
    if (ActiveSprite())
    {
        GetRectTransform().SetSize(NativeSize());
    }
}

const Texture* Image::MainTexture() const
{
    return ActiveSprite() ? ActiveSprite()->GetTexture().get() : Texture::White().get();
}

void Image::Submit(DrawList& list, float alpha)
{
    if (solid || ActiveSprite())
    {
        Graphic::Submit(list, alpha);
    }
}

LayoutSizes Image::GetLayoutSizes(int axis)
{
    // A picture that stretches must not make its panel any larger than the content needs.
    const bool stretches = imageType == ImageType::Sliced || imageType == ImageType::Tiled;
    return {0, stretches ? 0 : NativeSize()[axis], -1};
}

Rect Image::DrawnArea() const
{
    const Rect& rect = GetRectTransform().LocalRect();
    if (!preserveAspect || !ActiveSprite())
    {
        return rect;
    }
    const Vector2 native = ActiveSprite()->TextureRect().Size();
    // The smaller ratio makes both sides fit: a 50 by 50 sprite in a 200 by 100 rectangle is
    // scaled by 2 and leaves 50 units free on the left and right.
    const Vector2 size = native * std::min(rect.width / native.x, rect.height / native.y);
    const Vector2 corner = rect.Center() - size / 2;
    return {corner.x, corner.y, size.x, size.y};
}

void Image::PopulateMesh(Mesh& target)
{
    const Sprite* shown = ActiveSprite().get();
    const bool filled = imageType == ImageType::Filled;
    if (filled && fillAmount == 0)
    {
        return;
    }
    if (filled && fillMethod == FillMethod::Radial)
    {
        AddRadialFill(target);
        return;
    }

    const Rect& rect = GetRectTransform().LocalRect();
    if (!shown)
    {
        Graphic::PopulateMesh(target);
    }
    else if (imageType == ImageType::Tiled)
    {
        target.AddTiled(rect, *shown, UnitsPerPixel() * borderScale);
    }
    else if (imageType != ImageType::Simple && shown->HasBorder())
    {
        target.AddSliced(SlicedArea(), *shown, UnitsPerPixel() * borderScale);
    }
    else
    {
        target.AddSprite(DrawnArea(), *shown);
    }

    if (filled && fillAmount < 1)
    {
        // The share is measured along the full area, even when SlicedArea has already shortened
        // the mesh. The cut then falls on the mesh's end and changes nothing, unless the caps made
        // it longer than the fill.
        CutToFill(target, shown && shown->HasBorder() ? rect : DrawnArea());
    }
}

Rect Image::SlicedArea() const
{
    const Rect& rect = GetRectTransform().LocalRect();
    if (imageType != ImageType::Filled || !fillKeepsEnd)
    {
        return rect;
    }
    // A fill that is shorter than the two caps is cut after all, rather than squashed.
    const int axis = FillAxis();
    const Vector4& border = ActiveSprite()->Border();
    const float caps = (axis == 0 ? border.x + border.z : border.y + border.w) * UnitsPerPixel() * borderScale;
    const float length = rect.Size()[axis];
    Vector2 empty;
    // For a length of 100 with caps of 20 in total, a fill of 0.5 leaves 50 empty. A fill of 0.1
    // leaves 80, so the mesh is 20 long and CutToFill trims it to 10. The outer maximum covers a
    // rectangle shorter than its caps.
    empty[axis] = std::max(length - std::max(length * fillAmount, caps), 0.0f);
    return fillReversed ? Rect::FromCorners(rect.Min() + empty, rect.Max())
                        : Rect::FromCorners(rect.Min(), rect.Max() - empty);
}

void Image::CutToFill(Mesh& target, const Rect& area) const
{
    const int axis = FillAxis();
    // A reversed fill of 0.3 cuts at 0.7 and keeps what lies above.
    const float share = fillReversed ? 1 - fillAmount : fillAmount;
    CutGrid(target, axis, area.Min()[axis] + area.Size()[axis] * share, fillReversed);
}

void Image::AddRadialFill(Mesh& target) const
{
    const Rect area = DrawnArea();
    const Rect uv = ActiveSprite() ? ActiveSprite()->Uv() : Rect{0, 0, 1, 1};
    const auto add = [&](Vector2 point) {
        if (fillReversed)
        {
            // Position and texture coordinate are mirrored together, so the sweep changes
            // direction while the picture stays unflipped.
            point.x = 1 - point.x;
        }
        return target.AddVertex(area.Min() + area.Size() * point, uv.Min() + uv.Size() * point);
    };

    const std::uint32_t middle = add({0.5f, 0.5f});
    add(PointOnSquare(0));
    for (const float corner : {0.125f, 0.375f, 0.625f, 0.875f, 1.0f})
    {
        // The fan stops at each corner of the square so that its outline stays straight. A fill of
        // 0.5 adds points at 0.125, 0.375 and 0.5, which makes three triangles. Each triangle
        // relies on the previous point having the index just before its own.
        const std::uint32_t next = add(PointOnSquare(std::min(corner, fillAmount)));
        target.AddTriangle(middle, next - 1, next);
        if (corner >= fillAmount)
        {
            break;
        }
    }
}

} // namespace Platform

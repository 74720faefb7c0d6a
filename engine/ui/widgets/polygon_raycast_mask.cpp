/*
 * Tests a screen point against a polygon that follows its node's picture. A hit test asks Polygon
 * for the world outline, which CachePath rebuilds only when the transform version, the rectangle
 * or the sliced sprite differs from the last build. A rebuild takes the path from sprite fractions
 * through slicing, mirroring and scaling into the world, where the test point is brought too.
 * Moved points and new flips are not part of that comparison, so their setters drop the cached
 * placement themselves.
 */
#include "engine/ui/widgets/polygon_raycast_mask.h"

#include "engine/ui/widgets/flip_image.h"
#include "platform/graphics/sprite.h"
#include "platform/math/scalar.h"
#include "platform/types/type.h"

#include <algorithm>

namespace OrvelEngine::UI
{

namespace
{

float Cross(Vector2 a, Vector2 b)
{
    return a.x * b.y - a.y * b.x;
}

/// An edge holds its lower end but not its upper one, so a corner on the test ray counts once.
bool Contains(const std::vector<Vector2>& polygon, Vector2 point)
{
    bool inside = false;
    for (std::size_t i = 0; i < polygon.size(); ++i)
    {
        const Vector2 from = polygon[i];
        const Vector2 to = polygon[(i + 1) % polygon.size()];
        // Only an edge whose ends lie on different sides of the point's height counts, so
        // InverseLerp never gets a level one. In a unit square, (0.5, 0.5) is left of the edge at
        // x = 1 but not of the one at x = 0: one flip, so inside.
        if ((from.y > point.y) != (to.y > point.y) && point.x < Lerp(from.x, to.x, InverseLerp(from.y, to.y, point.y)))
        {
            inside = !inside;
        }
    }
    return inside;
}

/// How a sliced image stretches its sprite along one axis: the two border lines as fractions of the sprite, and where
/// they are drawn as fractions of the rectangle.
struct Slicing
{
    // With borders of 0.2 and a natural size of 100, a rectangle of 300 draws the lines at 0.067
    // and 0.933. A rectangle of 30 cannot hold the 40 that the borders take, so room becomes 40
    // and both lines land on 0.5.
    Slicing(const Image& image, int axis)
    {
        const Sprite& sprite = *image.ActiveSprite();
        const float pixels = sprite.TextureRect().Size()[axis];
        const float start = (axis == 0 ? sprite.Border().x : sprite.Border().y) / pixels;
        const float end = (axis == 0 ? sprite.Border().z : sprite.Border().w) / pixels;
        const float natural = image.NativeSize()[axis] * image.BorderScale();
        // Borders that do not fit shrink together.
        const float room = std::max(image.GetRectTransform().Size()[axis], (start + end) * natural);
        const float scale = room > 0 ? natural / room : 0;
        lines = {start, 1 - end};
        drawn = {start * scale, 1 - end * scale};
    }

    // Maps each of the three bands linearly onto its drawn band. The strict comparisons keep a
    // border of zero width out of the outer branches for values from 0 to 1.
    float Stretch(float value) const
    {
        if (value < lines[0])
        {
            return drawn[0] * InverseLerp(0, lines[0], value);
        }
        if (value > lines[1])
        {
            return Lerp(drawn[1], 1.0f, InverseLerp(lines[1], 1, value));
        }
        return Lerp(drawn[0], drawn[1], InverseLerp(lines[0], lines[1], value));
    }

    std::array<float, 2> lines;
    std::array<float, 2> drawn;
};

/// The path as the sliced image shows it. An edge bends where it crosses a border line, so it gains a point there.
std::vector<Vector2> Sliced(const std::vector<Vector2>& path, const Image& image)
{
    const Slicing across(image, 0);
    const Slicing up(image, 1);
    std::vector<Vector2> points;
    for (std::size_t i = 0; i < path.size(); ++i)
    {
        const Vector2 from = path[i];
        const Vector2 to = path[(i + 1) % path.size()];
        points.push_back(from);
        // Kept as an index, since adding points may reallocate the vector.
        const auto firstCrossing = std::ssize(points);
        const auto addCrossing = [&](Vector2 lineStart, Vector2 lineEnd) {
            std::optional<Vector2> crossing;
            // An edge along a border line meets it without giving a point; it stays straight when
            // stretched, so it needs none.
            if (PolygonRaycastMask::IsLinesIntersects(from, to, lineStart, lineEnd, &crossing) && crossing)
            {
                points.push_back(*crossing);
            }
        };
        for (const std::size_t side : {0, 1})
        {
            addCrossing({across.lines[side], 0}, {across.lines[side], 1});
            addCrossing({0, up.lines[side]}, {1, up.lines[side]});
        }
        // Crossings are found line by line, not in the order of the edge: from (1, 0.5) to (0,
        // 0.5), the one at 0.2 comes before the one at 0.8. Unsorted, the outline would fold back
        // on itself.
        std::ranges::sort(points.begin() + firstCrossing, points.end(), {},
                          [from](Vector2 point) { return std::abs(point.x - from.x) + std::abs(point.y - from.y); });
    }
    for (Vector2& point : points)
    {
        point = {across.Stretch(point.x), up.Stretch(point.y)};
    }
    return points;
}

} // namespace

void PolygonRaycastMask::Describe(Type<PolygonRaycastMask>& type)
{
    type.Base<UiComponent>()
        .Field("forceInitialRebuildLayout", &PolygonRaycastMask::forceInitialRebuildLayout)
        .Field("polyPath", &PolygonRaycastMask::polyPath);
}

bool PolygonRaycastMask::IsLinesIntersects(Vector2 a1, Vector2 b1, Vector2 a2, Vector2 b2,
                                           std::optional<Vector2>* point)
{
    const Vector2 first = b1 - a1;
    const Vector2 second = b2 - a2;
    const float offLine = Cross(a2 - a1, first);
    if (offLine == 0)
    {
        return (a2.x < a1.x) != (a2.x < b1.x) || (a2.y < a1.y) != (a2.y < b1.y);
    }
    const float turn = Cross(first, second);
    // Parallel segments on separate lines cannot meet, and the divisions below need a nonzero
    // turn.
    if (turn == 0)
    {
        return false;
    }
    const float alongFirst = Cross(a2 - a1, second) / turn;
    const float alongSecond = offLine / turn;
    if (alongFirst != Clamp01(alongFirst) || alongSecond != Clamp01(alongSecond))
    {
        return false;
    }
    if (point)
    {
        *point = a1 + first * alongFirst;
    }
    return true;
}

bool PolygonRaycastMask::IsRaycastLocationValid(Vector2 screenPoint, const Camera* /*camera*/)
{
    if (polyPath.empty())
    {
        return true;
    }
    const std::vector<Vector2>& polygon = Polygon();
    return Contains(polygon, GetNode().TransformPoint(GetRectTransform().ScreenToLocalPoint(screenPoint)).XY());
}

const std::vector<Vector2>& PolygonRaycastMask::Polygon()
{
    // An empty cachedPlacement equals no placement, so a reset forces a rebuild.
    if (cachedPlacement != CurrentPlacement())
    {
        CachePath();
    }
    return cachedPath;
}

void PolygonRaycastMask::UpdateFlip()
{
    const std::vector<FlipImage*> mirrors = GetNode().GetComponents<FlipImage>();
    for (const int axis : {0, 1})
    {
        // Several mirrors do not cancel out: two that flip the same axis still mirror it once.
        flips[axis] = std::ranges::any_of(mirrors, [axis](const FlipImage* mirror) { return mirror->Flips(axis); });
    }
    cachedPlacement.reset();
}

Vector2 PolygonRaycastMask::GetPathPoint(int index) const
{
    return Mirrored(polyPath.at(static_cast<std::size_t>(index)));
}

void PolygonRaycastMask::SetPathPoint(int index, Vector2 point)
{
    // Mirroring twice gives the point back, so reading and writing share one step: with x flipped,
    // 0.25 is stored as 0.75 and read as 0.25. An index out of range throws.
    polyPath.at(static_cast<std::size_t>(index)) = Mirrored(point);
    cachedPlacement.reset();
}

void PolygonRaycastMask::OnCreate()
{
    UiComponent::OnCreate();
    if (auto* image = GetComponent<Image>())
    {
        UpdateFlip();
        slicedImage = image->GetType() == ImageType::Sliced ? image : nullptr;
    }
    needRebuildLayout = forceInitialRebuildLayout;
}

PolygonRaycastMask::Placement PolygonRaycastMask::CurrentPlacement() const
{
    return {GetNode().TransformVersion(), GetRectTransform().LocalRect(),
            slicedImage ? slicedImage->ActiveSprite().get() : nullptr};
}

Vector2 PolygonRaycastMask::Mirrored(Vector2 point) const
{
    return {flips[0] ? 1 - point.x : point.x, flips[1] ? 1 - point.y : point.y};
}

void PolygonRaycastMask::CachePath()
{
    // The layout may change the rectangle, so it has to run before the placement is read.
    if (std::exchange(needRebuildLayout, false))
    {
        Layout::RebuildNow(GetRectTransform());
    }
    cachedPlacement = CurrentPlacement();
    const Rect& rect = cachedPlacement->rect;
    cachedPath = cachedPlacement->slicedSprite ? Sliced(polyPath, *slicedImage) : polyPath;
    // Like the picture, the path is stretched first and mirrored then.
    for (Vector2& point : cachedPath)
    {
        point = GetNode().TransformPoint(rect.Min() + Mirrored(point) * rect.Size()).XY();
    }
}

} // namespace OrvelEngine::UI

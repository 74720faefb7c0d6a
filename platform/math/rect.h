#pragma once

#include "platform/math/vector.h"

#include <algorithm>

namespace Platform
{

/// An axis-aligned rectangle, given by its lower left corner and its size.
struct Rect
{
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    static constexpr Rect FromCorners(Vector2 min, Vector2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }

    constexpr float XMax() const { return x + width; }
    constexpr float YMax() const { return y + height; }
    constexpr Vector2 Min() const { return {x, y}; }
    constexpr Vector2 Max() const { return {XMax(), YMax()}; }
    constexpr Vector2 Size() const { return {width, height}; }
    constexpr Vector2 Center() const { return {x + width / 2, y + height / 2}; }
    constexpr bool IsEmpty() const { return width <= 0 || height <= 0; }

    /// The lower and left edges belong to the rectangle, the other two do not.
    constexpr bool Contains(Vector2 point) const
    {
        return point.x >= x && point.x < XMax() && point.y >= y && point.y < YMax();
    }

    constexpr bool Overlaps(const Rect& other) const
    {
        return other.XMax() > x && other.x < XMax() && other.YMax() > y && other.y < YMax();
    }

    /// What both cover; empty when they do not overlap.
    constexpr Rect Intersection(const Rect& other) const
    {
        return FromCorners({std::max(x, other.x), std::max(y, other.y)},
                           {std::min(XMax(), other.XMax()), std::min(YMax(), other.YMax())});
    }

    /// The smallest rectangle around both.
    constexpr Rect Union(const Rect& other) const
    {
        return FromCorners({std::min(x, other.x), std::min(y, other.y)},
                           {std::max(XMax(), other.XMax()), std::max(YMax(), other.YMax())});
    }

    bool operator==(const Rect&) const = default;
};

} // namespace Platform

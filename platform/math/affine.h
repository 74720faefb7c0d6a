#pragma once

#include "platform/math/vector.h"

namespace Platform
{

/// A transform of the plane. Depth is only scaled and moved.
struct Affine
{
    Vector2 xAxis{1, 0};
    Vector2 yAxis{0, 1};
    float zScale = 1;
    Vector3 origin;

    /// Scales, rotates (degrees, counter-clockwise about z) and then moves. A turn about x or y is seen from the
    /// front, so it only foreshortens.
    static Affine Compose(Vector3 position, Vector3 euler, Vector3 scale);

    constexpr Vector2 ApplyToVector(Vector2 vector) const { return xAxis * vector.x + yAxis * vector.y; }
    constexpr Vector2 Apply(Vector2 point) const { return ApplyToVector(point) + origin.XY(); }
    constexpr Vector3 Apply3(Vector3 point) const { return {Apply(point.XY()), point.z * zScale + origin.z}; }

    /// The way back. A transform that flattens the plane maps everything back to zero.
    Affine Inverse() const;

    /// `inner` first, then this.
    constexpr Affine operator*(const Affine& inner) const
    {
        return {ApplyToVector(inner.xAxis), ApplyToVector(inner.yAxis), zScale * inner.zScale, Apply3(inner.origin)};
    }

    bool operator==(const Affine&) const = default;
};

} // namespace Platform

/*
 * Finds the extent of a transformed rectangle from one corner and its two transformed sides.
 */
#pragma once

#include "platform/math/affine.h"
#include "platform/math/rect.h"

namespace Platform
{

/// The smallest upright rectangle around `rect` after the transform.
constexpr Rect BoundsOf(const Affine& transform, const Rect& rect)
{
    const Vector2 corner = transform.Apply(rect.Min());
    const Vector2 across = transform.xAxis * rect.width;
    const Vector2 up = transform.yAxis * rect.height;
    // Negative parts of the sides extend the minimum, positive ones the maximum: with across.x =
    // -2 and up.x = 3, x runs from corner.x - 2 to corner.x + 3.
    return Rect::FromCorners({corner.x + std::min(across.x, 0.0f) + std::min(up.x, 0.0f),
                              corner.y + std::min(across.y, 0.0f) + std::min(up.y, 0.0f)},
                             {corner.x + std::max(across.x, 0.0f) + std::max(up.x, 0.0f),
                              corner.y + std::max(across.y, 0.0f) + std::max(up.y, 0.0f)});
}

} // namespace Platform

#pragma once

#include "engine/core/vocabulary.h"
#include "platform/math/rect.h"
#include "platform/math/vector.h"

#include <array>
#include <cstddef>

namespace OrvelEngine
{
/// Which point of a rectangle lies on its node's origin.
enum class SpriteAlignment
{
    Center,
    TopLeft,
    TopCenter,
    TopRight,
    LeftCenter,
    RightCenter,
    BottomLeft,
    BottomCenter,
    BottomRight,
    Custom
};

/// The alignment's point in the unit square. Throws std::out_of_range for an unknown value.
Vector2 AlignmentPoint(SpriteAlignment alignment);

/// A rectangle filled clockwise from twelve o'clock, as a triangle fan about point 0.
struct RadialFill
{
    static constexpr std::size_t MaxSegments = 8;

    /// In the unit square, so the same points map to positions and to texture coordinates.
    std::array<Vector2, MaxSegments + 2> points;
    /// Triangle k joins the points 0, k + 1 and k + 2.
    std::size_t segments = 0;

    /// `fill` lies in 0..1.
    static RadialFill Make(float fill);
};
} // namespace OrvelEngine

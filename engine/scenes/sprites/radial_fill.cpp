/*
 * Computes, in a unit square with y pointing up, the triangle fan for a clockwise share of a
 * rectangle, and the point of an alignment. Make takes whole eighths from a fixed outline and asks
 * BorderPoint where a partial one ends.
 */
#include "engine/scenes/sprites/radial_fill.h"

#include <cmath>
#include <numbers>
#include <stdexcept>

namespace OrvelEngine
{
namespace
{
/// Where the clock hand at `fill` leaves the unit square.
Vector2 BorderPoint(float fill)
{
    // Turns the clockwise share into an anticlockwise angle from the x axis: 0 gives 90 degrees,
    // 0.3 gives -18.
    const float angle = 2.0f * std::numbers::pi_v<float> * (0.25f - fill);
    const float c = std::cos(angle) / 2.0f;
    const float s = std::sin(angle) / 2.0f;
    // The larger component is the divisor, so it is never zero, and it tells which side the hand
    // hits.
    if (std::abs(s) > std::abs(c))
    {
        const float y = s >= 0.0f ? 0.5f : -0.5f;
        return {c * y / s + 0.5f, y + 0.5f};
    }
    const float x = c >= 0.0f ? 0.5f : -0.5f;
    return {x + 0.5f, s * x / c + 0.5f};
}
} // namespace

Vector2 AlignmentPoint(SpriteAlignment alignment)
{
    switch (alignment)
    {
    case SpriteAlignment::Center:
    case SpriteAlignment::Custom:
        return {0.5f, 0.5f};
    case SpriteAlignment::TopLeft:
        return {0.0f, 1.0f};
    case SpriteAlignment::TopCenter:
        return {0.5f, 1.0f};
    case SpriteAlignment::TopRight:
        return {1.0f, 1.0f};
    case SpriteAlignment::LeftCenter:
        return {0.0f, 0.5f};
    case SpriteAlignment::RightCenter:
        return {1.0f, 0.5f};
    case SpriteAlignment::BottomLeft:
        return {0.0f, 0.0f};
    case SpriteAlignment::BottomCenter:
        return {0.5f, 0.0f};
    case SpriteAlignment::BottomRight:
        return {1.0f, 0.0f};
    }
    throw std::out_of_range("alignment");
}

RadialFill RadialFill::Make(float fill)
{
    RadialFill result;
    result.points = {{{0.5f, 0.5f},
                      {0.5f, 1.0f},
                      {1.0f, 1.0f},
                      {1.0f, 0.5f},
                      {1.0f, 0.0f},
                      {0.5f, 0.0f},
                      {0.0f, 0.0f},
                      {0.0f, 0.5f},
                      {0.0f, 1.0f},
                      {0.5f, 1.0f}}};

    const float filledSegments = fill * static_cast<float>(MaxSegments);
    result.segments = static_cast<std::size_t>(filledSegments);
    if (filledSegments > static_cast<float>(result.segments))
    {
        // For fill 0.3, 2.4 segments round down to 2, so point 4 moves from the corner (1, 0) to
        // about (1, 0.34) and the count becomes 3.
        result.points[result.segments + 2] = BorderPoint(fill);
        ++result.segments;
    }
    return result;
}
} // namespace OrvelEngine

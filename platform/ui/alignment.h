#pragma once

#include "platform/math/vector.h"

namespace Platform
{

template <class T>
class Type;

enum class Alignment
{
    TopLeft,
    Top,
    TopRight,
    Left,
    Center,
    Right,
    BottomLeft,
    Bottom,
    BottomRight,
};

/// 0, 0.5 or 1 on each axis, counted from the left and from the top.
constexpr Vector2 AlignmentFactors(Alignment alignment)
{
    const int index = static_cast<int>(alignment);
    return {static_cast<float>(index % 3) / 2, static_cast<float>(index / 3) / 2};
}

/// Space kept free inside the edges of a rectangle. A template gives it as one number, as [horizontal, vertical], as
/// [left, right, top, bottom] or by those names.
struct Padding
{
    float left = 0;
    float right = 0;
    float top = 0;
    float bottom = 0;

    float Horizontal() const { return left + right; }
    float Vertical() const { return top + bottom; }
    float Sum(int axis) const { return axis == 0 ? Horizontal() : Vertical(); }
    /// The left or the top one.
    float Start(int axis) const { return axis == 0 ? left : top; }

    bool operator==(const Padding&) const = default;
    static void Describe(Type<Padding>& type);
};

} // namespace Platform

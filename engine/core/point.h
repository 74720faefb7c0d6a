/*
 * Holds integer coordinates that convert to and from float vectors and can serve as keys in hashed
 * containers. Sums, products and quotients are computed in 64 bits and then narrowed, which keeps
 * signed overflow, undefined for `int`, out of the arithmetic.
 */
#pragma once

#include "engine/core/vocabulary.h"
#include "platform/math/vector.h"

#include <cstdint>
#include <string>

namespace OrvelEngine::Types
{

/// A point of whole numbers. Its arithmetic wraps.
struct Point
{
    int x = 0;
    int y = 0;

    constexpr Point() = default;
    constexpr explicit Point(int both) : x(both), y(both) {}
    constexpr Point(int x, int y) : x(x), y(y) {}
    /// Cuts toward zero.
    constexpr explicit Point(Vector2 vector) : x(static_cast<int>(vector.x)), y(static_cast<int>(vector.y)) {}

    static constexpr Point Zero() { return {}; }

    // A float holds whole numbers exactly only up to 16777216 in size; larger coordinates may be
    // rounded.
    constexpr operator Vector2() const { return {static_cast<float>(x), static_cast<float>(y)}; }
    // The product wraps like any other, so large coordinates are fine. (1, 2) gives 397 ^ 2, which
    // is 399.
    constexpr int GetHashCode() const { return (*this * 397).x ^ y; }
    std::string ToString() const { return std::to_string(x) + ", " + std::to_string(y); }

    bool operator==(const Point&) const = default;
    constexpr Point operator-() const { return *this * -1; }
    constexpr Point operator+(Point other) const { return Wrap(Wide{x} + other.x, Wide{y} + other.y); }
    constexpr Point operator-(Point other) const { return *this + -other; }
    constexpr Point operator*(int factor) const { return Wrap(Wide{x} * factor, Wide{y} * factor); }
    friend constexpr Point operator*(int factor, Point point) { return point * factor; }
    /// Dividing by 0 gives (0, 0).
    constexpr Point operator/(int divisor) const
    {
        // The wide division also covers the lowest `int` divided by -1, which wraps back to
        // itself. Quotients are cut toward zero: -7 / 2 is -3.
        return divisor == 0 ? Zero() : Wrap(Wide{x} / divisor, Wide{y} / divisor);
    }

private:
    using Wide = std::int64_t;

    static constexpr Point Wrap(Wide x, Wide y) { return {static_cast<int>(x), static_cast<int>(y)}; }
};

} // namespace OrvelEngine::Types

template <>
struct std::hash<OrvelEngine::Types::Point>
{
    std::size_t operator()(OrvelEngine::Types::Point point) const
    {
        return static_cast<std::size_t>(point.GetHashCode());
    }
};

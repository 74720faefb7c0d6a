/*
 * Small value types for points, directions, sizes and groups of four floats, with their arithmetic
 * done component by component. A planar vector turns into a spatial one implicitly, with depth 0,
 * while the way back has to be asked for and drops the depth. That lets functions written for the
 * spatial type serve both. Operators return new values, and the compound assignments are built on
 * them, so each rule is written once.
 */
#pragma once

#include <cmath>
#include <string>

namespace Platform
{

/// A point or direction in the plane. Y is up.
struct Vector2
{
    float x = 0;
    float y = 0;

    // Enough for comparing lengths, without the square root.
    float SqrMagnitude() const { return x * x + y * y; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    /// The same direction with length 1; zero stays zero.
    Vector2 Normalized() const;
    // Two decimals, so different vectors may print alike; not meant for reading values back
    // exactly.
    std::string ToString() const;

    // Exact comparison without tolerance: results that differ by rounding are unequal.
    bool operator==(const Vector2&) const = default;
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator+(Vector2 other) const { return {x + other.x, y + other.y}; }
    constexpr Vector2 operator-(Vector2 other) const { return {x - other.x, y - other.y}; }
    // Multiplies x with x and y with y; for the scalar product use Dot.
    constexpr Vector2 operator*(Vector2 other) const { return {x * other.x, y * other.y}; }
    constexpr Vector2 operator*(float factor) const { return {x * factor, y * factor}; }
    // The divisor is not checked, so callers rule out zero first, as Normalized does with its
    // length.
    constexpr Vector2 operator/(float divisor) const { return {x / divisor, y / divisor}; }
    constexpr Vector2& operator+=(Vector2 other) { return *this = *this + other; }
    constexpr Vector2& operator-=(Vector2 other) { return *this = *this - other; }
    constexpr Vector2& operator*=(float factor) { return *this = *this * factor; }
    // Axis 0 is x and every other index is y, without a range check. This overload returns a
    // reference, so a component can be assigned through it.
    constexpr float& operator[](int axis) { return axis == 0 ? x : y; }
    constexpr float operator[](int axis) const { return axis == 0 ? x : y; }
};

/// A point in the plane with a depth. A Vector2 converts to it with depth 0.
struct Vector3
{
    float x = 0;
    float y = 0;
    float z = 0;

    constexpr Vector3() = default;
    constexpr Vector3(float x, float y, float z = 0) : x(x), y(y), z(z) {}
    // Not explicit on purpose of use: a Vector2 can be passed wherever a Vector3 is expected, as
    // in Distance.
    constexpr Vector3(Vector2 point, float z = 0) : x(point.x), y(point.y), z(z) {}

    static constexpr Vector3 Uniform(float value) { return {value, value, value}; }
    static constexpr Vector3 One() { return Uniform(1); }

    // The only way back to the plane; the depth is lost.
    constexpr Vector2 XY() const { return {x, y}; }
    // Depth counts: (0, 0, 3) has magnitude 3 although it is zero in the plane. Take XY first for
    // a planar length.
    float SqrMagnitude() const { return x * x + y * y + z * z; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    // Scales all three components, so (3, 4, 0) becomes (0.6, 0.8, 0); a vector that is almost
    // zero becomes zero.
    Vector3 Normalized() const;
    std::string ToString() const;

    bool operator==(const Vector3&) const = default;
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator+(Vector3 other) const { return {x + other.x, y + other.y, z + other.z}; }
    constexpr Vector3 operator-(Vector3 other) const { return {x - other.x, y - other.y, z - other.z}; }
    constexpr Vector3 operator*(Vector3 other) const { return {x * other.x, y * other.y, z * other.z}; }
    constexpr Vector3 operator*(float factor) const { return {x * factor, y * factor, z * factor}; }
    constexpr Vector3 operator/(float divisor) const { return {x / divisor, y / divisor, z / divisor}; }
    constexpr Vector3& operator+=(Vector3 other) { return *this = *this + other; }
    constexpr Vector3& operator-=(Vector3 other) { return *this = *this - other; }
    constexpr Vector3& operator*=(float factor) { return *this = *this * factor; }
};

/// Four numbers, as shaders and sprite borders take them.
struct Vector4
{
    // The order matters, as the type is filled by position from four numbers.
    float x = 0;
    float y = 0;
    float z = 0;
    float w = 0;

    bool operator==(const Vector4&) const = default;
};

/// A pair of whole numbers: a size in pixels or a place on a grid.
struct Vector2Int
{
    int x = 0;
    int y = 0;

    bool operator==(const Vector2Int&) const = default;
    // Sums and differences must fit in an int, since signed overflow is undefined.
    constexpr Vector2Int operator+(Vector2Int other) const { return {x + other.x, y + other.y}; }
    constexpr Vector2Int operator-(Vector2Int other) const { return {x - other.x, y - other.y}; }
};

// Zero for directions at right angles, negative when they point apart; (3, 4) with itself gives
// 25, its squared length. A Vector3 does not convert, so it needs XY first.
constexpr float Dot(Vector2 a, Vector2 b)
{
    return a.x * b.x + a.y * b.y;
}

// Two planar points work as well, both at depth 0: (0, 0) and (3, 4) are 5 apart. For spatial
// points a difference in depth adds to the distance.
inline float Distance(Vector3 a, Vector3 b)
{
    return (a - b).Magnitude();
}

} // namespace Platform

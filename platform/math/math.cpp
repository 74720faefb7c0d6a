/*
 * Fills in the parts of the vector, affine and colour types that are too long for their headers.
 * Both vector types share one rule for directions too short to normalise, as the planar one goes
 * through the spatial one. An affine map is built from position, angles and scale, and can be
 * inverted even when it is flat. Colours are read from hex text and written back in its longest
 * form.
 */
#include "platform/math/affine.h"
#include "platform/math/color.h"
#include "platform/math/scalar.h"
#include "platform/text/format.h"

#include <array>
#include <charconv>

namespace Platform
{
namespace
{

// A length at or below this gives the zero vector, so rounding noise is not blown up into a
// direction.
constexpr float ShortestDirection = 1e-5f;

} // namespace

Vector2 Vector2::Normalized() const
{
    return Vector3(*this).Normalized().XY();
}

std::string Vector2::ToString() const
{
    return Format("({0:F2}, {1:F2})", x, y);
}

Vector3 Vector3::Normalized() const
{
    // A length that is not a number fails the comparison too and gives zero.
    const float length = Magnitude();
    return length > ShortestDirection ? *this / length : Vector3();
}

std::string Vector3::ToString() const
{
    return Format("({0:F2}, {1:F2}, {2:F2})", x, y, z);
}

Affine Affine::Compose(Vector3 position, Vector3 euler, Vector3 scale)
{
    // Without rotation the axes are exact and no sine or cosine is needed.
    if (euler == Vector3())
    {
        return {{scale.x, 0}, {0, scale.y}, scale.z, position};
    }

    const Vector3 radians = euler * RadiansPerDegree;
    // A turn about y shortens x and a turn about x shortens y. Half a turn about y gives (-1, 1),
    // which mirrors the x components.
    const Vector2 foreshortening{std::cos(radians.y), std::cos(radians.x)};
    const Vector2 right{std::cos(radians.z), std::sin(radians.z)};
    const Vector2 up{-right.y, right.x};
    return {right * foreshortening * scale.x, up * foreshortening * scale.y, scale.z, position};
}

Affine Affine::Inverse() const
{
    const float determinant = xAxis.x * yAxis.y - xAxis.y * yAxis.x;
    // A flat map has no inverse; factor 0 makes both axes zero instead of infinite.
    const float factor = determinant != 0 ? 1 / determinant : 0;
    Affine inverse{
        Vector2{yAxis.y, -xAxis.y} * factor, Vector2{-yAxis.x, xAxis.x} * factor, zScale != 0 ? 1 / zScale : 0, {}};
    // Needs the inverted axes while the inverse's own origin is still zero. With scale 2 and
    // origin (4, 0) the axes become 0.5 and the origin (-2, 0).
    inverse.origin = -inverse.Apply3(origin);
    return inverse;
}

std::optional<Color> Color::Parse(std::string_view text)
{
    if (!text.starts_with('#'))
    {
        return std::nullopt;
    }
    text.remove_prefix(1);
    if (text.size() != 3 && text.size() != 4 && text.size() != 6 && text.size() != 8)
    {
        return std::nullopt;
    }

    const std::size_t digits = text.size() > 4 ? 2 : 1;
    // Alpha stays 1 when the text has only three channels.
    std::array<float, 4> channels{0, 0, 0, 1};
    for (std::size_t i = 0; i * digits < text.size(); ++i)
    {
        const char* first = text.data() + i * digits;
        unsigned channel = 0;
        // Both digits must be consumed: "1g" stops after the first and is refused.
        if (std::from_chars(first, first + digits, channel, 16).ptr != first + digits)
        {
            return std::nullopt;
        }
        // One digit counts as if doubled: 8/15 equals 0x88/255.
        channels[i] = static_cast<float>(channel) / (digits == 2 ? 255.0f : 15.0f);
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

std::string Color::ToString() const
{
    // Clamping keeps each channel to two digits; 0.5 gives 127.5, which rounds to 128, written
    // "80".
    const auto byte = [](float channel) { return RoundToInt(Clamp01(channel) * 255); };
    return Format("#{0:x2}{1:x2}{2:x2}{3:x2}", byte(r), byte(g), byte(b), byte(a));
}

} // namespace Platform

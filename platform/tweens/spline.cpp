/*
 * Evaluates a smooth curve through control points, optionally at an even pace. For constant speed
 * the constructor samples the curve and stores running distances; Point then looks a distance up
 * in that table and turns it back into a curve parameter. PointAtParameter does the actual
 * evaluation and reads only the points, so the constructor can use it while the table is still
 * being filled.
 */
#include "platform/tweens/spline.h"

#include "platform/math/scalar.h"

#include <algorithm>
#include <stdexcept>

namespace Platform
{
namespace
{

constexpr size_t PointsPerStretch = 4;
constexpr size_t SamplesPerStretch = 24;

} // namespace

Spline::Spline(std::vector<Vector3> controlPoints, bool constantSpeed) : points(std::move(controlPoints))
{
    // Must precede the unsigned subtractions here and in PointAtParameter, which would wrap for
    // too few points.
    if (points.size() < PointsPerStretch)
    {
        throw std::invalid_argument("A spline needs at least four points");
    }
    if (!constantSpeed)
    {
        return;
    }
    // Six points make three stretches, so 72 steps and, with the leading zero, 73 distances.
    const size_t steps = (points.size() - PointsPerStretch + 1) * SamplesPerStretch;
    Vector3 previous = PointAtParameter(0);
    distances.push_back(0);
    for (size_t step = 1; step <= steps; ++step)
    {
        const Vector3 point = PointAtParameter(static_cast<float>(step) / static_cast<float>(steps));
        distances.push_back(distances.back() + Distance(previous, point));
        previous = point;
    }
}

Vector3 Spline::Point(float progress) const
{
    progress = Clamp01(progress);
    if (distances.empty() || progress == 1)
    {
        return PointAtParameter(progress);
    }
    const float distance = progress * distances.back();
    // The search leaves out both ends, so `after` has a predecessor and can be dereferenced even
    // when nothing matches. With distances 0, 2, 6 and progress 0.5, the distance 3 lies a quarter
    // into the second step: step 1.25, parameter 0.625.
    const auto after = std::lower_bound(distances.begin() + 1, distances.end() - 1, distance);
    const float step = static_cast<float>(after - distances.begin() - 1) + InverseLerp(after[-1], *after, distance);
    return PointAtParameter(step / static_cast<float>(distances.size() - 1));
}

Vector3 Spline::PointAtParameter(float parameter) const
{
    const size_t stretches = points.size() - PointsPerStretch + 1;
    const float position = parameter * static_cast<float>(stretches);
    // At parameter 1 the position equals the number of stretches; the limit keeps it in the last
    // one with t = 1, so points[first + 3] exists.
    const size_t first = std::min(static_cast<size_t>(position), stretches - 1);
    const float t = position - static_cast<float>(first);
    const Vector3 a = points[first];
    const Vector3 b = points[first + 1];
    const Vector3 c = points[first + 2];
    const Vector3 d = points[first + 3];
    // Gives b at t = 0 and c at t = 1. The slopes there are (c - a) / 2 and (d - b) / 2, so
    // neighbouring stretches join without a kink.
    return b + ((c - a) * t + (a * 2 - b * 5 + c * 4 - d) * (t * t) + ((b - c) * 3 + d - a) * (t * t * t)) / 2;
}

} // namespace Platform

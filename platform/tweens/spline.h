#pragma once

#include "platform/math/vector.h"

#include <vector>

namespace Platform
{

/// A Catmull-Rom curve. It passes through all its points but the first and the last, which only steer
/// its ends; repeat an end point to reach it.
class Spline
{
public:
    /// Throws for fewer than four points. With `constantSpeed`, equal steps of progress cover equal
    /// distances; without, each stretch between two points takes the same share.
    explicit Spline(std::vector<Vector3> points, bool constantSpeed = true);

    /// The point at a progress from 0 to 1.
    Vector3 Point(float progress) const;

private:
    Vector3 PointAtParameter(float parameter) const;

    std::vector<Vector3> points;
    /// The distance from the start at even steps of the parameter; empty without constant speed.
    std::vector<float> distances;
};

} // namespace Platform

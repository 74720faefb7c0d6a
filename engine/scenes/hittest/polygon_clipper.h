#pragma once

#include "engine/core/vocabulary.h"
#include "platform/math/vector.h"

#include <memory>
#include <span>
#include <vector>

namespace ClipperLib
{
class Clipper;
}

namespace OrvelEngine
{
/// A closed outline in whole scene units.
using PolygonPath = std::vector<Vector2Int>;
using PolygonPaths = std::vector<PolygonPath>;

/// Set operations on polygons, with non-zero filling.
class PolygonClipper
{
public:
    PolygonClipper();
    ~PolygonClipper();

    /// Counter-clockwise paths count positive, clockwise ones (holes) negative.
    static double Area(const PolygonPaths& paths);

    PolygonPaths Intersection(const PolygonPaths& subject, const PolygonPaths& clip);
    /// `subject` without all that any of `clips` covers.
    PolygonPaths Difference(const PolygonPaths& subject, std::span<const PolygonPaths* const> clips);

private:
    std::unique_ptr<ClipperLib::Clipper> clipper;
};
} // namespace OrvelEngine

/*
 * Converts integer outlines to ClipperLib paths, runs intersections and differences on them and
 * converts the solution back. Each operation loads its subject and clip paths into one shared
 * Clipper, executes it and leaves it empty, so no geometry passes from one call to the next. Area
 * needs no such state.
 */
#include "engine/scenes/hittest/polygon_clipper.h"

#include <clipper.hpp>

namespace OrvelEngine
{
namespace
{
ClipperLib::Path ToClipper(const PolygonPath& path)
{
    ClipperLib::Path converted;
    converted.reserve(path.size());
    for (const Vector2Int point : path)
    {
        converted.emplace_back(point.x, point.y);
    }
    return converted;
}

/// Under non-zero filling, two overlapping polygons drawn in opposite directions would cancel out.
void AddPolygon(ClipperLib::Clipper& clipper, const PolygonPaths& paths, ClipperLib::PolyType role)
{
    // The sign of the summed area decides for the whole polygon, so its paths are reversed
    // together and holes stay opposite to their outline. Areas of -100 and +20 sum to -80, so both
    // are flipped, giving +100 and -20.
    const bool clockwise = PolygonClipper::Area(paths) < 0;
    for (const PolygonPath& path : paths)
    {
        ClipperLib::Path converted = ToClipper(path);
        if (clockwise)
        {
            ClipperLib::ReversePath(converted);
        }
        clipper.AddPath(converted, role, true);
    }
}

PolygonPaths Execute(ClipperLib::Clipper& clipper, ClipperLib::ClipType operation)
{
    ClipperLib::Paths solution;
    clipper.Execute(operation, solution, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
    // Without this, the paths just used would take part in the next operation too.
    clipper.Clear();

    PolygonPaths result;
    for (const ClipperLib::Path& path : solution)
    {
        PolygonPath& converted = result.emplace_back();
        for (const ClipperLib::IntPoint& point : path)
        {
            converted.push_back({static_cast<int>(point.X), static_cast<int>(point.Y)});
        }
    }
    return result;
}
} // namespace

PolygonClipper::PolygonClipper() : clipper(std::make_unique<ClipperLib::Clipper>()) {}

// Defined here, where ClipperLib::Clipper is a complete type, because unique_ptr needs that to
// delete it.
PolygonClipper::~PolygonClipper() = default;

double PolygonClipper::Area(const PolygonPaths& paths)
{
    double area = 0;
    for (const PolygonPath& path : paths)
    {
        area += ClipperLib::Area(ToClipper(path));
    }
    return area;
}

PolygonPaths PolygonClipper::Intersection(const PolygonPaths& subject, const PolygonPaths& clip)
{
    AddPolygon(*clipper, subject, ClipperLib::ptSubject);
    AddPolygon(*clipper, clip, ClipperLib::ptClip);
    return Execute(*clipper, ClipperLib::ctIntersection);
}

PolygonPaths PolygonClipper::Difference(const PolygonPaths& subject, std::span<const PolygonPaths* const> clips)
{
    AddPolygon(*clipper, subject, ClipperLib::ptSubject);
    for (const PolygonPaths* clip : clips)
    {
        // The clips share one role, so under non-zero filling it is their union that gets cut
        // away.
        AddPolygon(*clipper, *clip, ClipperLib::ptClip);
    }
    return Execute(*clipper, ClipperLib::ctDifference);
}
} // namespace OrvelEngine

/*
 * Turns a bitmap into a convex polygon in three steps: collect the corners of the outermost opaque
 * pixels of the rows, wrap them in a hull at pixel precision, then round the hull to whole units.
 * Rounding comes last so that the hull is decided on exact integers.
 */
#include "tools/content_builder/outline.h"

#include <algorithm>
#include <cmath>

namespace Content
{
namespace
{
/// Shadows and the soft edge of an outline do not count as the object.
constexpr float OpaqueAlpha = 0.5f;

// Positive when `b` lies to the left of the line from `origin` to `a`, zero when the three are in
// line: (0,0), (1,0), (0,1) gives 1. The wide type keeps the products from overflowing.
long long Cross(glm::ivec2 origin, glm::ivec2 a, glm::ivec2 b)
{
    return static_cast<long long>(a.x - origin.x) * (b.y - origin.y) -
           static_cast<long long>(a.y - origin.y) * (b.x - origin.x);
}
} // namespace

std::vector<glm::ivec2> TraceOutline(const Bitmap& bitmap, int pixelsPerUnit)
{
    // The first and last opaque pixel of each row hold the hull; y is turned to run up.
    std::vector<glm::ivec2> points;
    for (int y = 0; y < bitmap.height; ++y)
    {
        int first = -1;
        int last = -1;
        for (int x = 0; x < bitmap.width; ++x)
        {
            if (bitmap.At(x, y).a >= OpaqueAlpha)
            {
                first = first < 0 ? x : first;
                last = x;
            }
        }
        if (first >= 0)
        {
            // A pixel covers a square, so its far edges count too: in a bitmap 10 high, row 0
            // spans heights 9 to 10, and columns 3 to 5 span 3 to 6.
            const int up = bitmap.height - y;
            points.push_back({first, up});
            points.push_back({last + 1, up});
            points.push_back({first, up - 1});
            points.push_back({last + 1, up - 1});
        }
    }
    std::ranges::sort(points, [](glm::ivec2 a, glm::ivec2 b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
    // Neighbouring rows share corners. One opaque pixel already gives four points, so fewer than
    // three means that there was none.
    points.erase(std::unique(points.begin(), points.end()), points.end());
    if (points.size() < 3)
    {
        return {};
    }

    // Andrew's monotone chain.
    std::vector<glm::ivec2> hull(2 * points.size());
    size_t count = 0;
    for (const glm::ivec2 point : points)
    {
        // Dropping points at zero as well removes those in the middle of a straight edge.
        while (count >= 2 && Cross(hull[count - 2], hull[count - 1], point) <= 0)
        {
            --count;
        }
        hull[count++] = point;
    }
    // The way back along the upper side starts at the last point but one, since the last is
    // already in the hull; `lower` keeps it from removing points of the lower side.
    for (size_t index = points.size() - 1, lower = count + 1; index-- > 0;)
    {
        while (count >= lower && Cross(hull[count - 2], hull[count - 1], points[index]) <= 0)
        {
            --count;
        }
        hull[count++] = points[index];
    }
    // The chain ends on the point it began with, which is dropped.
    hull.resize(count - 1);

    std::vector<glm::ivec2> outline;
    for (const glm::ivec2 point : hull)
    {
        const glm::ivec2 unit{static_cast<int>(std::lround(static_cast<float>(point.x) / pixelsPerUnit)),
                              static_cast<int>(std::lround(static_cast<float>(point.y) / pixelsPerUnit))};
        // Corners less than a unit apart may round to the same place: at 100 pixels per unit, 160
        // and 240 both become 2.
        if (outline.empty() || outline.back() != unit)
        {
            outline.push_back(unit);
        }
    }
    if (outline.size() > 1 && outline.front() == outline.back())
    {
        outline.pop_back();
    }
    return outline;
}

} // namespace Content

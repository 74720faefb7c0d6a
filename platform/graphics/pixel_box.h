/*
 * Does the arithmetic of half-open pixel rectangles, where boxes that merely share an edge have no
 * pixel in common. A box whose edges meet or cross is empty, and Intersection relies on this to
 * report that nothing is shared.
 */
#pragma once

#include <algorithm>

namespace Platform
{

/// A rectangle of whole pixels. The right and top edges lie outside it.
struct PixelBox
{
    int left = 0;
    int bottom = 0;
    int right = 0;
    int top = 0;

    int Width() const { return right - left; }
    int Height() const { return top - bottom; }
    bool IsEmpty() const { return right <= left || top <= bottom; }
    // The check matters for crossed edges: a width of -2 and a height of -3 would otherwise give
    // an area of 6.
    int Area() const { return IsEmpty() ? 0 : Width() * Height(); }

    bool Overlaps(const PixelBox& other) const
    {
        return left < other.right && other.left < right && bottom < other.top && other.bottom < top;
    }

    bool Contains(const PixelBox& other) const
    {
        return left <= other.left && other.right <= right && bottom <= other.bottom && other.top <= top;
    }

    PixelBox Intersection(const PixelBox& other) const
    {
        return {std::max(left, other.left), std::max(bottom, other.bottom), std::min(right, other.right),
                std::min(top, other.top)};
    }

    PixelBox Union(const PixelBox& other) const
    {
        // An empty box adds nothing; otherwise a default one would stretch the result to the
        // origin.
        if (IsEmpty() || other.IsEmpty())
        {
            return IsEmpty() ? other : *this;
        }
        return {std::min(left, other.left), std::min(bottom, other.bottom), std::max(right, other.right),
                std::max(top, other.top)};
    }

    /// Calls `visit` with each of up to four boxes that together make what of this box lies outside `hole`.
    template <class Visit>
    void ForEachPartOutside(const PixelBox& hole, Visit&& visit) const
    {
        // The lower and upper strips take the full width and the side parts just the cut's height,
        // so no pixel is visited twice. A 10 by 10 box with a central 2 by 2 hole gives 40 + 40 +
        // 8 + 8 = 96 pixels.
        const PixelBox cut = Intersection(hole);
        if (cut.IsEmpty())
        {
            visit(*this);
            return;
        }
        if (bottom < cut.bottom)
        {
            visit(PixelBox{left, bottom, right, cut.bottom});
        }
        if (cut.top < top)
        {
            visit(PixelBox{left, cut.top, right, top});
        }
        if (left < cut.left)
        {
            visit(PixelBox{left, cut.bottom, cut.left, cut.top});
        }
        if (cut.right < right)
        {
            visit(PixelBox{cut.right, cut.bottom, right, cut.top});
        }
    }

    bool operator==(const PixelBox&) const = default;
};

} // namespace Platform

#pragma once

#include <optional>
#include <vector>

#include "platform/graphics/pixel_box.h"

namespace Platform
{

/// Finds room for rectangles on a square page, in rows of about equal height.
class ShelfPacker
{
public:
    explicit ShelfPacker(int side) : side(side) {}

    /// Nothing when the page has no room left for it.
    std::optional<PixelBox> Allocate(int width, int height);

    /// The room goes to the next rectangle of the same size; once all is released, to any.
    void Release(const PixelBox& box);

    bool IsEmpty() const { return boxesInUse == 0; }

private:
    struct Shelf
    {
        int bottom;
        int height;
        int usedWidth;
    };

    Shelf* FindShelf(int width, int height);

    int side;
    int boxesInUse = 0;
    std::vector<Shelf> shelves;
    std::vector<PixelBox> released;
};

} // namespace Platform

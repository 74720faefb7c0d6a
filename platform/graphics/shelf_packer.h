#pragma once

#include <optional>
#include <vector>

#include "platform/graphics/pixel_box.h"

namespace Platform
{

/// Finds room for rectangles on a page, in rows of about equal height.
class ShelfPacker
{
public:
    explicit ShelfPacker(int side) : ShelfPacker(side, side) {}
    ShelfPacker(int width, int height) : width(width), height(height) {}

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

    int width;
    int height;
    int boxesInUse = 0;
    std::vector<Shelf> shelves;
    std::vector<PixelBox> released;
};

} // namespace Platform

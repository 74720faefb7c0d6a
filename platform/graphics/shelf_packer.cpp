/*
 * Packs boxes into shelves stacked from the bottom of the page, each filled from left to right.
 * Allocate first tries a released box of exactly the wanted size, then asks FindShelf for a row.
 */
#include "platform/graphics/shelf_packer.h"

namespace Platform
{

std::optional<PixelBox> ShelfPacker::Allocate(int width, int height)
{
    const auto reusable = std::ranges::find_if(
        released, [=](const PixelBox& box) { return box.Width() == width && box.Height() == height; });
    if (reusable != released.end())
    {
        const PixelBox box = *reusable;
        released.erase(reusable);
        ++boxesInUse;
        return box;
    }
    Shelf* shelf = FindShelf(width, height);
    if (!shelf)
    {
        return std::nullopt;
    }
    const PixelBox box{shelf->usedWidth, shelf->bottom, shelf->usedWidth + width, shelf->bottom + height};
    shelf->usedWidth = box.right;
    ++boxesInUse;
    return box;
}

void ShelfPacker::Release(const PixelBox& box)
{
    released.push_back(box);
    // Shelves are dropped only when no box is in use, so each box must be released exactly once.
    if (--boxesInUse == 0)
    {
        shelves.clear();
        released.clear();
    }
}

ShelfPacker::Shelf* ShelfPacker::FindShelf(int boxWidth, int boxHeight)
{
    Shelf* lowest = nullptr;
    for (Shelf& shelf : shelves)
    {
        if (shelf.height >= boxHeight && shelf.usedWidth + boxWidth <= width &&
            (!lowest || shelf.height < lowest->height))
        {
            lowest = &shelf;
        }
    }
    const int top = shelves.empty() ? 0 : shelves.back().bottom + shelves.back().height;
    // A shelf may be up to a third too high: a box of height 30 accepts 40 but not 41. Beyond that
    // a new shelf is opened, unless the page has no height left for one.
    const bool wastesLittle = lowest && lowest->height <= boxHeight + boxHeight / 3;
    if (wastesLittle || top + boxHeight > height || boxWidth > width)
    {
        return lowest;
    }
    return &shelves.emplace_back(top, boxHeight, 0);
}

} // namespace Platform

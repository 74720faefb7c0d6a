/*
 * Chooses rows and columns by comparing the two whole row counts around the ideal one, then places
 * each card from the area's middle. The constructor fixes the shape, and Scale and PositionOf only
 * read it.
 */
#include "game/screens/loot_boxes/card_grid.h"

#include <algorithm>
#include <cmath>

namespace Game::Locations
{

namespace
{

constexpr Vector2 Gap{100, 90};
constexpr float MaxScale = 0.75f;
/// Columns for each row, below which a grid is a tower and from which it is a strip.
constexpr float TowerAspect = 0.67f;
constexpr float StripAspect = 3;
/// So few cards may still lie in a strip.
constexpr int ShortStrip = 3;

} // namespace

CardGrid::CardGrid(int count, Vector2 cardSize, Vector2 areaSize) : cardSize(cardSize), cell(cardSize + Gap)
{
    const Vector2 capacity{areaSize.x / cell.x, areaSize.y / cell.y};
    // This equals the square root of count * capacity.y / capacity.x. For 6 cards and a capacity
    // of 4 by 2 it is 1.73, so 2 rows of 3 and 1 row of 6 are compared; the row of 6 is a strip,
    // and 2 by 3 wins.
    const float idealRows = capacity.y * std::sqrt(static_cast<float>(count) / (capacity.x * capacity.y));
    const auto withRows = [&](float wanted) {
        const int rows = wanted >= 1 ? static_cast<int>(wanted) : 1;
        const int columns = (count + rows - 1) / rows;
        return Shape{rows, columns,
                     std::min(capacity.y / static_cast<float>(rows), capacity.x / static_cast<float>(columns))};
    };
    const Shape tall = withRows(std::ceil(idealRows));
    const Shape wide = withRows(std::floor(idealRows));

    if (tall.Aspect() < TowerAspect)
    {
        shape = wide;
    }
    else if (wide.Aspect() >= StripAspect && (tall.Aspect() > StripAspect || count > ShortStrip))
    {
        shape = tall;
    }
    else
    {
        shape = wide.scale > tall.scale ? wide : tall;
    }
}

float CardGrid::Scale() const
{
    return std::min(shape.scale, MaxScale);
}

Vector2 CardGrid::PositionOf(int index, Vector2 pivot) const
{
    const Vector2 place{static_cast<float>(index % shape.columns),
                        static_cast<float>(shape.rows - 1 - index / shape.columns)};
    // The last column and row have no gap after them, so one gap is taken off.
    const Vector2 extent = cell * Vector2{static_cast<float>(shape.columns), static_cast<float>(shape.rows)} - Gap;
    return cardSize * pivot + cell * place - extent / 2;
}

} // namespace Game::Locations

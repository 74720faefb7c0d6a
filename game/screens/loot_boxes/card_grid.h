#pragma once

#include "engine/core/vocabulary.h"
#include "platform/math/vector.h"

namespace Game::Locations
{

/// How the cards of a chest are spread over an area: in a grid that is neither a tower nor a long strip, and in which
/// they are as large as can be.
class CardGrid
{
public:
    /// `count` is at least 1.
    CardGrid(int count, Vector2 cardSize, Vector2 areaSize);

    int Rows() const { return shape.rows; }
    int Columns() const { return shape.columns; }
    /// What the area must be scaled by.
    float Scale() const;
    /// Where a card's pivot goes, from the middle of the area and before the scaling. Rows fill from the top.
    Vector2 PositionOf(int index, Vector2 pivot) const;

private:
    struct Shape
    {
        int rows = 1;
        int columns = 1;
        float scale = 1;

        float Aspect() const { return static_cast<float>(columns) / static_cast<float>(rows); }
    };

    Vector2 cardSize;
    Vector2 cell;
    Shape shape;
};

} // namespace Game::Locations

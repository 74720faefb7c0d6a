/*
 * Checks how a card grid picks rows, columns and scale for a number of cards in a given area, and
 * where it then places them.
 */
#include "game/screens/loot_boxes/card_grid.h"

#include <gtest/gtest.h>

namespace Game::Locations
{
namespace
{

/// Makes cells of 400 by 400.
constexpr Vector2 Card{300, 310};

TEST(CardGrid, AvoidsTowersAndStripsAndOtherwiseTakesTheLargerCards)
{
    struct Case
    {
        int count;
        Vector2 area;
        int rows;
        int columns;
        float scale;
    };
    // The scale is the smallest of 0.75, width / (columns * 400) and height / (rows * 400). Three
    // cards in 600 by 560 take two by two: 600 / 800 = 0.75 and 560 / 800 = 0.7, so 0.7.
    const Case cases[] = {
        {1, {2000, 2000}, 1, 1, 0.75f}, {1, {2000, 200}, 1, 1, 0.5f}, {2, {800, 800}, 1, 2, 0.75f},
        {3, {720, 400}, 1, 3, 0.6f},    {3, {600, 560}, 2, 2, 0.7f},  {4, {1200, 400}, 2, 2, 0.5f},
        {6, {600, 600}, 2, 3, 0.5f},    {12, {800, 640}, 3, 4, 0.5f},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(testing::Message() << test.count << " in " << test.area.x << " x " << test.area.y);
        const CardGrid grid(test.count, Card, test.area);
        EXPECT_EQ(grid.Rows(), test.rows);
        EXPECT_EQ(grid.Columns(), test.columns);
        EXPECT_FLOAT_EQ(grid.Scale(), test.scale);
    }
}

TEST(CardGrid, IsCentredAndFillsFromTheTopLeft)
{
    const CardGrid grid(6, Card, {600, 600});
    EXPECT_EQ(grid.PositionOf(0, {0.5f, 0.5f}), (Vector2{-400, 200}));
    EXPECT_EQ(grid.PositionOf(5, {0.5f, 0.5f}), (Vector2{400, -200}));
    // Card 3 opens the second row, centred at (-400, -200). A pivot in its corner moves it by half
    // a card, 150 and 155.
    EXPECT_EQ(grid.PositionOf(3, {0, 0}), (Vector2{-550, -355}));
}

} // namespace
} // namespace Game::Locations

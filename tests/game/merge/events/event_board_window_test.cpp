// A merge on a merge event's board, played in a real window with the pointer from outside the program.

#include "platform/graphics/screen.h"
#include "platform/text/format.h"
#include "platform/ui/rect_transform.h"
#include "tests/game/merge/events/event_board_fixture.h"
#include "tests/support/virtual_display.h"
#include "tests/support/windowed_game_test.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace Testing::MergeEvents
{
namespace
{

class EventBoardWindowTest : public EventBoardFixture<WindowedGameTest>
{
protected:
    /// Where xdotool points at the node's centre.
    static Vector2Int PointOf(const Node& node)
    {
        const Vector2 centre = RectTransform::Of(&node)->ScreenBounds().Center();
        return {static_cast<int>(centre.x), Platform::Screen::Height() - static_cast<int>(centre.y)};
    }

    /// Presses on one node, moves in steps to the other and lets go there.
    static void DragWithPointer(const Node& from, const Node& to)
    {
        const Vector2Int start = PointOf(from);
        const Vector2Int end = PointOf(to);
        std::system(Platform::Format("xdotool search --sync --name 'Orvel Merge' mousemove --window %1 {0} {1} "
                                     "sleep 0.2 mousedown 1 sleep 0.1 mousemove --window %1 {0} {2} sleep 0.1 "
                                     "mousemove --window %1 {3} {4} sleep 0.2 mouseup 1 &",
                                     start.x, start.y, start.y - 30, end.x, end.y)
                        .c_str());
    }
};

TEST_F(EventBoardWindowTest, TwoEqualItemsDraggedTogetherMerge)
{
    if (RanOnVirtualDisplay())
    {
        return;
    }
    ASSERT_TRUE(OpenWindow());
    Start();
    OpenBoard();
    constexpr int From = 23;
    constexpr int To = 25;
    ClearMiddle();
    for (const int index : {From, To})
    {
        ItemAt(index).AssignKey("sh1");
        ItemAt(index).UpdateInfo();
    }
    ASSERT_TRUE(RunUntil([] { return true; }));

    DragWithPointer(CellAt(From).GetNode(), CellAt(To).GetNode());
    EXPECT_TRUE(RunUntil([this] { return ItemAt(To).Key() == "sh2" && !scene->HasItemOnCursor(); }, 20))
        << "the merged item: " << ItemAt(To).Key();
    EXPECT_FALSE(ItemAt(From).IsActive());
}

} // namespace
} // namespace Testing::MergeEvents

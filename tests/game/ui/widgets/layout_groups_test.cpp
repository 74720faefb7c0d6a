/*
 * Checks where the layout groups place their children. Each case builds a group from JSON, steps
 * frames so that the layout runs, and compares the children's bounds with positions worked out by
 * hand. A change made to a live group shows only after another step.
 */
#include "game/app/types.h"
#include "game/ui/widgets/progress_horizontal_layout_group.h"
#include "tests/support/ui_test.h"

namespace Game::UI
{
namespace
{

class LayoutGroupsTest : public Testing::UiTest
{
protected:
    LayoutGroupsTest() { RegisterGameTypes(); }

    /// A group with the children "a" and "b", which ask for these widths.
    Node& AddGroup(Rect area, const std::string& group, int first, int second)
    {
        // The doubled braces are fmt's way to write plain ones, so only {0} and {1} are filled in.
        const auto child = [](const char* name, int width) {
            return fmt::format(R"({{"name": "{0}", "components": [{{"class": "LayoutElement", "min": [{1}, -1]}}]}})",
                               name, width);
        };
        Node& node = Add("group", area, group, nullptr, child("a", first) + "," + child("b", second));
        StepFrames();
        return node;
    }

    Vector2 SpanOf(std::string_view name) const { return {BoundsOf(name).x, BoundsOf(name).XMax()}; }
};

TEST_F(LayoutGroupsTest, ARowSharesItsSpareWidthOnlyWhenItExpands)
{
    // Without expansion "b" starts after 100 plus the gap of 10 and keeps its 200. That leaves 90
    // spare, and expansion gives each child 45: "a" ends at 145 and "b" runs from 155 to 400.
    AddGroup({0, 0, 400, 100}, R"({"class": "OrvelHorizontalLayoutGroup", "controlWidth": true, "spacing": 10})", 100,
             200);
    EXPECT_EQ(SpanOf("b"), Vector2(110, 310));
    Get<OrvelHorizontalLayoutGroup>("group").SetForcesExpand(0, true);
    StepFrames();
    EXPECT_EQ(SpanOf("b"), Vector2(155, 400));
}

TEST_F(LayoutGroupsTest, ProgressSegmentsFollowTheirWeightsAndOrder)
{
    // The order puts child 1, "b", first. Weights 1 and 3 split 400 into 100 and 300.
    AddGroup({0, 0, 400, 100}, R"({"class": "ProgressHorizontalLayoutGroup", "controlWidth": true, "order": [1, 0],
        "weights": [{"child": "a", "weight": 1}, {"child": "b", "weight": 3}]})",
             0, 0);
    EXPECT_EQ(SpanOf("b"), Vector2(0, 300));
    EXPECT_EQ(SpanOf("a"), Vector2(300, 400));

    Testing::ExpectError("ProgressHorizontalLayoutGroup: Index out of range!");
    // There are only indices 0 and 1, so this call must log the error and change nothing. The next
    // call makes the weights equal, 200 each, with "b" still first.
    Get<ProgressHorizontalLayoutGroup>("group").SetWeight(2, 5);
    Get<ProgressHorizontalLayoutGroup>("group").SetWeight(1, 1);
    StepFrames();
    EXPECT_EQ(SpanOf("a"), Vector2(200, 400));
}

TEST_F(LayoutGroupsTest, AWideChildSlidesWithTheAspectButKeepsTheGroupCovered)
{
    // The child is 666 wider than the group. Factor 0 centres it at -333, 1 lines up the right
    // edges at -666, and -1 lines up the left edges at 0, so no factor here uncovers the group.
    for (const auto& [factor, left] : {std::pair{0, -333}, {1, -666}, {-1, 0}})
    {
        const Node& group =
            Add("group", {0, 0, 1334, 750}, fmt::format(R"({{"class": "AligningLayoutGroup", "factor": {}}})", factor),
                nullptr, R"({"components": [{"class": "RectTransform", "size": [2000, 750]}]})");
        StepFrames();
        EXPECT_EQ(RectTransform::Of(&group.Child(0))->ScreenBounds().x, left);
    }
}

TEST_F(LayoutGroupsTest, ASpecialColumnLeavesItsChildrenAloneSideways)
{
    AddGroup({0, 0, 400, 300},
             R"({"class": "SpecialHorizontalOrVerticalLayoutGroup", "vertical": true, "controlWidth": true})", 10, 10);
    // The child stays 100 wide and centred, (400 - 100) / 2 = 150, although controlWidth is on and
    // it asks for 10.
    EXPECT_EQ(BoundsOf("b"), Rect(150, 100, 100, 100));
}

} // namespace
} // namespace Game::UI

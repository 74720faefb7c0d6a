/*
 * Checks where rectangles end up after anchoring, reparenting, canvas scaling and automatic
 * layout. The tests build a small tree, change an input such as a size, a text or the active
 * state, and compare the bounds with numbers worked out by hand. Layout groups and fitters settle
 * when a frame is stepped, or at once through Layout::RebuildNow, so a check on them has to follow
 * one of the two; plain anchored rectangles follow their parent without either. Rectangles are x,
 * y, width and height, with y pointing up.
 */
#include "platform/graphics/camera.h"
#include "platform/ui/layout/layout_element.h"
#include "platform/ui/layout/layout_group.h"
#include "platform/ui/text/text.h"
#include "tests/support/ui_test.h"

namespace
{

using namespace Platform;

using RectTransformTest = Testing::UiTest;
using LayoutTest = Testing::UiTest;

TEST_F(RectTransformTest, FollowsItsParentAndItsNode)
{
    Node& panel = Add("panel", {100, 100, 200, 100}, {}, nullptr, R"({"name": "bar", "components": [
        {"class": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0, 1], "position": [10, 0],
         "size": [-20, 30]}]})");
    auto& bar = Get<RectTransform>("bar");
    int changes = 0;
    bar.OnRectChanged.AddListener([&] { ++changes; });
    // The bar is stretched along the panel's top edge: its width is 200 - 20 = 180, its left edge
    // 100 + 10, and the top at 200 less the height of 30 gives 170.
    EXPECT_EQ(BoundsOf("bar"), (Rect{110, 170, 180, 30}));

    // The panel grows around its centre at 200, 150 and now starts at 0, 50. The bar keeps its
    // margins and its height, so just its width and place change.
    Get<RectTransform>("panel").SetSize({400, 200});
    EXPECT_EQ(BoundsOf("bar"), (Rect{10, 220, 380, 30}));

    // A node's position is that of its pivot, here the top left corner. Against the anchor at 0,
    // 250 this makes 15, -10. The count stays at 1 because the panel's new size changed the
    // rectangle, while a mere move does not.
    bar.GetNode().SetPosition({15, 240});
    EXPECT_EQ(bar.AnchoredPosition(), (Vector2{15, -10}));
    EXPECT_EQ(changes, 1);

    Node& copy = panel.Clone(&canvas->GetNode());
    EXPECT_EQ(copy.Child(0).GetComponent<RectTransform>()->ScreenBounds(), BoundsOf("bar"));
}

TEST_F(RectTransformTest, ReparentingKeepsEitherTheWorldOrTheAnchoredPosition)
{
    Node& other = Add("other", {200, 300, 100, 100});
    // True keeps the place on the screen. False keeps the distance from the parent's corner, so
    // 10, 10 becomes 200 + 10, 300 + 10.
    Add("stays", {10, 10, 20, 20}).SetParent(&other, true);
    Add("moves", {10, 10, 20, 20}).SetParent(&other, false);

    EXPECT_EQ(BoundsOf("stays"), (Rect{10, 10, 20, 20}));
    EXPECT_EQ(BoundsOf("moves"), (Rect{210, 310, 20, 20}));
}

TEST_F(RectTransformTest, AScaledCanvasFillsItsCameraWhereverThatIs)
{
    auto& camera = Node::Create("camera").AddComponent<Camera>();
    // This is half the visible height, so the view is 1440 units high and 810 wide, or 1.5 units
    // to a pixel. The cell's 405 units are thus 270 pixels, which is why a ray at 275 misses it.
    camera.SetOrthographicSize(720);
    canvas->GetNode().AddComponent<CanvasScaler>();
    canvas->SetMode(CanvasMode::Camera);
    canvas->SetWorldCamera(&camera);
    Node& cell = Add("cell", {0, 0, 405, 720}, R"({"class": "Image"})");
    // Moved after the canvas was attached, so the canvas has to follow. The left edge of the view
    // is then 1000 - 405 = 595, and pixel 135 lies 202.5 units further, at 797.5.
    camera.GetNode().SetPosition({1000, 0});
    StepFrames();

    EXPECT_NEAR(canvas->GetRectTransform().Size().x, 810, 0.01);
    EXPECT_NEAR(BoundsOf("cell").XMax(), 270, 0.01);
    const RaycastResult hit = EventSystem::RaycastTopmost({135, 240});
    EXPECT_EQ(hit.node, &cell);
    EXPECT_NEAR(hit.worldPosition.x, 797.5, 0.01);
    EXPECT_FALSE(EventSystem::RaycastTopmost({275, 240}).node);
}

TEST_F(LayoutTest, ARowSharesItsWidth)
{
    struct Case
    {
        const char* settings;
        float width;
        Rect first;
        Rect second;
    };
    // Together the children want at least 150 and at best 300, plus a gap of 10. Expanding splits
    // the spare 400 - 310 = 90 evenly, 45 each. A width of 235 leaves 225, halfway from 150 to
    // 300, so both get the middle of their own range, 75 and 150. At 100 the minimums hold and the
    // row overflows. Without width control the children keep their 20.
    const Case cases[] = {
        {R"("controlWidth": true)", 400, {0, 0, 100, 20}, {110, 0, 200, 20}},
        {R"("controlWidth": true, "expandWidth": true)", 400, {0, 0, 145, 20}, {155, 0, 245, 20}},
        {R"("controlWidth": true)", 235, {0, 0, 75, 20}, {85, 0, 150, 20}},
        {R"("controlWidth": true)", 100, {0, 0, 50, 20}, {60, 0, 100, 20}},
        {R"("align": "Right", "padding": [5, 0])", 400, {345, 0, 20, 20}, {375, 0, 20, 20}},
        {R"("controlHeight": true, "expandHeight": true, "padding": {"top": 4})", 400, {0, 0, 20, 16}, {30, 0, 20, 16}},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.settings);
        Node& row = Add("row", {0, 0, test.width, 20},
                        fmt::format(R"({{"class": "HorizontalLayoutGroup", "spacing": 10, {}}})", test.settings));
        Add("a", {0, 0, 20, 20}, R"({"class": "LayoutElement", "min": [50, -1], "preferred": [100, -1]})", &row);
        // Must take neither width nor a gap, or b would start further to the right.
        Add("ignored", {0, 0, 20, 20}, R"({"class": "LayoutElement", "ignore": true})", &row);
        Add("b", {0, 0, 20, 20}, R"({"class": "LayoutElement", "min": [100, -1], "preferred": [200, -1]})", &row);
        StepFrames();
        EXPECT_EQ(BoundsOf("a"), test.first);
        EXPECT_EQ(BoundsOf("b"), test.second);
        // The next case uses the same names, so this row has to be gone before they are looked up
        // again.
        row.Destroy();
        StepFrames();
    }
}

TEST_F(LayoutTest, NeighboursCloseUpAroundAShrunkenOrHiddenChild)
{
    Node& row = Add("row", {0, 0, 400, 100}, R"({"class": "HorizontalLayoutGroup", "useScale": true})");
    Node& first = Add("a", {0, 0, 100, 100}, {}, &row);
    Add("b", {0, 0, 100, 100}, {}, &row);

    // With useScale a child takes up its scaled size, so 100 at a scale of 0.5 lets b start at 50.
    first.SetLocalScale(Vector3::Uniform(0.5f));
    Layout::RebuildNow(Get<RectTransform>("row"));
    EXPECT_EQ(BoundsOf("b").x, 50);

    first.SetActive(false);
    StepFrames();
    EXPECT_EQ(BoundsOf("b").x, 0);
}

TEST_F(LayoutTest, AGridReflowsAndAFitterFollowsIt)
{
    Node& grid =
        Add("grid", {0, 0, 220, 0}, R"({"class": "GridLayoutGroup", "cellSize": [100, 50], "spacing": [20, 10]},
                                               {"class": "SizeFitter", "height": "Preferred"})");
    for (const char* name : {"a", "b", "c"})
    {
        Add(name, {}, {}, &grid);
    }
    StepFrames();
    // Two cells and a gap need 100 + 20 + 100 = 220, exactly the width. Three cells make two rows,
    // 50 + 10 + 50 = 110. The fitter grows the grid around its centre at y 0, so its top is at 55
    // and the first row starts at 5.
    EXPECT_EQ(BoundsOf("grid").height, 110);
    EXPECT_EQ(BoundsOf("b"), (Rect{120, 5, 100, 50}));
    EXPECT_EQ(BoundsOf("c"), (Rect{0, -55, 100, 50}));

    // With one unit less a single column fits: 3 * 50 + 2 * 10 = 170.
    Get<RectTransform>("grid").SetSizeAlong(0, 219);
    StepFrames();
    EXPECT_EQ(BoundsOf("grid").height, 170);
}

TEST_F(LayoutTest, AWrappedTextGrowsItsPanelsInTheSameFrame)
{
    Node& panel = Add("panel", {0, 0, 220, 0}, R"({"class": "VerticalLayoutGroup", "padding": 10, "controlWidth": true,
        "expandWidth": true}, {"class": "SizeFitter", "height": "Preferred"})");
    Add("label", {}, R"({"class": "Text", "text": "Hi", "size": 20}, {"class": "SizeFitter", "height": "Preferred"})",
        &panel);
    // A backdrop that covers the panel. The layout has to ignore it, since its size comes from the
    // panel and must not feed back into it.
    Add("back", {}, R"({"class": "AspectFitter", "fit": "CoverParent", "ratio": 10},
                       {"class": "LayoutElement", "ignore": true})",
        &panel);
    StepFrames();
    // One line of 24 and twice the padding of 10.
    EXPECT_NEAR(BoundsOf("panel").height, 44, 0.01);

    // The whole chain has to settle in one frame: the panel gives the label a width of 220 - 20 =
    // 200, this sets the line breaks and the label's height, then comes the panel's height, 3 * 24
    // + 20 = 92, and last the backdrop's width, ten times that.
    Get<Text>("label").SetText("Three lines of words in this rather narrow little panel");
    StepFrames();
    EXPECT_EQ(Get<Text>("label").LineCount(), 3);
    EXPECT_NEAR(BoundsOf("panel").height, 92, 0.01);
    EXPECT_NEAR(BoundsOf("back").width, 920, 0.1);
}

TEST_F(LayoutTest, OnlyWhatIsDirtyIsRebuilt)
{
    struct CountingGroup : VerticalLayoutGroup
    {
        void SetLayout(int axis) override
        {
            // The axis is 0 for the width and 1 for the height, so a pass over both adds one.
            runs += axis;
            VerticalLayoutGroup::SetLayout(axis);
        }
        int runs = 0;
    };
    auto& changed = Add("changed", {0, 0, 100, 100}).AddComponent<CountingGroup>();
    auto& untouched = Add("untouched", {0, 0, 100, 100}).AddComponent<CountingGroup>();
    // Lets the group set its child's height, so that a new preferred height matters to it.
    changed.SetControlsSize(1, true);
    Add("child", {}, R"({"class": "LayoutElement"})", &changed.GetNode());
    StepFrames(3);

    Get<LayoutElement>("child").SetPreferredHeight(40);
    StepFrames(3);
    // One pass at the start and one for the changed child. Idle frames add none, and the other
    // group is not touched by a change outside it.
    EXPECT_EQ(changed.runs, 2);
    EXPECT_EQ(untouched.runs, 1);
}

} // namespace

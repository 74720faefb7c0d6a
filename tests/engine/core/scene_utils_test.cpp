/*
 * Checks the geometry helpers that convert points between screen, world and canvas, and those that
 * walk the node tree. Each test builds a small scene with round numbers, so the expected results
 * can be worked out by hand.
 */
#include "engine/core/scene_utils.h"

#include "platform/graphics/camera.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/rect_transform.h"
#include "tests/support/platform_test.h"

#include <gmock/gmock.h>

namespace OrvelEngine
{
namespace
{

using SceneUtilsTest = Testing::PlatformTest;

TEST_F(SceneUtilsTest, RotationRoundsToTheNearestOnBothSidesOfZero)
{
    EXPECT_EQ(Utils::RotatePoint({10, 0}, 90), (Vector2{0, 10}));
    // 2.5 rounds up to 3 while -3 stays. Adding a half and cutting off the fraction would turn -3
    // into -2.
    EXPECT_EQ(Utils::RotatePoint({-3, 2.5f}, 0), (Vector2{-3, 3}));
}

TEST_F(SceneUtilsTest, MapsBetweenScreenWorldAndCanvas)
{
    auto& canvas = Node::Create("canvas").AddComponent<Canvas>();
    canvas.SetMode(CanvasMode::World);
    // Centred on (1000, 0), the canvas spans 900 to 1100 across and -200 to 200 upwards. Its
    // corners match the corners of the screen.
    canvas.GetRectTransform().SetSize({200, 400});
    canvas.GetNode().SetLocalScale(Vector3::One());
    canvas.GetNode().SetPosition({1000, 0, 5});
    EXPECT_EQ(Utils::CanvasToScreenPoint({1100, 200}, canvas), Vector3(Screen::Size()));
    EXPECT_EQ(Utils::ScreenToCanvasPoint({0, 0}, canvas), Vector3(900, -200, 5));

    auto& camera = Node::Create("camera").AddComponent<Camera>();
    // 960 is half the height of the view. The point lies (540, 480) from the camera: the right
    // edge on a 1080 by 1920 screen, and halfway up, so x is 1000 + 100 and y is 200 / 2.
    camera.SetOrthographicSize(960);
    camera.GetNode().SetPosition({10, 10});
    EXPECT_EQ(Utils::WorldToCanvasPoint({550, 490}, camera, canvas), Vector3(1100, 100, 5));
}

TEST_F(SceneUtilsTest, NewPivotLeavesTheRectangleWhereItWas)
{
    Node& space = Node::Create("space");
    auto& rect = Node::Create("rect", &space).AddComponent<RectTransform>();
    rect.SetSize({100, 50});
    rect.GetNode().SetLocalPosition({10, 10});
    OrvelEngineExtensions::SetPivot(rect, {0, 0});
    // The pivot was the centre, at (10, 10). The lower left corner is half the size away: 10 - 50
    // = -40 and 10 - 25 = -15.
    EXPECT_EQ(rect.GetNode().LocalPosition(), Vector3(-40, -15));
    EXPECT_EQ(OrvelEngineExtensions::RectRelativeTo(rect, space), (Rect{-40, -15, 100, 50}));
}

TEST_F(SceneUtilsTest, NearestGroupDecidesWhetherAButtonTakesPresses)
{
    Node& outer = Node::Create("outer");
    Node& inner = Node::Create("inner", &outer);
    Node& sibling = Node::Create("sibling", &outer);
    const auto& button = Node::Create("button", &inner).AddComponent<Button>();
    // Children come depth first, without the starting node.
    EXPECT_THAT(Utils::AllObjectsOf(outer, false), testing::ElementsAre(&inner, &button.GetNode(), &sibling));

    outer.AddComponent<CanvasGroup>().SetBlocksRaycasts(false);
    EXPECT_FALSE(Utils::IsButtonInteractable(button));
    // The new group lets presses through and is nearer than the outer one, so it decides.
    inner.AddComponent<CanvasGroup>();
    EXPECT_TRUE(Utils::IsButtonInteractable(button));
}

} // namespace
} // namespace OrvelEngine

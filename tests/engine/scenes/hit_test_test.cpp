#include "engine/core/app_global.h"
#include "engine/scenes/base/scene_base.h"
#include "engine/scenes/hittest/polygons_controller.h"
#include "engine/scenes/manager/selection_sort.h"
#include "platform/graphics/screen.h"
#include "platform/graphics/sprite_renderer.h"
#include "tests/support/platform_test.h"

#include <set>

using namespace OrvelEngine;
using namespace Testing;

namespace
{

class SearchLocation final : public Component, public IHoLocation
{
public:
    bool IsObjectToFind(int id) const override { return wanted.contains(id); }

    std::set<int> wanted;
};

/// A finger with a radius of 36 units.
class HitTest : public PlatformTest
{
protected:
    // The touch shape is shared by the whole program, so the destructor resets it for the tests
    // that follow.
    HitTest() { AppGlobal::CalcTouchPoly(2, 1); }
    ~HitTest() override { AppGlobal::Reset(); }

    int AddBox(Vector2 corner, int side, int order, bool hidden = false, bool clockwise = false)
    {
        Node& node = Node::Create("box", &root);
        node.SetPosition(corner);
        PolygonPath path{{0, 0}, {side, 0}, {side, side}, {0, side}};
        if (clockwise)
        {
            std::ranges::reverse(path);
        }
        auto& polygon = node.AddComponent<Polygon>();
        polygon.SetPaths({path});
        polygon.SetOrderInLayer(order);
        if (hidden)
        {
            location.wanted.insert(node.Id());
        }
        controller.Cache().OrderedInit();
        return node.Id();
    }

    // The two components below are added to this node, so it has to be declared before them.
    Node& root = Node::Create("root");
    PolygonsController& controller = root.AddComponent<PolygonsController>();
    SearchLocation& location = root.AddComponent<SearchLocation>();
};

TEST_F(HitTest, AMissGoesToTheItemThatTheFingerCoversMost)
{
    const int left = AddBox({0, 0}, 100, 0);
    const int right = AddBox({130, 0}, 100, 0);
    // The squares span 0 to 100 and 130 to 230. From 110 the left one is 10 away and the right one
    // 20, and from 120 it is the other way round.
    EXPECT_EQ(controller.CalcTouchedItem({110, 50}), left);
    EXPECT_EQ(controller.CalcTouchedItem({120, 50}), right);
    // The corner is about 42 units away, more than the radius of 36, though each axis is only 30
    // off.
    EXPECT_EQ(controller.CalcTouchedItem({-30, -30}), -1) << "Inside the grown bounds, but outside the finger";
    EXPECT_EQ(controller.CalcTouchedItem({500, 50}), -1);
}

TEST_F(HitTest, HiddenObjectsWinNearMissesWhenEnoughOfThemIsTouchedAndVisible)
{
    const int table = AddBox({0, 0}, 1000, 0);
    const int tiny = AddBox({100, 100}, 6, 1, true);
    const int large = AddBox({300, 300}, 100, 1, true);
    EXPECT_EQ(controller.CalcTouchedItem({80, 100}), tiny);
    EXPECT_EQ(controller.CalcTouchedItem({280, 350}), large);
    // The hidden square starts at 300, so the finger reaches just 3 units into it. That is too
    // little, and the table under the finger wins.
    EXPECT_EQ(controller.CalcTouchedItem({267, 350}), table);

    // Two covers that are drawn in opposite directions do not cancel each other.
    AddBox({50, 50}, 100, 2, false, true);
    const int top = AddBox({50, 50}, 100, 3);
    // The point is the middle of the tiny hidden square, which both covers hide completely, so the
    // topmost cover is chosen.
    EXPECT_EQ(controller.CalcTouchedItem({103, 103}), top);
}

TEST_F(HitTest, CachedPointsAreTruncatedAfterASinglePrecisionTurn)
{
    PolygonPaths cached;
    PolygonsCache::CachePolygon({{{10, 0}}}, {100, 100}, 90, cached);
    // Exact arithmetic would give (100, 110). The turn lands a trace below, and truncation takes
    // it down by one.
    EXPECT_EQ(cached[0][0], (Vector2Int{99, 109}));
    const Rect bounds = PolygonsCache::CachePolygon({{{10, 0}, {-5, 7}}}, {-0.5f, 100}, 0, cached);
    // Truncation goes towards zero: 9.5 becomes 9 and -5.5 becomes -5, not -6.
    EXPECT_EQ(bounds, Rect::FromCorners({-5, 100}, {9, 107}));
}

TEST_F(HitTest, AProviderHandsItsOrderToALaterRendererAndRaisesItsScenesTop)
{
    auto& provider = Node::Create("item", &root).AddComponent<SortingOrderProvider>();
    provider.SetSceneInstance(root.AddComponent<SceneBase>());
    SortingOrderProvider::InitTopOrder("root", 10);
    provider.SetSortingLayer(Layer::Top);
    ExpectError("Maximum OrderInLayer has reached!");
    // The steps build on each other: 5 stays below the top of 10, 11 raises it, and 40000 brings
    // the error and leaves the top at 11. The order itself is kept, as the renderer shows.
    for (const auto& [order, top] : {std::pair(5, 10), {11, 11}, {40000, 11}})
    {
        provider.SetOrderInLayer(order);
        EXPECT_EQ(provider.TopOrder(), top);
    }
    const auto& renderer = OrvelEngineExtensions::AddComponentOrvel<SpriteRenderer>(provider.GetNode());
    EXPECT_EQ(renderer.SortingLayerName(), "SceneTop");
    EXPECT_EQ(renderer.SortingOrder(), 40000);
}

TEST(SelectionSort, EqualOrdersEndUpWhereContentExpectsThem)
{
    using Names = std::vector<std::string>;
    // The last case is not what a stable sort gives, as D1 ends up before B1. Replacing the
    // algorithm with one would change the results.
    const std::pair<Names, Names> cases[] = {
        {{"A1", "B1"}, {"A1", "B1"}},
        {{"A2", "B2", "C1"}, {"C1", "A2", "B2"}},
        {{"A2", "B1", "C2", "D1"}, {"D1", "B1", "A2", "C2"}},
    };
    for (auto [names, expected] : cases)
    {
        SelectionSortByOrder(names, [](const std::string& name) { return name[1]; });
        EXPECT_EQ(names, expected);
    }
}

TEST(SceneCamera, TheViewIsTheLargestThatFitsInTheScene)
{
    // At 16:9 the full width of 2048 allows a height of 1152. With the scene's own proportions the
    // full 1536 fits.
    EXPECT_EQ(SceneBase::GetOptimalCamHeight({2048, 1536}, 1920.0f / 1080), 1152);
    EXPECT_EQ(SceneBase::GetOptimalCamHeight({2048, 1536}, 2048.0f / 1536), 1536);
}

} // namespace

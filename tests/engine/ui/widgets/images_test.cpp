/*
 * Checks image widgets and what surrounds them: sprite lookup, effects, resource loaders,
 * flipping, polygon hit areas and localized text. Widgets are built from JSON fields, and the
 * results are read from the shown sprite, a drawn pixel, mesh bounds or the keys a resource
 * manager still holds. The loader tests rely on each resource being held once per loader, so that
 * a single unload or destroy must leave the list of loaded keys empty.
 */
#include "engine/media/effects/kinds/effect_grayscale.h"
#include "engine/media/effects/shader_effects.h"
#include "engine/resources/res_manager_provider.h"
#include "engine/ui/widgets/localized_text.h"
#include "engine/ui/widgets/orvel_button.h"
#include "engine/ui/widgets/orvel_image_res_loader.h"
#include "engine/ui/widgets/polygon_raycast_mask.h"
#include "engine/ui/widgets/single_sprite_loader_helper.h"
#include "platform/graphics/sprite.h"
#include "tests/support/pixels.h"
#include "tests/support/widget_test.h"

namespace OrvelEngine::UI
{
namespace
{

using namespace ResourceSystem;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr Rect Square{100, 100, 100, 100};

class ImagesTest : public Testing::WidgetTest
{
protected:
    static std::vector<std::string> Loaded(ResourceType type) { return ResManagerProvider::Get(type)->GetLoadedKeys(); }

    bool Hits(std::string_view name, Vector2 point)
    {
        // Asks the mask directly, without going through pointer input, so other components on the
        // node have no say in the answer.
        return Get<PolygonRaycastMask>(name).IsRaycastLocationValid(point, nullptr);
    }
};

TEST_F(ImagesTest, AnImageThatLookedTooEarlyStaysEmptyUntilItIsToldToLookAgain)
{
    Testing::ExpectError("common");
    const ResourceLoadTask common(ResourceType::UISprite, "common", "test");
    // The group has to be gone before the widgets are added, so that their first lookup fails.
    common.UnloadResource();
    Add("marked", Square, Picture("star"));
    Node& walked = Add("walked", Square);
    Add("button", Square, Picture("button_green") + R"(, {"class": "OrvelButton", "transition": "SpriteSwap",
        "interactable": false, "_disabledSpriteName": "button_disabled"})",
        &walked);
    common.Load();
    StepFrames();
    // Loading the group does not by itself refresh an image that has already looked and found
    // nothing.
    EXPECT_EQ(ShownSprite("marked"), "");

    Get<OrvelImage>("marked").SetDirty();
    // The walker starts at the parent and reaches the button below it. The button is not
    // interactable, so its disabled sprite must come out, not the plain picture.
    OrvelImageResLoader::ChildWalker(walked, OrvelImageResLoader::ApplyAll);
    StepFrames();
    EXPECT_EQ(ShownSprite("marked"), "star");
    EXPECT_EQ(ShownSprite("button"), "button_disabled");
}

TEST_F(ImagesTest, ResettingKeepsTheGroup)
{
    auto& image = *Add("image", Square, Picture("star")).GetComponent<OrvelImage>();
    image.ResetSprite();
    EXPECT_EQ(ShownSprite("image"), "");
    // No group is given here, so finding the sprite shows that the reset cleared the name and kept
    // the group.
    image.SetSprite("gift");
    EXPECT_EQ(ShownSprite("image"), "gift");
}

TEST_F(ImagesTest, AnEffectOutlastsChangesOfSpriteAndState)
{
    // The effects manager is set up before the effect is put on the image.
    Effects::ShaderEffectsManager::Initialize();
    Add("button", Square, Picture("button_green") + R"(, {"class": "OrvelButton", "transition": "SpriteSwap",
        "_pressedSpriteName": "button_green_pressed"})");
    const auto isGrey = [] {
        const Color32 pixel = Testing::PixelAt(150, 150);
        // Grey means red and green differ by at most one step. The first condition rules out
        // black, which would otherwise pass as grey where nothing is drawn.
        return pixel.r > 0 && std::abs(pixel.r - pixel.g) <= 1;
    };
    auto& image = Get<OrvelImage>("button");
    EXPECT_FALSE(isGrey());
    image.Effects()->Set<Effects::EffectGrayscale>(true);
    image.SetSprite("button_red");
    StepFrames();
    EXPECT_TRUE(isGrey());
    // The press swaps in another sprite, and the effect must survive that as well as the direct
    // change above.
    Press(Square.Center());
    EXPECT_TRUE(isGrey());
}

TEST_F(ImagesTest, ASingleSpriteIsHeldOnceAndReleasedWithItsHelper)
{
    Node& node = Add("image", Square, R"({"class": "OrvelImage"},
        {"class": "SingleSpriteLoaderHelper", "_groupName": "icons", "_spriteName": "star"})");
    node.GetComponent<SingleSpriteLoaderHelper>()->Load();
    // If the second load took another hold, destroying the node once would leave the sprite
    // loaded.
    node.GetComponent<SingleSpriteLoaderHelper>()->Load();
    EXPECT_EQ(ShownSprite("image"), "star");
    node.Destroy();
    StepFrames();
    EXPECT_THAT(Loaded(ResourceType::Sprite), IsEmpty());
}

TEST_F(ImagesTest, TheLoaderOrdersTasksByTypeAndSkipsWhatItCannotRead)
{
    auto& loader = Add("loader", Square).AddComponent<OrvelImageResLoader>();
    // The type ends at the first colon, so "UISprite:a:b" gives the key "a:b". The audio group is
    // listed second but comes out last, behind the sprite groups from both lists.
    loader.usedGroups = {"UISprite:common", "Audio:ui", "UISprite:a:b"};
    loader.customGroups = {"uisprite:spinner", "UISprite:extra"};
    std::vector<std::string> keys;
    for (const ResourceLoadTask& task : loader.GetResourcesForLoading())
    {
        keys.push_back(task.ResourceKey());
    }
    EXPECT_THAT(keys, ElementsAre("common", "a:b", "extra", "ui"));

    Testing::ExpectError("OrvelImageResLoader: Can't parse key plain!");
    Testing::ExpectError("Picture:x names no resource type");
    // The key without a colon is reported and passed over, and the lower-case type is understood.
    // Nothing behind the unknown type is loaded, which is why the moon is missing from the result.
    loader.usedGroups = {"plain", "sprite:icons:star", "Picture:x", "Sprite:icons:moon"};
    loader.customGroups = {};
    loader.LoadResources();
    EXPECT_THAT(Loaded(ResourceType::Sprite), ElementsAre("icons:star"));
}

TEST_F(ImagesTest, ALoaderThatNeverWokeStillReleasesWhatItHolds)
{
    Node& node = Node::Create("loader");
    // The node is inactive before the loader is added, so the loader never goes through its
    // activation.
    node.SetActive(false);
    auto& loader = node.AddComponent<OrvelImageResLoader>();
    loader.usedGroups = {"Sprite:icons:star", "ParticleSprite:Particles", "Audio:preload"};
    // One task is loaded by hand and then everything twice over; destroying the node once must
    // still release it all.
    loader.GetResourcesForLoading().front().Load();
    loader.LoadResources();
    loader.LoadResources();
    EXPECT_THAT(Loaded(ResourceType::ParticleSprite), ElementsAre("Particles"));

    node.Destroy();
    StepFrames();
    EXPECT_THAT(Loaded(ResourceType::Sprite), IsEmpty());
    EXPECT_THAT(Loaded(ResourceType::ParticleSprite), IsEmpty());
}

TEST_F(ImagesTest, AnAsynchronousLoadOutlivesItsNodeButNotAnUnloadOrItsLoader)
{
    Node& node = Node::Create("loader");
    auto& loader = node.AddComponent<OrvelImageResLoader>();
    loader.customGroups = {"Sprite:icons:star", "Sprite:icons:moon"};
    loader.LoadResourcesAsync();
    // Deactivating the node must not cancel the load in hand, so both keys still arrive.
    node.SetActive(false);
    ASSERT_TRUE(StepUntil([] { return Loaded(ResourceType::Sprite).size() == 2; }));

    loader.UnloadResources();
    EXPECT_THAT(Loaded(ResourceType::Sprite), IsEmpty());
    loader.LoadResourcesAsync();
    loader.UnloadResources();
    // The frames give a late result time to arrive; it must not be kept after the unload.
    StepFrames(30);
    EXPECT_THAT(Loaded(ResourceType::Sprite), IsEmpty()) << "what came after the unload";

    // An unload and a new load overtake a load in hand: the new one has every key, each held once.
    loader.LoadResourcesAsync();
    loader.UnloadResources();
    loader.LoadResourcesAsync();
    StepFrames(30);
    EXPECT_EQ(Loaded(ResourceType::Sprite).size(), 2u);
    // One unload is enough to empty the list, which would fail if the overtaken load had left a
    // second hold.
    loader.UnloadResources();
    EXPECT_THAT(Loaded(ResourceType::Sprite), IsEmpty());

    loader.LoadResourcesAsync();
    node.Destroy();
    StepFrames(30);
    EXPECT_THAT(Loaded(ResourceType::Sprite), IsEmpty()) << "what came after the loader";
}

TEST_F(ImagesTest, AFlipMirrorsAboutTheMiddleWhateverThePivot)
{
    Add("image", Square, R"({"class": "Image", "solid": true, "type": "Filled", "fill": 0.3}, {"class": "FlipImage"})");
    Get<RectTransform>("image").SetPivot({0, 0});
    // At a fill of 0.3 the mesh covers 0 to 30 of a width of 100. Mirrored about the middle at 50
    // it covers 70 to 100; mirrored about the pivot at 0 it would land on -30 to 0.
    const Rect drawn = Get<Image>("image").GetMesh().Bounds();
    EXPECT_NEAR(drawn.x, 70, 0.001f);
    EXPECT_NEAR(drawn.XMax(), 100, 0.001f);
    EXPECT_EQ(drawn.y, 0);
}

TEST_F(ImagesTest, APolygonNarrowsClicksAndFollowsItsNode)
{
    Node& node = Add("button", Square, R"({"class": "Image"}, {"class": "Button"},
        {"class": "PolygonRaycastMask", "polyPath": [[0.25, 0.25], [0.75, 0.25], [0.75, 0.75], [0.25, 0.75]]})");
    int clicks = 0;
    node.GetComponent<Button>()->OnClick.AddListener([&] { ++clicks; });
    // Path points are fractions of the rectangle, so this polygon spans 125 to 175 on both axes.
    // The point 110 is on the image but outside the polygon.
    Tap({110, 110});
    EXPECT_EQ(clicks, 0);
    Tap(Square.Center());
    EXPECT_EQ(clicks, 1);

    EXPECT_FALSE(Hits("button", {180, 150}));
    // The point lies 30 to the right of the centre, and the polygon reaches 25. Turned by 45
    // degrees its corner reaches about 35, so the same point is now inside.
    node.SetLocalRotation(45);
    EXPECT_TRUE(Hits("button", {180, 150}));
    Get<RectTransform>("button").SetAnchoredPosition({300, 300});
    EXPECT_FALSE(Hits("button", {180, 150}));

    // A mask without a path does not narrow anything, so a point close to the corner still hits.
    Add("open", Square, R"({"class": "PolygonRaycastMask"})");
    EXPECT_TRUE(Hits("open", {101, 101}));
}

TEST_F(ImagesTest, APolygonStretchesAndMirrorsLikeItsSlicedImage)
{
    // A sprite 100 wide with borders of 20 and 40, on 300. The slope has risen by 0.2 where the left border ends.
    const auto texture = Testing::SpriteOf(Bitmap(100, 100, Testing::White))->GetTexture();
    // The borders keep their width and the middle 40 stretches to 240. The path's 0.4 is 20 into
    // that middle, half of it, so its edge lands at 20 + 120 = 140; plain scaling would put it at
    // 120.
    const auto sprite = std::make_shared<Sprite>(texture, Rect{0, 0, 100, 100}, Vector2{}, 1, Vector4{20, 0, 40, 0});
    for (const bool flipped : {false, true})
    {
        const std::string name = flipped ? "Horizontal" : "None";
        Add(name, {0, 0, 300, 100},
            fmt::format(R"({{"class": "Image", "type": "Sliced"}},
            {{"class": "FlipImage", "_flipType": "{}"}},
            {{"class": "PolygonRaycastMask", "polyPath": [[0, 0], [0.4, 0.4], [0.4, 0]]}})",
                        name));
        Get<Image>(name).SetSprite(sprite);
        // The flipped case uses mirrored points, so 139 becomes 161 and the expectations are the
        // same for both passes.
        const auto hits = [&](float x, float y) { return Hits(name, {flipped ? 300 - x : x, y}); };
        EXPECT_TRUE(hits(20, 19)) << name;
        EXPECT_FALSE(hits(20, 21)) << name;
        EXPECT_TRUE(hits(139, 39)) << name;
        EXPECT_FALSE(hits(141, 10)) << name;
    }
}

TEST_F(ImagesTest, ALocalizedTextReadsItsGroupOrThatOfItsRoot)
{
    Testing::ExpectError("NOTHING");
    // A text without a group of its own uses its root's name as the group, so the canvas has to be
    // renamed before the texts are added.
    canvas->GetNode().SetName("gallery");
    // A key that is not found shows up as the key itself behind "!L!", along with the logged
    // error.
    const std::vector<std::pair<std::string, std::string>> cases{
        {R"("_key": "HINT")", "Your name"},
        {R"("_key": "NOTHING", "_group": "gallery")", "!L!NOTHING"},
        {R"("_key": "")", "authored"},
    };
    for (const auto& [fields, shown] : cases)
    {
        const Node& node =
            Add("text", Square, R"({"class": "Text", "text": "authored"}, {"class": "LocalizedText", )" + fields + "}");
        EXPECT_EQ(node.GetComponent<Text>()->GetText(), shown);
    }

    Testing::ExpectError("LocalizedText: Couldn't find any Text component!");
    Add("bare", Square, R"({"class": "LocalizedText", "_key": "HINT"})");
}

} // namespace
} // namespace OrvelEngine::UI

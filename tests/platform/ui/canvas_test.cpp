/*
 * Builds small scenes from JSON component text and checks them from two sides: the pixels that are
 * drawn and the node that a raycast finds at a point. Masks, groups, sorting and modifiers have to
 * affect both in the same way. Other tests follow what lies behind the picture: when a mask buffer
 * is redrawn, who still holds a material, and whether a frame is recorded again. Changes often
 * take effect only after frames are stepped or a picture is taken, so that order matters.
 */
#include "platform/graphics/gpu/graphics.h"
#include "platform/graphics/material.h"
#include "platform/graphics/screen.h"
#include "platform/graphics/texture.h"
#include "platform/tweens/tween.h"
#include "platform/types/member.h"
#include "platform/types/type_info.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/canvas/image.h"
#include "platform/ui/canvas/masks.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/text/text.h"
#include "tests/support/pixels.h"
#include "tests/support/ui_test.h"

namespace
{

using namespace Platform;
using namespace Testing;

class CanvasTest : public UiTest
{
protected:
    // The doubled braces are fmt's escapes for the braces of the JSON object. The result has no
    // outer brackets, so callers can append further components after a comma.
    static std::string Solid(const char* color)
    {
        return fmt::format(R"({{"class": "Image", "solid": true, "color": "{}"}})", color);
    }

    // Gives an empty string when nothing is hit, so a miss can be compared like a name.
    static std::string HitAt(Vector2 point)
    {
        const Node* node = EventSystem::RaycastTopmost(point).node;
        return node ? node->Name() : "";
    }
};

TEST_F(CanvasTest, WhatIsDrawnOnTopIsHitFirst)
{
    Add("red", {0, 0, 100, 100}, Solid("#f00") + R"(, {"class": "Canvas", "sortingOrder": 1})");
    Add("green", {0, 0, 100, 100}, Solid("#0f0"));
    // The sorting order of 1 has no effect until the canvas overrides sorting, so the later
    // sibling lies on top.
    EXPECT_THAT(PixelAt(50, 50), IsColor(Green));
    EXPECT_EQ(HitAt({50, 50}), "green");

    Get<Canvas>("red").SetOverrideSorting(true);
    EXPECT_THAT(PixelAt(50, 50), IsColor(Red));
    std::vector<RaycastResult> hits;
    EventSystem::RaycastAll({50, 50}, hits);
    // The covered node is reported too, behind the topmost one.
    ASSERT_EQ(hits.size(), 2);
    EXPECT_EQ(hits[0].node->Name(), "red");

    // Red goes with its canvas, and green is scaled to no width, which leaves nothing to draw or
    // to hit.
    Get<Canvas>("red").SetEnabled(false);
    Get<Image>("green").GetNode().SetLocalScale({0, 1, 1});
    EXPECT_THAT(PixelAt(50, 50, Uniform::Expected), IsColor(Black));
    EXPECT_EQ(HitAt({50, 50}), "");
}

TEST_F(CanvasTest, GroupsFadeAndLetPointersThrough)
{
    Node& outer = Add("outer", {0, 0, 100, 100}, R"({"class": "CanvasGroup", "alpha": 0.5, "blocksRaycasts": false})");
    Add("inner", {0, 0, 100, 100}, Solid("#fff") + R"(, {"class": "CanvasGroup", "alpha": 0.5})", &outer);
    // Nested groups multiply: 0.5 × 0.5 × 255 is about 64. Once the inner group ignores its
    // parents, its own 0.5 gives 128, and the outer group's block on raycasts no longer reaches
    // it.
    EXPECT_THAT(PixelAt(50, 50), IsColor({64, 64, 64}));
    EXPECT_EQ(HitAt({50, 50}), "");

    Get<CanvasGroup>("inner").SetIgnoreParentGroups(true);
    EXPECT_THAT(PixelAt(50, 50), IsColor({128, 128, 128}));
    EXPECT_EQ(HitAt({50, 50}), "inner");
}

TEST_F(CanvasTest, MasksCutBothPictureAndHits)
{
    for (const char* mask : {R"({"class": "RectMask"})", R"({"class": "Image"}, {"class": "Mask"})"})
    {
        SCOPED_TRACE(mask);
        Node& window = Add("window", {0, 0, 100, 100}, mask);
        Add("red", {50, 0, 100, 100}, Solid("#f00"), &window);
        const Bitmap picture = Screenshot();
        // Red spans 50 to 150 and the window 0 to 100. Here only the window lies below, so black
        // also means that the mask's own image is not shown.
        EXPECT_THAT(picture.At(25, 50), IsColor(Black));
        EXPECT_THAT(picture.At(75, 50), IsColor(Red));
        EXPECT_THAT(picture.At(125, 50), IsColor(Black));
        EXPECT_EQ(HitAt({75, 50}), "red");
        EXPECT_EQ(HitAt({125, 50}), "");
        // The next round adds nodes with the same names, so the old ones have to be gone before
        // hits are looked up by name.
        window.Destroy();
        StepFrames();
    }
}

TEST_F(CanvasTest, SoftMasksFeatherTheirRectangleAndPassTheirParentsShapesDown)
{
    Node& outer = Add("outer", {100, 100, 200, 200}, R"({"class": "Image"}, {"class": "SoftMask", "softness": 40})");
    // The position is relative to the outer node, so on screen this mask spans 200 to 400 across
    // and the outer one 100 to 300.
    Add("inner", {100, 0, 200, 200}, R"({"class": "Image"}, {"class": "SoftMask"})", &outer);
    auto& mask = Get<SoftMask>("outer");
    auto& nested = Get<SoftMask>("inner");
    EXPECT_EQ(nested.ParentMask(), &mask);
    EXPECT_THAT(mask.ChildMasks(), testing::ElementsAre(&nested));

    // Level 0 is a mask's own shape and level 1 that of its parent, so both calls must agree. At
    // 108 the point is 8 into the 40 of softness; the tolerance rules out the 0.2 that a straight
    // ramp would give.
    for (const auto& [point, expected] : {std::pair{Vector2{200, 200}, 1.0f}, {{108, 200}, 0.1f}, {{90, 200}, 0.0f}})
    {
        EXPECT_NEAR(mask.CoverageAt(point, 0), expected, 0.06f) << point.x;
        EXPECT_NEAR(nested.CoverageAt(point, 1), expected, 0.06f) << point.x;
    }
    EXPECT_EQ(nested.CoverageAt({190, 200}, 0), 0);
    EXPECT_EQ(nested.CoverageAt({250, 200}, 0), 1);
    // This asks about the rectangle alone, so a faint point near the edge is still inside.
    EXPECT_TRUE(mask.ContainsScreenPoint({108, 200}));

    // The pixel test, level by level; interaction 0 restricts nothing.
    using Levels = std::array<int, 4>;
    EXPECT_TRUE(mask.IsRaycastLocationValid({200, 200}, nullptr, Levels{1, 0, 0, 0}));
    // Coverage is about 0.1 here: too little for interaction 1, which wants the point inside the
    // shape, and accepted by interaction 2, which wants it outside.
    EXPECT_FALSE(mask.IsRaycastLocationValid({108, 200}, nullptr, Levels{1, 0, 0, 0}));
    EXPECT_TRUE(mask.IsRaycastLocationValid({108, 200}, nullptr, Levels{2, 0, 0, 0}));
    // The point is inside the outer mask but left of the inner one. It passes while only the
    // parent's level is tested and fails as soon as the mask's own level is tested as well.
    EXPECT_TRUE(nested.IsRaycastLocationValid({150, 200}, nullptr, Levels{0, 1, 0, 0}));
    EXPECT_FALSE(nested.IsRaycastLocationValid({150, 200}, nullptr, Levels{1, 1, 0, 0}));

    // The buffer is drawn again only when the shape moves, on this mask or above it.
    const std::shared_ptr<Texture> buffer = nested.SoftMaskBuffer();
    const Revision drawn = buffer->CurrentRevision();
    StepFrames();
    EXPECT_EQ(nested.SoftMaskBuffer()->CurrentRevision(), drawn);
    outer.SetLocalPosition(outer.LocalPosition() + Vector3{50, 0, 0});
    // No frame is stepped after the move, so asking for the buffer has to bring it up to date. The
    // texture object stays the same and only its revision changes, which lets holders of the
    // pointer see the new shape.
    EXPECT_EQ(nested.SoftMaskBuffer(), buffer);
    EXPECT_NE(buffer->CurrentRevision(), drawn);
    // The outer edge moved by 50, so 158 now lies where 108 did before.
    EXPECT_NEAR(nested.CoverageAt({158, 200}, 1), 0.1f, 0.06f);

    nested.SetIgnoreSelfGraphic(true);
    // Without its own graphic a mask restricts nothing at its own level, even far outside its
    // rectangle.
    EXPECT_EQ(nested.CoverageAt({10, 10}, 0), 1);
}

TEST_F(CanvasTest, AFilledImageShowsItsShare)
{
    struct Case
    {
        FillMethod method;
        bool reversed;
        Vector2Int shown;
        Vector2Int hidden;
    };
    // A fill of 0.3 ends at 30, or at 70 when reversed, so the samples lie two pixels to each
    // side. The radial samples fit a sweep of 108 degrees from the middle of the y = 100 side:
    // (95, 45) is at about 96 degrees and (95, 25) at about 119.
    const Case cases[] = {
        {FillMethod::Horizontal, false, {28, 50}, {32, 50}}, {FillMethod::Horizontal, true, {72, 50}, {68, 50}},
        {FillMethod::Vertical, false, {50, 28}, {50, 32}},   {FillMethod::Radial, false, {95, 45}, {95, 25}},
        {FillMethod::Radial, true, {5, 95}, {95, 95}},
    };
    Add("bar", {0, 0, 100, 100}, R"({"class": "Image", "type": "Filled", "fill": 0.3})");
    auto& image = Get<Image>("bar");
    image.SetSprite(SpriteOf(Bitmap(8, 8, Red)));
    for (const Case& test : cases)
    {
        image.SetFillMethod(test.method);
        image.SetFillReversed(test.reversed);
        const Bitmap picture = Screenshot();
        EXPECT_THAT(picture.At(test.shown.x, test.shown.y), IsColor(Red));
        EXPECT_THAT(picture.At(test.hidden.x, test.hidden.y), IsColor(Black));
    }
}

TEST_F(CanvasTest, ModifiersChangeMeshMaterialAndHits)
{
    // One component plays all three roles, so disabling it must undo the colour and the hit filter
    // together.
    struct Modifier : MeshModifier, IMaterialModifier, IRaycastFilter
    {
        void ModifyMesh(Mesh& mesh) override
        {
            for (Vertex& vertex : mesh.EditVertices())
            {
                vertex.color = Green;
            }
        }
        std::shared_ptr<Material> GetModifiedMaterial(const std::shared_ptr<Material>& base) override
        {
            // Adds one only for a request made during a rebuild, so the count would fall short if
            // the material were asked for at another time instead.
            requestsInRebuild += Graphic::IsRebuilding();
            // Keeps the latest copy, so the test can check that the image renders with exactly the
            // material returned last.
            return material = base->Copy();
        }
        bool IsRaycastLocationValid(Vector2 point, const Camera*) override { return point.x < 50; }

        std::shared_ptr<Material> material;
        int requestsInRebuild = 0;
    };
    auto& modifier = Add("image", {0, 0, 100, 100}, Solid("#fff")).AddComponent<Modifier>();
    StepFrames(2);
    Get<Image>("image").SetMaterialDirty();
    StepFrames(2);
    // One request for the first build and one after the material was marked dirty; the other
    // frames ask for nothing.
    EXPECT_EQ(modifier.requestsInRebuild, 2);
    EXPECT_EQ(Get<Image>("image").MaterialForRendering(), modifier.material);
    EXPECT_THAT(PixelAt(50, 50), IsColor(Green));
    EXPECT_EQ(HitAt({25, 50}), "image");
    EXPECT_EQ(HitAt({75, 50}), "");

    modifier.SetEnabled(false);
    EXPECT_THAT(PixelAt(50, 50), IsColor(White));
    EXPECT_EQ(HitAt({75, 50}), "image");
}

TEST_F(CanvasTest, AHiddenImageLetsGoOfTheMaterialItWasDrawnWith)
{
    Add("image", {0, 0, 100, 100}, Solid("#fff"));
    auto& image = Get<Image>("image");
    std::shared_ptr<Material> drawn = Material::Default()->Copy();
    image.SetMaterial(drawn);
    StepFrames(2);
    ASSERT_EQ(image.MaterialForRendering(), drawn);

    // A screen that hides its picture and then drops it, as a loading screen does.
    const std::weak_ptr<Material> watched = drawn;
    // The test's own reference has to go first, or the weak pointer could not expire whatever the
    // image does.
    drawn = nullptr;
    image.GetNode().SetActive(false);
    image.SetMaterial(nullptr);
    // No frame is stepped after hiding, so the image has to release the material at once and not
    // wait for a rebuild, which a hidden node may not get.
    EXPECT_TRUE(watched.expired());

    image.GetNode().SetActive(true);
    StepFrames(2);
    EXPECT_EQ(image.MaterialForRendering(), Graphic::DefaultMaterial());
    EXPECT_THAT(PixelAt(50, 50), IsColor(White));
}

TEST_F(CanvasTest, ATiledImageRepeatsItsSpriteAndCutsTheLastTile)
{
    Bitmap stripes(20, 20, Red);
    // The first 200 pixels are the first ten rows, so each tile is blue for ten rows and then red
    // for ten.
    std::fill_n(stripes.pixels.begin(), 20 * 10, Blue);
    Add("tiles", {0, 0, 50, 45}, R"({"class": "Image", "type": "Tiled"})");
    Get<Image>("tiles").SetSprite(SpriteOf(stripes));

    const Bitmap picture = Screenshot();
    // Tiles start at 0, 20 and 40, and the image ends at 45, so 43 falls in the blue half of a cut
    // tile and 47 beyond the image. The column at 45 is also in a tile that is cut, at a width of
    // 50.
    for (const auto& [y, color] : {std::pair(5, Blue), {15, Red}, {25, Blue}, {35, Red}, {43, Blue}, {47, Black}})
    {
        EXPECT_THAT(picture.At(45, y), IsColor(color)) << y;
    }
}

TEST_F(CanvasTest, AFrameIsRecordedOnlyAfterSomethingThatItShowsChanged)
{
    Add("panel", {0, 0, 200, 100}, Solid("#00f"));
    Add("ok", {0, 0, 100, 100}, R"({"class": "Image"}, {"class": "Button"})");
    Add("timer", {0, 0, 200, 40}, R"({"class": "Text", "text": "0:59"})");
    auto& panel = Get<Image>("panel");
    // Asking draws a frame, so each call may itself use up a pending change; the answer holds for
    // that one draw.
    const auto recorded = [] {
        Graphics::Draw(Screen::Width(), Screen::Height());
        return Graphics::Statistics().recorded;
    };
    // What the drawing itself changes, as the picture and the meshes built for it, is looked at once more.
    const auto settles = [&] {
        for (int frame = 0; frame < 12 && recorded(); ++frame)
        {
            StepFrames();
        }
        return !recorded();
    };
    ASSERT_TRUE(settles());
    // Frames in which nothing changes must not cause a recording by themselves.
    StepFrames(5);
    EXPECT_FALSE(recorded());

    // The changes run in this order on the same scene and add up, so each one has to alter
    // something that is still shown. Switching the panel off comes last, because changes to it
    // afterwards would not be visible.
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"a property", [&] { panel.SetColor({1, 0, 0, 1}); }},
        {"a field as a script sets it", [&] { TypeRegistry::Of(panel).FindMember("raycast")->Set(&panel, false); }},
        {"a step of a tween",
         [&] {
             // Starting the tween changes nothing yet; the stepped frame applies a value. Any rest
             // of the fade has to end within the frames that settling allows.
             Tween::Alpha(&panel, 0.5f, 0.1f);
             StepFrames();
         }},
        {"a text", [&] { Get<Text>("timer").SetText("0:58"); }},
        {"a press on a button", [&] { Press({50, 50}); }},
        {"a move", [&] { panel.GetNode().SetLocalPosition({0, 10, 0}); }},
        {"a switch", [&] { panel.GetNode().SetActive(false); }},
    };
    for (const auto& [change, make] : changes)
    {
        make();
        EXPECT_TRUE(recorded()) << change;
        // The scene has to come to rest again, or the next change would pass on a recording left
        // over from this one.
        EXPECT_TRUE(settles()) << change;
    }
    // The point is right of the button and past the text, so only the panel could colour it, and
    // the panel is switched off by now.
    EXPECT_THAT(PixelAt(150, 90), IsColor(Black));
}

} // namespace

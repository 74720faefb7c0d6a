/*
 * Checks that renderer states can be drawn ahead of time, so that later real drawings compile no
 * shader program, and that doing so leaves the visible picture alone. The tests list states with
 * `Add`, then draw them either at once with `Run` or on another thread with `RunAside`, and watch
 * `Pending` and `CompiledProgramCount` to see what was done. While states are drawn aside, the GPU
 * context is lent out, and calls to `Graphics::Draw` decide when it is lent again or taken back.
 * Further tests hold frames during a warm-up and check when the changed picture appears. The list
 * and the program count are reached through static calls, so a test compares counts with one that
 * it took itself.
 */
#include "platform/graphics/draw_list.h"
#include "platform/graphics/gpu/gl_context.h"
#include "platform/graphics/gpu/graphics.h"
#include "platform/graphics/gpu/programs.h"
#include "platform/graphics/gpu/warm_up.h"
#include "platform/graphics/material.h"
#include "platform/graphics/mesh.h"
#include "platform/graphics/screen.h"
#include "platform/time/clock.h"
#include "tests/support/pixels.h"
#include "tests/support/platform_test.h"

namespace Platform
{
namespace
{

using namespace Testing;

class WarmUp : public PlatformTest
{
protected:
    // The sketches are drawn through this camera. One unit of a mesh is one pixel of the picture,
    // so a quad over {0, 0, 40, 40} has its middle at pixel (20, 20).
    WarmUp() { AddScreenCamera(); }

    /// A shader that no other test draws with, so that its program is made here.
    static std::shared_ptr<Material> FreshMaterial(const std::string& name)
    {
        // The name becomes part of the source, so each name gives a different shader text. The
        // swizzle makes the result easy to tell from a default material: a red texel (1, 0, 0, 1)
        // read as g, b, r, a comes out as (0, 0, 1, 1), which is blue.
        return std::make_shared<Material>(
            std::make_shared<Shader>("//! name " + name + "\nvec4 Shade() { return SampleMain(vUv).gbra * vColor; }"));
    }

    static Mesh Quad(const Rect& area)
    {
        Mesh mesh;
        mesh.AddQuad(area, {0, 0, 1, 1});
        return mesh;
    }
};

TEST_F(WarmUp, DrawsEachStateOnceSoThatItsFirstRealDrawingMakesNoProgram)
{
    const auto material = FreshMaterial("WarmedOnce");
    const WarmUpTexture large{.widthIsPowerOfTwo = true};
    RendererWarmUp::Add({.material = material, .texture = large});
    RendererWarmUp::Add({.material = material, .texture = large});
    RendererWarmUp::Add({.material = material->Copy(), .texture = large});
    EXPECT_EQ(RendererWarmUp::Pending(), 1) << "a state is listed once, whichever copy of its material names it";

    // Counted after the listing and before `Run`, so the one program more that is expected below
    // must come from drawing the listed state.
    const std::size_t programs = CompiledProgramCount();
    RendererWarmUp::Run();
    EXPECT_EQ(RendererWarmUp::Pending(), 0);
    EXPECT_EQ(CompiledProgramCount(), programs + 1);

    RendererWarmUp::Add({.material = material, .texture = large});
    EXPECT_EQ(RendererWarmUp::Pending(), 0) << "drawn already";
    // The material and texture were drawn already, but masking is part of what tells states apart,
    // so this counts as a new one.
    RendererWarmUp::Add({.material = material, .texture = large, .maskAction = MaskAction::Enter, .maskDepth = 1});
    RendererWarmUp::Add({.material = material, .texture = WarmUpTexture{.format = TextureFormat::Alpha8}});
    EXPECT_EQ(RendererWarmUp::Pending(), 2) << "another masking, another texture";
    RendererWarmUp::Run();

    // The game's own drawings of those states find their programs made.
    const Texture texture(Bitmap(4, 4, Red));
    const Mesh square = Quad({0, 0, 40, 40});
    // The lambda keeps references to the mesh, texture and material above, so these must live for
    // as long as the sketch is drawn.
    Node::Create("sketch").AddComponent<Sketch>([&](DrawList& list) {
        list.Add({.mesh = &square, .texture = &texture, .material = material.get()});
        // The same quad is drawn outside a mask and then inside one, so the real frame needs the
        // material both unmasked and masked.
        list.PushMask({.mesh = &square});
        list.Add({.mesh = &square, .texture = &texture, .material = material.get()});
        list.PopMask();
    });
    // This must be read before the first pixel is asked for, as that is what draws the sketch. Any
    // program made by the real drawing would then show as a difference.
    const std::size_t warmed = CompiledProgramCount();
    EXPECT_THAT(PixelAt(20, 20), IsColor({0, 0, 255}));
    EXPECT_EQ(CompiledProgramCount(), warmed);
}

TEST_F(WarmUp, AsideItDrawsOnAThreadOfItsOwnForTheMainThreadsDrawings)
{
    const auto material = FreshMaterial("WarmedAside");
    RendererWarmUp::Add({.material = material, .texture = WarmUpTexture{.heightIsPowerOfTwo = true}});
    RendererWarmUp::Add({.material = material, .texture = WarmUpTexture{}, .blend = false});
    // Read before the thread starts. The two states differ in texture and blending but share a
    // material, and one program is expected for both of them and the sketch together.
    const std::size_t programs = CompiledProgramCount();
    RendererWarmUp::RunAside();
    ASSERT_TRUE(StepUntilInRealTime([] { return RendererWarmUp::Pending() == 0; }));

    const Texture texture(Bitmap(4, 4, Red));
    const Mesh square = Quad({0, 0, 40, 40});
    Node::Create("sketch").AddComponent<Sketch>(
        [&](DrawList& list) { list.Add({.mesh = &square, .texture = &texture, .material = material.get()}); });
    EXPECT_THAT(PixelAt(20, 20), IsColor({0, 0, 255}));
    EXPECT_EQ(CompiledProgramCount(), programs + 1);
}

TEST_F(WarmUp, AsideFramesAtRestLeaveItTheGpuAndWhatIsListedLaterIsDrawnAfterOne)
{
    // The sketch reads this by reference each time it is drawn, so assigning a new colour is
    // enough to make the next frame differ from the last.
    Color32 tint = Red;
    const Mesh square = Quad({0, 0, 40, 40});
    Node::Create("sketch").AddComponent<Sketch>([&](DrawList& list) { list.Add({.mesh = &square, .tint = tint}); });
    // Returns true when the frame was redrawn, and false when nothing new was shown, either
    // because nothing changed or because frames are held.
    const auto draw = [] { return Graphics::Draw(Screen::Width(), Screen::Height()); };
    // This first frame shows the sketch and makes the program it needs, so that the next call
    // finds nothing changed and the counts below are not disturbed by it.
    ASSERT_TRUE(draw());

    RendererWarmUp::Add({.material = FreshMaterial("WarmedFirst"), .texture = WarmUpTexture{}});
    RendererWarmUp::RunAside();
    EXPECT_FALSE(draw());
    EXPECT_TRUE(GlContext::IsLent()) << "a frame at rest does not wait for the state being drawn";
    ASSERT_TRUE(StepUntilInRealTime([] { return RendererWarmUp::Pending() == 0; }));

    const auto later = FreshMaterial("WarmedLater");
    // `RunAside` is not called again for this state. The frame at rest below is what lets the
    // thread go on with it.
    RendererWarmUp::Add({.material = later, .texture = WarmUpTexture{}});
    const std::size_t programs = CompiledProgramCount();
    EXPECT_FALSE(draw());
    ASSERT_TRUE(StepUntilInRealTime([] { return RendererWarmUp::Pending() == 0; }))
        << "what is listed later is drawn aside after a frame at rest";

    // The new tint makes the frame differ, so it has to be redrawn on the main thread.
    tint = Green;
    EXPECT_TRUE(draw());
    EXPECT_FALSE(GlContext::IsLent()) << "a frame that redraws takes the GPU back";
    EXPECT_EQ(CompiledProgramCount(), programs + 1);
    EXPECT_THAT(PixelAt(20, 20), IsColor(Green));
    RendererWarmUp::EndAside();
}

TEST_F(WarmUp, HeldFramesLeaveThePictureUntilTheWarmUpEndsAndThenShowWhatChanged)
{
    Color32 tint = Red;
    const Mesh square = Quad({0, 0, 40, 40});
    Node::Create("sketch").AddComponent<Sketch>([&](DrawList& list) { list.Add({.mesh = &square, .tint = tint}); });
    const auto draw = [] { return Graphics::Draw(Screen::Width(), Screen::Height()); };
    ASSERT_TRUE(draw());

    RendererWarmUp::Add({.material = FreshMaterial("WarmedHolding"), .texture = WarmUpTexture{}});
    // The hold begins before the thread starts and before the tint changes, so no frame in between
    // can show green early.
    RendererWarmUp::HoldFrames();
    RendererWarmUp::RunAside();
    tint = Green;
    // The condition itself tries to draw on every step and ends at the first frame that is shown.
    ASSERT_TRUE(StepUntilInRealTime([&] {
        if (draw())
        {
            return true;
        }
        // A refused frame must have a reason: states are still listed, or the list is empty but
        // the GPU has not been given back yet.
        EXPECT_TRUE(RendererWarmUp::Pending() > 0 || GlContext::IsLent());
        return false;
    }));
    EXPECT_EQ(RendererWarmUp::Pending(), 0) << "no frame is drawn before the warm-up ends";
    EXPECT_THAT(PixelAt(20, 20), IsColor(Green));
    RendererWarmUp::ShowFrames();
    RendererWarmUp::EndAside();
}

TEST_F(WarmUp, HeldFramesWithNothingToDrawAsideShowOnlyNowAndThenUntilTheyAreShownAgain)
{
    Color32 tint = Red;
    const Mesh square = Quad({0, 0, 40, 40});
    Node::Create("sketch").AddComponent<Sketch>([&](DrawList& list) { list.Add({.mesh = &square, .tint = tint}); });
    const auto draw = [] { return Graphics::Draw(Screen::Width(), Screen::Height()); };
    ASSERT_TRUE(draw());

    RendererWarmUp::HoldFrames();
    tint = Green;
    EXPECT_FALSE(draw()) << "a frame right after the hold is held";
    // The clock starts after the refused frame, so the time measured is no longer than the real
    // wait, and the lower bound below stays strict.
    const double start = Clock::HardwareSeconds();
    ASSERT_TRUE(StepUntilInRealTime(draw));
    EXPECT_GE(Clock::HardwareSeconds() - start, 0.05) << "a held frame shows only after a while";
    EXPECT_THAT(PixelAt(20, 20), IsColor(Green));
    // The hold is still on after the green frame, so this change has to wait too. After
    // `ShowFrames` the same change is drawn by the very next call.
    tint = Blue;
    EXPECT_FALSE(draw()) << "the next one waits as long again";

    RendererWarmUp::ShowFrames();
    EXPECT_TRUE(draw());
    EXPECT_THAT(PixelAt(20, 20), IsColor(Blue));
}

TEST_F(WarmUp, AShotWhileFramesAreHeldShowsTheFrameThatItIsTakenIn)
{
    Color32 tint = Red;
    const Mesh square = Quad({0, 0, 40, 40});
    Node::Create("sketch").AddComponent<Sketch>([&](DrawList& list) { list.Add({.mesh = &square, .tint = tint}); });
    const auto draw = [] { return Graphics::Draw(Screen::Width(), Screen::Height()); };
    ASSERT_TRUE(draw());

    RendererWarmUp::HoldFrames();
    tint = Green;
    EXPECT_FALSE(draw()) << "a frame right after the hold is held";
    // The draw above returned false, yet the pixel is green: reading the picture brings the held
    // change into it.
    EXPECT_THAT(PixelAt(20, 20), IsColor(Green)) << "the shot shows the held frame, not the one before the hold";
    RendererWarmUp::ShowFrames();
}

TEST_F(WarmUp, AShotWhoseDrawFindsNothingNewReadsThePictureWhileItDrawsAside)
{
    const Mesh square = Quad({0, 0, 40, 40});
    Node::Create("sketch").AddComponent<Sketch>([&](DrawList& list) { list.Add({.mesh = &square, .tint = Red}); });
    ASSERT_TRUE(Graphics::Draw(Screen::Width(), Screen::Height()));

    // More states than are drawn before the shots, so that each shot's draw, which redraws nothing, lends the GPU
    // again.
    for (int state = 0; state < 8; ++state)
    {
        RendererWarmUp::Add({.material = FreshMaterial("WarmedUnderShots" + std::to_string(state)),
                             .texture = WarmUpTexture{.widthIsPowerOfTwo = state % 2 == 0}});
    }
    RendererWarmUp::RunAside();
    for (int shot = 0; shot < 2; ++shot)
    {
        const Bitmap picture = Screenshot();
        EXPECT_THAT(picture.At(20, 20), IsColor(Red)) << "shot " << shot;
        // This pixel lies outside the 40 by 40 square, so it shows that the background was kept as
        // well as the sketch.
        EXPECT_THAT(picture.At(100, 100), IsColor(Black)) << "shot " << shot;
    }
    RendererWarmUp::EndAside();
    // Draws whatever the thread had not reached, so that none of the eight states stays listed
    // when the test ends.
    RendererWarmUp::Run();
}

TEST_F(WarmUp, LeavesThePictureAndTheDrawingsAfterItAsTheyWere)
{
    const Bitmap halfSeeThrough(2, 1, {255, 255, 255, 128});
    const Texture shape(halfSeeThrough);
    const Mesh whole = Quad(Screen::Area());
    const Mesh strip = Quad({0, 100, 540, 100});
    const Mesh corner = Quad({500, 900, 40, 60});
    // Each part depends on a different piece of GPU state. The red is limited to the strip from y
    // 100 to 200 by a mask, and the blue corner uses a half-transparent texture, so leftover
    // masking or blending would change pixels.
    Node::Create("sketch").AddComponent<Sketch>([&](DrawList& list) {
        list.Add({.mesh = &whole, .tint = Green});
        list.PushMask({.mesh = &strip, .texture = &shape});
        list.Add({.mesh = &whole, .tint = Red});
        list.PopMask();
        list.Add({.mesh = &corner, .texture = &shape, .tint = Blue});
    });
    const Bitmap before = Screenshot();

    const auto material = FreshMaterial("WarmedBeside");
    // Covers both blend settings, with the default material and with a new one. The state after
    // the loop adds leaving a mask at depth 2, point filtering and repeat wrapping.
    for (const bool blend : {true, false})
    {
        RendererWarmUp::Add({.blend = blend});
        RendererWarmUp::Add({.material = material, .texture = WarmUpTexture{}, .blend = blend});
    }
    RendererWarmUp::Add({.texture = WarmUpTexture{.filter = FilterMode::Point, .wrap = WrapMode::Repeat},
                         .maskAction = MaskAction::Leave,
                         .maskDepth = 2});
    RendererWarmUp::Run();
    EXPECT_EQ(Screenshot().pixels, before.pixels) << "nothing is redrawn, and the picture kept is untouched";
    // Without this the second comparison would read the kept picture again. Forcing a redraw makes
    // the sketch pass through whatever state the warm-up left on the GPU.
    Graphics::Invalidate();
    EXPECT_EQ(Screenshot().pixels, before.pixels) << "no state of the warm-up's drawings is left behind";
}

} // namespace
} // namespace Platform

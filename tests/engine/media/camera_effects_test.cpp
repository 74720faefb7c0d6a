#include "engine/media/cameras/camera_effects.h"

#include "engine/media/effects/builtin_shaders.h"
#include "platform/graphics/gpu/graphics.h"
#include "platform/graphics/gpu/programs.h"
#include "platform/graphics/render_target.h"
#include "platform/graphics/screen.h"
#include "tests/support/pixels.h"
#include "tests/support/platform_test.h"

namespace OrvelEngine::CameraTools
{
namespace
{

using namespace Testing;

class CameraPostEffects : public PlatformTest
{
protected:
    static std::shared_ptr<const Shader> BuiltIn(const char* name)
    {
        auto shader = Effects::BuiltinShaders::Find(name);
        EXPECT_TRUE(shader) << name;
        return shader;
    }

    /// Red on the left half of the screen, blue on the right.
    void PaintHalves()
    {
        AddSprite(SpriteOf(Bitmap(270, 960, Red)), {0, 0});
        AddSprite(SpriteOf(Bitmap(270, 960, Blue)), {270, 0});
    }

    /// Takes out of the pool the targets of this size that earlier tests of the run left there, so that a test sees
    /// the ones its own drawing makes. They are held until the test ends.
    void HoldPooled(int width, int height)
    {
        for (std::size_t count = RenderTarget::PooledCount(); count > 0; count = RenderTarget::PooledCount())
        {
            std::unique_ptr<RenderTarget> target = RenderTarget::GetTemporary(width, height);
            if (RenderTarget::PooledCount() == count)
            {
                break;
            }
            held.push_back(std::move(target));
        }
    }

    Camera& camera = AddScreenCamera("_mainCamera");
    std::vector<std::unique_ptr<RenderTarget>> held;
};

TEST_F(CameraPostEffects, TheRegistryFindsItsEffectsByCameraNameAndSwitchesThemOff)
{
    auto& flashlight = camera.GetNode().AddComponent<FlashlightEffect>();
    auto& grayscale = camera.GetNode().AddComponent<GrayscaleEffect>();
    // Once an earlier test of the run has drawn a picture, the registry prepares its effects at the first frame.
    flashlight.SetShader(BuiltIn("Orvel/Camera/Flashlight"));
    grayscale.SetShader(BuiltIn("Orvel/Camera/Grayscale"));
    auto& registry = camera.GetNode().AddComponent<CameraEffects>();
    EXPECT_FALSE(flashlight.Enabled());
    EXPECT_FALSE(grayscale.Enabled());
    EXPECT_EQ(CameraEffects::GetInstance("_mainCamera"), &registry);
    EXPECT_EQ(CameraEffects::GetEffect<GrayscaleEffect>("_mainCamera"), &grayscale);
    EXPECT_EQ(CameraEffects::GetEffectByName("_mainCamera", "FlashlightEffect"), &flashlight);
    EXPECT_EQ(flashlight.GetCamera(), &camera);

    ExpectError("There is no such effect: 'BlurEffect' on camera '_mainCamera'");
    EXPECT_EQ(registry.GetEffect<BlurEffect>(), nullptr);
    ExpectError("CameraEffects: There is no camera with name 'nobody'!");
    EXPECT_EQ(CameraEffects::GetEffect<GrayscaleEffect>("nobody"), nullptr);

    // A second registry of the same name takes nothing, and its end leaves the first in place.
    Node& twin = Node::Create("_mainCamera");
    auto& twinBlur = twin.AddComponent<BlurEffect>();
    ExpectError("CameraEffects: '_mainCamera' already registered!");
    twin.AddComponent<CameraEffects>().Destroy();
    StepFrames();
    EXPECT_TRUE(twinBlur.Enabled());
    EXPECT_EQ(CameraEffects::GetInstance("_mainCamera"), &registry);

    registry.Destroy();
    StepFrames();
    ExpectError("CameraEffects: There is no camera with name '_mainCamera'!");
    EXPECT_EQ(CameraEffects::GetInstance("_mainCamera"), nullptr);
}

TEST_F(CameraPostEffects, TwoEffectsOfOneTypeOnACameraAreAContentError)
{
    camera.GetNode().AddComponent<GrayscaleEffect>();
    camera.GetNode().AddComponent<GrayscaleEffect>();
    ExpectError("Camera '_mainCamera' has two effects of type GrayscaleEffect");
    camera.GetNode().AddComponent<CameraEffects>();
}

TEST_F(CameraPostEffects, TheFlashlightShowsACircleThatItsRadiusAndPositionMove)
{
    AddSprite(SpriteOf(Bitmap(540, 960, Red)), {0, 0});
    auto& flashlight = camera.GetNode().AddComponent<FlashlightEffect>();
    flashlight.SetShader(BuiltIn("Orvel/Camera/Flashlight"));
    // Before the first drawing: the material is made now and keeps the values.
    flashlight.SetPosition({0.5f, 0.5f});
    flashlight.SetRadius(0.1f);
    EXPECT_THAT(PixelAt(270, 480), IsColor(Red));
    EXPECT_THAT(PixelAt(270, 600), IsColor(Black));
    EXPECT_THAT(PixelAt(20, 20), IsColor(Black));

    flashlight.SetPosition({0.1f, 0.05f});
    EXPECT_THAT(PixelAt(54, 48), IsColor(Red));
    EXPECT_THAT(PixelAt(270, 480), IsColor(Black));

    // Over a still picture the renderer keeps the effect's picture while its values stay: a move up or down alone, as
    // between these round values, is a change too.
    flashlight.SetPosition({0.5f, 0.5f});
    EXPECT_THAT(PixelAt(270, 480), IsColor(Red));
    for (const float y : {0.25f, 1.0f, 0.75f})
    {
        flashlight.SetPosition({0.5f, y});
        EXPECT_THAT(PixelAt(270, static_cast<int>(960 * y) - 20), IsColor(Red)) << y;
        EXPECT_THAT(PixelAt(270, 480), IsColor(Black)) << y;
    }

    flashlight.SetRadius(0);
    EXPECT_THAT(PixelAt(54, 48, Uniform::Expected), IsColor(Black));
    flashlight.SetEnabled(false);
    EXPECT_THAT(PixelAt(270, 480, Uniform::Expected), IsColor(Red));
}

TEST_F(CameraPostEffects, GrayscaleGreysAndWithoutAShaderShowsThePictureUnchanged)
{
    PaintHalves();
    auto& grayscale = camera.GetNode().AddComponent<GrayscaleEffect>();
    grayscale.SetShader(BuiltIn("Orvel/Camera/Grayscale"));
    EXPECT_THAT(PixelAt(100, 100), IsColor({76, 76, 76}));
    EXPECT_THAT(PixelAt(400, 100), IsColor({29, 29, 29}));

    auto& unshaded = AddScreenCamera("other").GetNode().AddComponent<GrayscaleEffect>();
    unshaded.GetNode().GetComponent<Camera>()->SetCullingMask(0);
    grayscale.SetEnabled(false);
    ExpectError("GrayscaleEffect on 'other' has no shader; the picture is shown unchanged");
    EXPECT_THAT(PixelAt(100, 100), IsColor(Red));
    Graphics::Invalidate();
    EXPECT_THAT(PixelAt(400, 100), IsColor(Blue));
    EXPECT_EQ(LogCount("has no shader"), 1);
}

TEST_F(CameraPostEffects, TheBlurSoftensEdgesAtAQuarterSizeWithPooledTargets)
{
    PaintHalves();
    StepFrames();
    HoldPooled(Screen::Width() / 4, Screen::Height() / 4);
    const std::size_t pooled = RenderTarget::PooledCount();
    auto& blur = camera.GetNode().AddComponent<BlurEffect>();
    blur.SetShader(BuiltIn("Orvel/Camera/Blur"));
    // The frame it comes on and the next six, it blurs out of sight, a step a frame: it down-samples, holding one
    // target, widens in three copies, giving one back, and stretches back in three bands, giving back the other.
    for (const std::size_t returned : {0, 1, 1, 1, 1, 1, 2})
    {
        EXPECT_THAT(DrawnFrame().At(270, 480), IsColor(Blue));
        EXPECT_EQ(RenderTarget::PooledCount(), pooled + returned);
    }
    const Bitmap picture = DrawnFrame();
    const Color32 edge = picture.At(270, 480);
    EXPECT_GT(edge.r, 40);
    EXPECT_GT(edge.b, 40);
    EXPECT_THAT(picture.At(100, 480), IsColor(Red));
    EXPECT_THAT(picture.At(440, 480), IsColor(Blue));
    EXPECT_EQ(RenderTarget::PooledCount(), pooled + 2);

    // Another frame draws it at once, alike, with the same two targets.
    Graphics::Invalidate();
    EXPECT_TRUE(Screenshot().pixels == picture.pixels);
    EXPECT_EQ(RenderTarget::PooledCount(), pooled + 2);

    // A picture smaller than four pixels is still blurred into a target of at least one.
    blur.SetIterations(0);
    EXPECT_NO_THROW(Screenshot(0.004f, Uniform::Expected));

    // Switching it off drops the shared material, which the next pass makes again. On again with a new drawing over
    // it, as a window that opens, it spreads its work again; what it started, unshown, goes back to the pool when it is
    // switched off.
    blur.SetEnabled(false);
    EXPECT_THAT(PixelAt(269, 480), IsColor(Red));
    const std::size_t before = RenderTarget::PooledCount();
    camera.SetCullingMask(1);
    Camera& over = AddScreenCamera("over");
    over.SetDepth(1);
    over.SetCullingMask(1 << 3);
    AddSprite(SpriteOf(Bitmap(40, 40, Green)), {0, 0}).GetNode().SetLayer(3);
    blur.SetEnabled(true);
    EXPECT_THAT(DrawnFrame().At(270, 480), IsColor(Blue));
    blur.SetEnabled(false);
    DrawnFrame();
    EXPECT_EQ(RenderTarget::PooledCount(), before);
    blur.SetEnabled(true);
    EXPECT_NE(PixelAt(270, 480), Blue);
}

TEST_F(CameraPostEffects, TheEffectsAreCompiledAfterTheFirstPictureSoThatTurningOneOnCompilesNothing)
{
    PaintHalves();
    auto& blur = camera.GetNode().AddComponent<BlurEffect>();
    blur.SetShader(BuiltIn("Orvel/Camera/Blur"));
    auto& grayscale = camera.GetNode().AddComponent<GrayscaleEffect>();
    grayscale.SetShader(BuiltIn("Orvel/Camera/Grayscale"));
    camera.GetNode().AddComponent<CameraEffects>();
    StepFrames();
    EXPECT_THAT(PixelAt(269, 480), IsColor(Red));
    StepFrames();
    const std::size_t prepared = CompiledProgramCount();

    blur.SetEnabled(true);
    const Color32 edge = PixelAt(270, 480);
    EXPECT_GT(edge.r, 40);
    EXPECT_GT(edge.b, 40);
    blur.SetEnabled(false);
    grayscale.SetEnabled(true);
    EXPECT_THAT(PixelAt(100, 100), IsColor({76, 76, 76}));
    EXPECT_EQ(CompiledProgramCount(), prepared);
}

TEST_F(CameraPostEffects, AnEffectThatIsNotPreparedAheadWaitsForItsScreenToPrepareIt)
{
    /// Counts its runs, the one that prepares it among them.
    struct CountedEffect : CameraEffectAbstract
    {
        void Render(const Texture& source, RenderTarget& destination) override
        {
            ++renders;
            destination.Blit(source);
        }
        int renders = 0;
    };
    PaintHalves();
    auto& ahead = camera.GetNode().AddComponent<GrayscaleEffect>();
    ahead.SetShader(BuiltIn("Orvel/Camera/Grayscale"));
    auto& later = camera.GetNode().AddComponent<CountedEffect>();
    later.SetPreparesAhead(false);
    camera.GetNode().AddComponent<CameraEffects>();
    StepFrames();
    StepFrames();
    EXPECT_EQ(later.renders, 0);

    later.Prepare();
    EXPECT_EQ(later.renders, 1);
    EXPECT_THAT(PixelAt(269, 480), IsColor(Red)) << "preparing it draws nothing on the screen";
}

TEST_F(CameraPostEffects, AnEffectNotPreparedAheadLetsItsShadersGoOnceNoCameraHasShownItsKindForAWhile)
{
    PaintHalves();
    auto& grayscale = camera.GetNode().AddComponent<GrayscaleEffect>();
    grayscale.SetShader(BuiltIn("Orvel/Camera/Grayscale"));
    grayscale.SetPreparesAhead(false);
    camera.GetNode().AddComponent<CameraEffects>();
    // Another camera's grey, which shares the shader.
    Camera& other = AddScreenCamera("other");
    other.SetCullingMask(0);
    auto& otherGrey = other.GetNode().AddComponent<GrayscaleEffect>();
    otherGrey.SetShader(BuiltIn("Orvel/Camera/Grayscale"));
    otherGrey.SetPreparesAhead(false);
    other.GetNode().AddComponent<CameraEffects>();
    StepFrames();
    // The screen shows a camera's picture with the plain program, which a game has compiled long before.
    const RenderTarget source(4, 4);
    RenderTarget(4, 4).Blit(*source.GetTexture());
    // Each time drawn anew, rather than from the picture that the renderer kept of the last time.
    const auto showGrey = [&grayscale] {
        grayscale.SetEnabled(true);
        Graphics::Invalidate();
        EXPECT_THAT(PixelAt(100, 100), IsColor({76, 76, 76}));
        grayscale.SetEnabled(false);
    };
    const double longer = CameraEffects::LetGoSeconds + 1;

    grayscale.Prepare();
    const std::size_t prepared = CompiledProgramCount();
    Wait(longer);
    showGrey();
    EXPECT_EQ(CompiledProgramCount(), prepared) << "prepared, it is kept until it has been shown";

    Wait(CameraEffects::LetGoSeconds / 2);
    showGrey();
    EXPECT_EQ(CompiledProgramCount(), prepared) << "shown again soon";

    otherGrey.SetEnabled(true);
    Wait(longer);
    otherGrey.SetEnabled(false);
    showGrey();
    EXPECT_EQ(CompiledProgramCount(), prepared) << "another camera showed it meanwhile";

    Wait(longer);
    showGrey();
    EXPECT_GT(CompiledProgramCount(), prepared) << "let go, it is compiled again";
}

} // namespace
} // namespace OrvelEngine::CameraTools

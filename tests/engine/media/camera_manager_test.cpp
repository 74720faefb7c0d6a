/*
 * Exercises the static camera calls over one manager holding three cameras: a tagged main one, a
 * wider closeup and one that sees no layer. The fixture registers them before each of its tests,
 * which then look cameras up by name, zoom, convert positions, flip the view or bind a canvas.
 * Expected errors are announced ahead of the calls that log them.
 */
#include "engine/media/cameras/camera_manager.h"

#include "engine/core/app_global.h"
#include "engine/media/cameras/camera_flip.h"
#include "engine/media/cameras/types.h"
#include "platform/objects/template.h"
#include "platform/ui/canvas/canvas.h"
#include "tests/support/pixels.h"
#include "tests/support/platform_test.h"

namespace OrvelEngine::CameraTools
{
namespace
{

using namespace Testing;

class Cameras : public PlatformTest
{
protected:
    Cameras()
    {
        AppGlobal::Reset();
        main.GetNode().SetTag(Camera::MainTag);
        // With two layers set, the lookups must settle on one: the lower, 3.
        closeup.SetCullingMask(1 << 3 | 1 << 7);
        // Main shows half this height, so conversions from main to closeup scale by 2.
        closeup.SetOrthographicSize(960);
        blind.SetCullingMask(0);
        // The null entry must do no harm, and main starts active although closeup is listed before
        // it.
        manager.AddComponent<CameraManager>(std::vector<Ref<Camera>>{&closeup, nullptr, &main, &blind});
    }

    Camera& main = AddScreenCamera("main");
    Camera& closeup = AddScreenCamera("closeup");
    Camera& blind = AddScreenCamera("blind");
    Node& manager = Node::Create("manager");
};

TEST_F(Cameras, AreKnownByNameAndLayerUntilTheFirstManagerGoes)
{
    EXPECT_EQ(CameraManager::ActiveCamera(), &main);
    EXPECT_EQ(CameraManager::GetCameraLayer("closeup"), 3);
    EXPECT_EQ(CameraManager::GetCameraLayer("blind"), -1);
    EXPECT_EQ(CameraManager::GetCameraForLayer(3), &closeup);

    ExpectError("CameraManager: There is no registered camera with name 'nobody'!");
    CameraManager::SetActiveCamera("closeup");
    // An unknown name is logged and leaves closeup active, as its layer below shows.
    CameraManager::SetActiveCamera("nobody");
    EXPECT_EQ(CameraManager::GetActiveCameraLayer(), 3);

    ExpectError("Only one instance of 'CameraManager' allowed!");
    Node::Create("second").AddComponent<CameraManager>().Destroy();
    StepFrames();
    EXPECT_EQ(CameraManager::MainCamera(), &main);

    ExpectError("no registered camera with name 'closeup'");
    manager.Destroy();
    StepFrames();
    EXPECT_EQ(CameraManager::MainCamera(), nullptr);
    // Without a manager the layer falls back to 0, not to the -1 of a registered camera with an
    // empty mask.
    EXPECT_EQ(CameraManager::GetActiveCameraLayer(), 0);
}

TEST_F(Cameras, TouchTolerancesFollowOnlyTheActiveCamerasZoom)
{
    const Vector2 shift = AppGlobal::GetFingerShift(false);
    // Closeup isn't active yet, so its size must not touch the tolerances. Once active it triples
    // them, 1440 being three times main's 480.
    CameraManager::SetOrthographicSize(closeup, 1440);
    EXPECT_EQ(AppGlobal::GetFingerShift(false), shift);
    CameraManager::SetActiveCamera("closeup");
    EXPECT_NEAR(AppGlobal::GetFingerShift(false).y, shift.y * 3, 3);
    CameraManager::AdjustToMainCamera("closeup");
    EXPECT_EQ(AppGlobal::GetFingerShift(false), shift);

    // A view folded to no height, as while a viewport is animated shut, has no pixels to measure by: the tolerances
    // stay until it opens again.
    CameraManager::SetViewportRect(closeup, {0, 0, 1, 0});
    EXPECT_EQ(AppGlobal::GetFingerShift(false), shift);
    // Half the pixels now show the same world height, so each spans twice as much.
    CameraManager::SetViewportRect(closeup, {0, 0, 1, 0.5f});
    EXPECT_NEAR(AppGlobal::GetFingerShift(false).y, shift.y * 2, 2);
}

TEST_F(Cameras, PositionsCarryOverBetweenCameras)
{
    // The point lies 10 right of the common centre, 270, which gives 270 + 10 × 2 = 290.
    const auto [position, scale] = CameraManager::TransformPositionAndScale("main", "closeup", {280, 480});
    EXPECT_EQ(scale, 2);
    EXPECT_NEAR(position.x, 290, 0.01f);
    closeup.SetViewport({0, 0, 0.5f, 1});
    EXPECT_EQ(CameraManager::GetCameraWorldRect("closeup"), (Rect{0, -480, 540, 1920}));
}

TEST(CameraClamp, RoundsTheLimitsInwardAndPrefersTheLowOne)
{
    // The half width 3.2 rounds up to 4, so a scene 20 wide allows 4 to 16. In one 5 wide the
    // limits cross, at 4 and 1: the low one is tested first, so 1 becomes 4, while 4 passes it and
    // is cut to 1.
    for (const auto& [x, sceneWidth, clamped] :
         {std::array<float, 3>{1, 20, 4}, {19, 20, 16}, {10.5f, 20, 10.5f}, {1, 5, 4}, {4, 5, 1}})
    {
        EXPECT_EQ(CameraManager::ValidateCameraPosition({x, 5, -10}, 3.2f, 1, Vector2{sceneWidth, 10}),
                  Vector3(clamped, 5, -10));
    }
}

TEST_F(Cameras, AFlipMirrorsThePictureAndThePointer)
{
    AddSprite(SpriteOf(Bitmap(40, 40, Red)), {0, 0});
    CameraManager::SetActiveCameraFlip(false);
    EXPECT_EQ(main.GetComponent<CameraFlip>(), nullptr);

    CameraManager::SetActiveCameraFlip(true);
    StepFrames();
    EXPECT_EQ(CameraManager::GetActiveCameraFlip(), (Vector2{-1, 1}));
    // On a screen 540 wide, pixel 530 mirrors to 540 - 530 = 10, so pointer and picture agree.
    EXPECT_NEAR(CameraManager::ScreenToWorldPoint({530, 10}).x, 10, 0.01f);
    EXPECT_THAT(PixelAt(530, 10), IsColor(Red));

    CameraManager::SetActiveCameraFlip(false);
    EXPECT_EQ(CameraManager::GetActiveCameraFlip(), (Vector2{1, 1}));
    EXPECT_THAT(PixelAt(10, 10), IsColor(Red));
}

TEST_F(Cameras, ACanvasBindsItselfToACameraByName)
{
    RegisterCameraTypes();
    // Extra fields are pasted behind the last one, so they have to open with a comma.
    const auto canvasWith = [](const std::string& fields) {
        const std::string json = R"({"components": [{"class": "Canvas"},
            {"class": "CanvasCameraSetup", "forceScreenSpace": true)" +
                                 fields + "}]}";
        return Template::Parse("canvas", json)->Instantiate().GetComponent<Canvas>();
    };
    EXPECT_EQ(canvasWith("")->ViewCamera(), &main);
    const Canvas* named = canvasWith(R"(, "cameraName": "closeup", "sortingLayer": "OverUI")");
    EXPECT_EQ(named->ViewCamera(), &closeup);
    EXPECT_EQ(named->SortingLayerName(), "OverUI");
}

} // namespace
} // namespace OrvelEngine::CameraTools

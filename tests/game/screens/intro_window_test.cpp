/*
 * Launches a fresh game in a real window, waits for the intro video to play, then clicks its skip
 * button with an external pointer tool and expects the main screen. The waits run the game's own
 * loop with a time limit, so the game keeps moving while a condition is polled.
 */
#include "engine/core/container.h"
#include "engine/media/video/theora_video_player.h"
#include "engine/scenes/manager/fade_screen.h"
#include "engine/scenes/switching/i_scenes_manager.h"
#include "platform/graphics/screen.h"
#include "platform/graphics/window/window.h"
#include "platform/objects/scene.h"
#include "platform/text/format.h"
#include "platform/ui/rect_transform.h"
#include "tests/support/virtual_display.h"
#include "tests/support/windowed_game_test.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace Game::UI
{
namespace
{

/// A fresh game in a real window, driven by the pointer from outside the program.
class IntroWindowTest : public Testing::WindowedGameTest
{
protected:
    // Quits here, while the base class and its window still exist; it also covers a test that an
    // assertion ended early.
    ~IntroWindowTest() override { QuitGame(); }

    // Empty while there is no manager yet, or during loading or a fade, so a wait ends only on a
    // settled scene.
    static std::string CurrentScene()
    {
        auto* scenes = Container::TryGet<IScenesManager>();
        return scenes && !scenes->IsLoading() && !FadeScreen::Fading() ? scenes->CurSceneName() : "";
    }
};

TEST_F(IntroWindowTest, AFreshGamePlaysTheIntroUntilItsSkipButtonIsClicked)
{
    if (Testing::RanOnVirtualDisplay())
    {
        return;
    }
    ASSERT_TRUE(OpenWindow());

    LaunchGame();
    ASSERT_TRUE(RunUntil([] { return CurrentScene() == "intro"; }, 60)) << "the intro, on a fresh start";
    auto* video = Scenes::FindNode("intro/IntroVideo")->GetComponent<OrvelEngine::Video::TheoraVideoPlayer>();
    ASSERT_NE(video, nullptr);
    ASSERT_TRUE(RunUntil([video] { return video->IsPlaying() && video->Progress() > 0; }, 10)) << "the intro plays";
    const float played = video->Progress();
    // The condition is never true, so this simply runs the game for half a second.
    RunUntil([] { return false; }, 0.5);
    EXPECT_GT(video->Progress(), played) << "the intro moves on";

    Node* skip = Scenes::FindNode("intro/Skip");
    ASSERT_TRUE(skip && skip->ActiveInHierarchy());
    const Vector2 point = skip->GetComponent<RectTransform>()->ScreenBounds().Center();
    // The y axis is flipped, as the tool counts from the top: at height 1000, y 100 becomes 900.
    // The trailing `&` returns at once, leaving the game free to handle the click.
    std::system(Format("xdotool search --sync --name 'Orvel Merge' mousemove --window %1 {0} {1} sleep 0.1 click 1 &",
                       static_cast<int>(point.x), Screen::Height() - static_cast<int>(point.y))
                    .c_str());
    EXPECT_TRUE(RunUntil([] { return CurrentScene() == "main_screen"; }, 30)) << "the main screen, after the click";
}

} // namespace
} // namespace Game::UI

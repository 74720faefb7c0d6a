#include "engine/core/container.h"
#include "engine/media/cameras/camera_effects.h"
#include "engine/media/video/theora_video_player_ui.h"
#include "engine/scenes/manager/fade_screen.h"
#include "engine/scenes/switching/i_scenes_manager.h"
#include "engine/ui/windows/i_windows_manager.h"
#include "engine/ui/windows/window_abstract.h"
#include "game/economy/player_game.h"
#include "platform/graphics/screen.h"
#include "platform/text/format.h"
#include "platform/ui/rect_transform.h"
#include "tests/support/virtual_display.h"
#include "tests/support/windowed_game_test.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace Game::UI
{
namespace
{

using OrvelEngine::CameraTools::BlurEffect;
using OrvelEngine::CameraTools::CameraEffects;
using OrvelEngine::CameraTools::GrayscaleEffect;

/// A game in a real window, whose areas are finished one after the other, driven by keys and pointer from outside.
class AreaRestoredWindowTest : public Testing::WindowedGameTest
{
protected:
    ~AreaRestoredWindowTest() override { QuitGame(); }

    static bool ShowsScene(const std::string& name)
    {
        auto* scenes = Container::TryGet<IScenesManager>();
        return scenes && !scenes->IsLoading() && !FadeScreen::Fading() && scenes->CurSceneName() == name;
    }

    static WindowAbstract* Restoration() { return Container::Get<IWindowsManager>()->GetWindow("WinAreaRestored"); }

    /// Both cameras under the effect, or neither.
    template <class Effect>
    static std::optional<bool> On()
    {
        const Effect* main = CameraEffects::GetEffect<Effect>("_mainCamera");
        const Effect* sceneUi = CameraEffects::GetEffect<Effect>("_sceneUICamera");
        if (!main || !sceneUi || main->Enabled() != sceneUi->Enabled())
        {
            return std::nullopt;
        }
        return main->Enabled();
    }

    /// Plays a level up to `level` and comes back to the main screen, which celebrates the area finished.
    bool FinishAreaAt(int level)
    {
        if (!RunUntil([] { return ShowsScene("main_screen"); }))
        {
            return false;
        }
        Container::Get<IScenesManager>()->SwitchScene("merge_game");
        if (!RunUntil([] { return ShowsScene("merge_game"); }))
        {
            return false;
        }
        Container::Get<IPlayerGame>()->SetLevel(level);
        Container::Get<IScenesManager>()->SwitchScene("main_screen");
        return true;
    }
};

enum class Closing
{
    BackKey,
    Button,
    VideoEnd,
};

TEST_F(AreaRestoredWindowTest, TheRestorationPlaysOverTheBlurAndClosesByTheBackKeyItsButtonOrItsEnd)
{
    if (Testing::RanOnVirtualDisplay())
    {
        return;
    }
    ASSERT_TRUE(OpenWindow());
    StartGame();

    for (const auto& [level, closing] :
         {std::pair{11, Closing::BackKey}, {21, Closing::Button}, {31, Closing::VideoEnd}})
    {
        SCOPED_TRACE(level);
        ASSERT_TRUE(FinishAreaAt(level));
        EXPECT_TRUE(RunUntil([] { return On<GrayscaleEffect>() == true; }, 20)) << "the grey screen";
        ASSERT_TRUE(RunUntil([] { return Restoration() && Restoration()->Interactive(); }, 20)) << "the window";
        EXPECT_EQ(On<GrayscaleEffect>(), false);
        EXPECT_EQ(On<BlurEffect>(), true);
        auto* video =
            Restoration()->GetNode().FindDescendant("Video")->GetComponent<OrvelEngine::Video::TheoraVideoPlayerUi>();
        ASSERT_NE(video, nullptr);
        ASSERT_TRUE(RunUntil([video] { return video->IsPlaying() && video->Current() > 1; }, 10)) << "the video";

        if (closing == Closing::BackKey)
        {
            std::system("xdotool search --sync --name 'Orvel Merge' windowfocus --sync %1 key Escape &");
        }
        else if (closing == Closing::Button)
        {
            const Node* button = Restoration()->GetNode().FindDescendant("CloseButton");
            ASSERT_TRUE(button && button->ActiveInHierarchy());
            const Vector2 point = button->GetComponent<RectTransform>()->ScreenBounds().Center();
            std::system(Format("xdotool search --sync --name 'Orvel Merge' mousemove --window %1 {0} {1} sleep 0.1 "
                               "click 1 &",
                               static_cast<int>(point.x), Screen::Height() - static_cast<int>(point.y))
                            .c_str());
        }
        // Closed from outside, it goes at once; left alone, when its video of about six seconds of the game's clock
        // ends, which runs slower than the wall's in this build.
        const double seconds = closing == Closing::VideoEnd ? 60 : 3;
        EXPECT_TRUE(RunUntil([] { return Restoration() == nullptr; }, seconds)) << "the window to close";
        EXPECT_EQ(On<BlurEffect>(), false);
        EXPECT_EQ(On<GrayscaleEffect>(), false);
        // The areas window celebrates the area next, and goes by itself.
        EXPECT_TRUE(RunUntil([] { return Container::Get<IWindowsManager>()->GetWindow("WinAreas") != nullptr; }, 10));
        EXPECT_TRUE(RunUntil([] { return Container::Get<IWindowsManager>()->GetWindow("WinAreas") == nullptr; }, 15));
    }
}

} // namespace
} // namespace Game::UI

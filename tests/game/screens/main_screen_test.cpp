/*
 * Interrupts the main screen while the progress bar of a new area is running and checks that the
 * game can still be played. A test raises the player's level, starts the bar through Animate and
 * lets some time pass with Wait; then it switches scene or restarts the game. How a bar ended is
 * written to finishes. Event windows may cover the screen at these levels, so the tests close them
 * before they check focus or open windows.
 */
#include "engine/core/container.h"
#include "engine/scenes/switching/i_scenes_manager.h"
#include "engine/ui/windows/i_windows_manager.h"
#include "game/economy/player_game.h"
#include "game/screens/areas/i_area_manager.h"
#include "game/screens/conversations/conversation_controller.h"
#include "game/screens/main/main_screen.h"
#include "platform/ui/controls/button.h"
#include "tests/support/game_test.h"

#include <gmock/gmock.h>

namespace Game::UI
{
namespace
{

class MainScreenTest : public Testing::GameTest
{
protected:
    MainScreenTest()
    {
        StartGame();
        Wait(0.5);
    }

    // Looked up on each call, because a restart in the middle of a test may replace the screen
    // that an earlier call returned.
    static MainScreen& Screen()
    {
        return dynamic_cast<MainScreen&>(*Container::Get<IScenesManager>()->GetSceneObject("main_screen"));
    }

    static void SetLevel(int level) { Container::Get<IPlayerGame>()->SetLevel(level); }
    bool Animate()
    {
        return Screen().AnimateAreaProgress([this](bool forced) { finishes.push_back(forced); });
    }

    /// From level 3 the timed events announce themselves on this screen, each in its window; the player closes them.
    void CloseEventWindows()
    {
        auto* windows = Container::Get<IWindowsManager>();
        // One window is closed per round and the next look-up comes a second later, as another may
        // open in between. Six rounds bound the loop.
        for (int round = 0; round < 6; ++round)
        {
            WindowAbstract* shown = nullptr;
            for (const char* name : {"WinEventMerge", "WinGoldenPassIntro", "WinGoldenPass"})
            {
                shown = shown ? shown : windows->GetWindow(name);
            }
            if (!shown)
            {
                return;
            }
            shown->Close();
            Wait(1);
        }
    }

    std::vector<bool> finishes;
};

TEST_F(MainScreenTest, LeavingDuringTheBarOfANewAreaSkipsTheWindowButNotTheBackground)
{
    // The declined call must not report an end either, since finishes holds a single entry below.
    EXPECT_FALSE(Animate());
    SetLevel(11);
    EXPECT_TRUE(Animate());
    Wait(0.3);
    Container::Get<IScenesManager>()->SwitchScene("collections");
    Wait(2);
    CloseEventWindows();

    EXPECT_THAT(finishes, testing::ElementsAre(true));
    EXPECT_FALSE(Container::Get<IWindowsManager>()->IsModalWindowOpened());
    EXPECT_EQ(Container::Get<MergeGames::MergeGame::IAreaManager>()->CurrentBackground()->Name, "bakery");
}

TEST_F(MainScreenTest, QuittingOrRestartingWhileAnAreaIsCelebratedLeavesAUsableScreen)
{
    // {21, 2.0, true} interrupts level 21 two seconds after the bar has started and restarts
    // softly; false as the last value relaunches the game.
    const struct
    {
        int level;
        double seconds;
        bool softRestart;
    } moments[] = {{11, 0.3, false}, {21, 2.0, true}, {31, 0.3, true}, {31, 0.3, false}};
    for (const auto& [level, seconds, softRestart] : moments)
    {
        SetLevel(level);
        // One below, such as 10 for level 11, so the controller sees a rise of one level.
        Container::Get<MergeGames::MergeGame::IConversationController>()->SetPrevLevel(level - 1);
        ASSERT_TRUE(Animate());
        Wait(seconds);
        softRestart ? SoftRestart() : Relaunch();
        Wait(7);
        CloseEventWindows();
        // The restoration is shown again until it has been closed or watched to its end: the player closes it, and
        // the bar then fills.
        if (auto* restored = Container::Get<IWindowsManager>()->GetWindow("WinAreaRestored"))
        {
            const Node* close = restored->GetNode().FindDescendant("CloseButton");
            ASSERT_TRUE(close && close->ActiveInHierarchy()) << level;
            close->GetComponent<Button>()->OnClick.Invoke();
            Wait(3);
            CloseEventWindows();
            // The condition does work too: on each check it closes what covers the screen, for an
            // event window could keep it out of focus until the limit.
            EXPECT_TRUE(StepUntil(
                [] {
                    // The events' windows may come as the bar ends.
                    for (const char* name : {"WinEventMerge", "WinGoldenPassIntro", "WinGoldenPass"})
                    {
                        if (auto* shown = Container::Get<IWindowsManager>()->GetWindow(name))
                        {
                            shown->Close();
                        }
                    }
                    return Screen().InFocus() && Screen().EventsEnabled();
                },
                10))
                << level;
        }

        CloseEventWindows();
        EXPECT_TRUE(Screen().InFocus() && Screen().EventsEnabled()) << level;
        EXPECT_TRUE(Screen().GetNode().FindDescendant("Play")->ActiveSelf()) << level;
    }
}

} // namespace
} // namespace Game::UI

#include "engine/core/container.h"
#include "engine/online/services_endpoint.h"
#include "engine/online/social/sign_in_services.h"
#include "engine/scenes/switching/i_scenes_manager.h"
#include "engine/ui/windows/windows_manager.h"
#include "game/app/game_consent.h"
#include "game/economy/currency.h"
#include "game/economy/player_game.h"
#include "game/screens/cloud/win_sync_progress.h"
#include "platform/graphics/screen.h"
#include "platform/graphics/window/window.h"
#include "platform/os/folders.h"
#include "platform/os/settings.h"
#include "platform/text/format.h"
#include "platform/ui/rect_transform.h"
#include "tests/support/temp_folder.h"
#include "tests/support/virtual_display.h"
#include "tests/support/windowed_game_test.h"
#include "tools/services/local_services.h"

#include <gmock/gmock.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace Game::Helpers
{
namespace
{

using OrvelEngine::Services::ServicesEndpoint;

/// Two data folders on one local cloud: the first stores its progress, the second takes it through the real windows,
/// driven by pointer and keys from outside the program.
class SignInWindowTest : public Testing::WindowedGameTest
{
protected:
    SignInWindowTest()
    {
        EXPECT_TRUE(services.Start());
        const Testing::TempFolder clientFolder;
        EXPECT_TRUE(services.WriteClientFile(store / "client.json"));
        auto endpoint = ServicesEndpoint::Load(store / "client.json");
        EXPECT_TRUE(endpoint) << endpoint.Error();
        ServicesEndpoint::SetCurrent(*endpoint);
    }

    ~SignInWindowTest() override
    {
        QuitGame();
        ServicesEndpoint::SetCurrent(std::nullopt);
        OrvelEngine::Social::SetSharedSocialSdk(nullptr);
    }

    static WindowAbstract* TopWindow()
    {
        auto* windows = dynamic_cast<OrvelEngine::Windows::WindowsManager*>(Container::TryGet<IWindowsManager>());
        return windows ? windows->TopWindow() : nullptr;
    }

    static Node* FindInTop(std::string_view name)
    {
        WindowAbstract* top = TopWindow();
        Node* node = top && top->Interactive() ? top->GetNode().FindDescendant(name) : nullptr;
        return node && node->ActiveInHierarchy() ? node : nullptr;
    }

    /// Clicks the node's middle from outside, once it shows in the window in front, or on the screen when `onScreen`.
    void Click(std::string_view name, Node* onScreen = nullptr)
    {
        Node* node = onScreen;
        ASSERT_TRUE(node || RunUntil([&] { return (node = FindInTop(name)) != nullptr; })) << name;
        RunUntil([] { return false; }, 0.3);
        const Vector2 point = node->GetComponent<RectTransform>()->ScreenBounds().Center();
        Send(Format("mousemove --window %1 {0} {1} sleep 0.1 click 1", static_cast<int>(point.x),
                    Screen::Height() - static_cast<int>(point.y)));
    }

    void Send(const std::string& actions)
    {
        std::system(("xdotool search --sync --name 'Orvel Merge' " + actions + " &").c_str());
        RunUntil([] { return false; }, 1);
    }

    /// From the main screen: the options, the save window, Google, and the name and then the password typed into the
    /// local sign-in, each confirmed by a click on OK or by the Return key.
    void SignInWithGoogle(const std::string& name, bool withPointer)
    {
        // The windows' scene can be in front for a moment before the main screen has loaded.
        Node* options = nullptr;
        ASSERT_TRUE(RunUntil([&] {
            auto* scenes = Container::Get<IScenesManager>();
            Node* root = scenes->IsLoading() ? nullptr : scenes->CurSceneRoot();
            Node* hud = root ? root->FindDescendant("Hud") : nullptr;
            options = hud ? hud->FindDescendant("Options") : nullptr;
            return options != nullptr && options->ActiveInHierarchy();
        })) << "the main screen's options button";
        // The events' windows may come as the screen settles after its load; the player closes them first.
        RunUntil(
            [] {
                for (const char* name : {"WinEventMerge", "WinGoldenPassIntro", "WinGoldenPass"})
                {
                    if (WindowAbstract* shown = Container::Get<IWindowsManager>()->GetWindow(name))
                    {
                        shown->Close();
                    }
                }
                return false;
            },
            2);
        Click("Options", options);
        Click("SaveLoad");
        Click("Google");
        WindowAbstract* answered = nullptr;
        for (const std::string& text : {name, "pw of " + name})
        {
            ASSERT_TRUE(RunUntil([&] { return TopWindow() != answered && FindInTop("Input") != nullptr; }));
            answered = TopWindow();
            RunUntil([] { return false; }, 0.5);
            Send("type --delay 50 '" + text + "'");
            if (withPointer)
            {
                Click("Ok");
            }
            else
            {
                Send("key Return");
            }
        }
    }

    /// The requests that the services have had of that method and path.
    int Seen(const std::string& method, const std::string& path) const
    {
        int count = 0;
        for (const ::Services::JournalEntry& entry : services.Journal())
        {
            count += entry.method == method && (entry.target.starts_with(path + "?") || entry.target == path);
        }
        return count;
    }

    static IPlayerGame& Player() { return *Container::Get<IPlayerGame>(); }

    Testing::TempFolder store;
    ::Services::LocalServices services{::Services::Options{.store = store / "store"}};
    Testing::TempFolder secondData;
};

TEST_F(SignInWindowTest, ASecondFolderTakesTheFirstOnesProgressThroughTheWindows)
{
    if (Testing::RanOnVirtualDisplay())
    {
        return;
    }
    ASSERT_TRUE(OpenWindow());

    StartGame();
    Player().SetLevel(4);
    Player().ModifyCurrency(CurrencyType::Gold, 777 - Player().GetCurrencyValue(CurrencyType::Gold));
    // The first folder signs in as "ann" with clicks, confirming the name with the pointer, and uploads its progress.
    SignInWithGoogle("ann", true);
    ASSERT_TRUE(RunUntil([] { return FindInTop("SignOut") != nullptr; })) << "signed in, the options offer to sign out";
    EXPECT_EQ(Seen("PUT", "/prod/asset"), 1);

    // The second folder starts anew, and takes that progress with clicks and keys.
    QuitGame();
    application.emplace(ApplicationOptions{secondData.Path(), contentPath});
    Settings::SetInt(GameConsent::PrivacyShownKey, 1);
    StartGame();
    ASSERT_EQ(Player().Level(), 1);
    SignInWithGoogle("ann", false);
    Click("UseCloud");
    ASSERT_TRUE(RunUntil(
        [] {
            auto* player = Container::TryGet<IPlayerGame>();
            auto* scenesNow = Container::TryGet<IScenesManager>();
            return player && scenesNow && !scenesNow->IsLoading() && player->Level() == 4;
        },
        60));
    WaitForGame();
    EXPECT_EQ(Player().GetCurrencyValue(CurrencyType::Gold), 777);
    EXPECT_EQ(Folders::Data(), secondData.Path());
    EXPECT_EQ(Seen("POST", "/google/login"), 2) << "no log-in that nobody asked for";
}

} // namespace
} // namespace Game::Helpers

// A throw of the dice board, played in a real window with the pointer from outside the program.

#include "engine/core/container.h"
#include "engine/online/services_endpoint.h"
#include "engine/scenes/switching/i_scenes_manager.h"
#include "engine/ui/windows/windows_manager.h"
#include "game/economy/player_game.h"
#include "game/events/board_game/board_game_main_screen.h"
#include "game/events/board_game/dice.h"
#include "game/events/tournament_event_interfaces.h"
#include "tests/support/temp_folder.h"
#include "tests/support/virtual_display.h"
#include "tests/support/windowed_game_test.h"
#include "tools/services/local_services.h"

#include <gtest/gtest.h>

namespace Game::GameEvents::BoardGame
{
namespace
{

using OrvelEngine::Services::ServicesEndpoint;

// Starts local services and makes their endpoint current in the constructor, before a test opens
// the window or starts the game. The game then finds the endpoint already set.
class BoardGameWindowTest : public Testing::WindowedGameTest
{
protected:
    BoardGameWindowTest()
    {
        EXPECT_TRUE(services.Start());
        EXPECT_TRUE(services.WriteClientFile(store / "client.json"));
        auto endpoint = ServicesEndpoint::Load(store / "client.json");
        EXPECT_TRUE(endpoint) << endpoint.Error();
        ServicesEndpoint::SetCurrent(*endpoint);
    }

    ~BoardGameWindowTest() override
    {
        // Members are destroyed only after this body, so the game quits while the services and
        // their store folder still exist. The endpoint is cleared after the game that uses it.
        QuitGame();
        ServicesEndpoint::SetCurrent(std::nullopt);
    }

    static IGameEventBoardGameInfo* Info()
    {
        for (auto* info : Container::Get<IGameEventsManager>()->RegisteredGameEvents())
        {
            if (auto* board = dynamic_cast<IGameEventBoardGameInfo*>(info))
            {
                return board;
            }
        }
        return nullptr;
    }

    // Returns null while a scene loads, when the name is not found, and when the node is inactive,
    // so a RunUntil condition can poll it across a scene change.
    static Node* InScene(std::string_view name)
    {
        auto* scenes = Container::Get<IScenesManager>();
        Node* root = scenes->IsLoading() ? nullptr : scenes->CurSceneRoot();
        Node* node = root ? root->FindDescendant(name) : nullptr;
        return node && node->ActiveInHierarchy() ? node : nullptr;
    }

    // A window that is not yet interactive counts as absent, so a node found here belongs to a
    // window that reports it takes input.
    static Node* InTopWindow(std::string_view name)
    {
        auto* windows = dynamic_cast<OrvelEngine::Windows::WindowsManager*>(Container::TryGet<IWindowsManager>());
        auto* top = windows ? windows->TopWindow() : nullptr;
        Node* node = top && top->Interactive() ? top->GetNode().FindDescendant(name) : nullptr;
        return node && node->ActiveInHierarchy() ? node : nullptr;
    }

    // Must stay declared before the services: members are built in this order, and the services
    // take their store path from it.
    Testing::TempFolder store;
    ::Services::LocalServices services{::Services::Options{.store = store / "store"}};
};

TEST_F(BoardGameWindowTest, AClickOnThrowRollsTheDiceAndTheTokenWalksTheirTotal)
{
    if (Testing::RanOnVirtualDisplay())
    {
        return;
    }
    ASSERT_TRUE(OpenWindow());
    StartGame();
    ASSERT_TRUE(RunUntil([] { return InScene("Hud") != nullptr; })) << "the main screen";
    IGameEventBoardGameInfo* info = Info();
    ASSERT_NE(info, nullptr);
    Container::Get<IPlayerGame>()->SetLevel(6);
    ASSERT_TRUE(RunUntil([&] { return info->State() == OrvelEngine::GameEvents::EventState::Active; }));

    auto* runtime = info->GameEventTournament();
    runtime->PostScore(runtime->MinScoreToJoin(), {});
    // The condition never holds, so this simply lets the game run for half a second.
    RunUntil([] { return false; }, 0.5);
    runtime->OpenJoinWindow();
    Node* ok = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (ok = InTopWindow("Ok")) != nullptr; })) << "the join window";
    RunUntil([] { return false; }, 0.5);
    Click(*ok);
    ASSERT_TRUE(RunUntil([&] { return info->State() == OrvelEngine::GameEvents::EventState::Started; }));
    info->AddTickets(20);
    info->OnMainButtonClickAction();

    Node* throwButton = nullptr;
    // The assignment inside the condition keeps the node for the click further down. The wait also
    // needs the join window's Ok to be gone.
    ASSERT_TRUE(RunUntil([&] { return (throwButton = InScene("Throw")) != nullptr && !InTopWindow("Ok"); }));
    RunUntil([] { return false; }, 1);
    // The board may greet the player with the name window first.
    while (auto* window = TopWindow())
    {
        window->Close();
        RunUntil([] { return false; }, 0.5);
    }
    auto* screen = Container::Get<IScenesManager>()->CurSceneRoot()->GetComponent<BoardGameMainScreen>();
    ASSERT_NE(screen, nullptr);
    // Read just before the click, so the tickets given earlier do not enter into the difference
    // checked at the end.
    const int tickets = info->Tickets();
    ASSERT_EQ(screen->TokenPos(), 0);
    Click(*throwButton);
    // The start of the move has to be seen first. Without this wait, the next one could pass at
    // once, before the token had moved at all.
    ASSERT_TRUE(RunUntil([&] { return screen->Moving(); }, 10)) << "the click throws";
    ASSERT_TRUE(RunUntil([&] { return !screen->Moving(); }, 30)) << "the move ends";
    const int total = InScene("DiceView")->GetComponent<Dice>()->GetValue();
    EXPECT_GE(total, 2);
    EXPECT_LE(total, 12);
    // The token stood on 0, so its index equals the total: a throw of 4 and 5 ends on 9.
    EXPECT_EQ(screen->TokenPos(), total);
    EXPECT_EQ(info->Tickets(), tickets - info->RollPrice());
}

} // namespace
} // namespace Game::GameEvents::BoardGame

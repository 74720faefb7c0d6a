#include "tests/support/game_test.h"

#include "engine/app/app_main.h"
#include "engine/app/restart_engine_component.h"
#include "engine/core/app_langs.h"
#include "engine/core/container.h"
#include "engine/persistence/data_access.h"
#include "engine/scenes/manager/fade_screen.h"
#include "engine/scenes/manager/i_scenes_manager.h"
#include "game/app/game_consent.h"
#include "game/screens/tutorial/tutorial.h"
#include "platform/os/alerts.h"
#include "platform/os/folders.h"
#include "platform/os/settings.h"

#include <cstdlib>

namespace Testing
{
using namespace OrvelEngine;

namespace
{
constexpr double StartUpSeconds = 60;

bool IsGameReady()
{
    const auto* root = dynamic_cast<AppMain*>(Container::TryGet<IAppMain>());
    return root && root->AppInitialized() && !Container::Get<IScenesManager>()->IsLoading() && !FadeScreen::Fading();
}

void SkipStory()
{
    auto* tutorial = Container::TryGet<Game::TutorialSystem::ITutorial>();
    if (tutorial && !tutorial->IsCompleted("board_lessons"))
    {
        tutorial->SetCompleted("play");
        tutorial->SetCompleted("board_lessons");
        DataAccess::Instance()->GlobalValueSet("story_progress", 1000);
        // The intro counts as seen with the story.
        DataAccess::Instance()->GlobalValueSet("intro_seen", 1);
    }
}

void DismissAlerts()
{
    while (Alerts::Answer(AlertAnswer::Dismissed))
    {
    }
}
} // namespace

GameTest::GameTest(const std::filesystem::path& contentFolder)
    : PlatformTest(contentFolder), contentPath(Folders::Content())
{
    setenv("LC_ALL", "C", 1);
    AppLangs::Reset();
    Settings::SetInt(Game::GameConsent::PrivacyShownKey, 1);
}

GameTest::~GameTest()
{
    DismissAlerts();
    game.reset();
}

void GameTest::StartGame()
{
    LaunchGame();
    WaitForGame();
}

void GameTest::LaunchGame()
{
    game.emplace();
}

void GameTest::WaitForGame()
{
    const auto hasStarted = [] {
        SkipStory();
        return IsGameReady() || Alerts::Pending();
    };
    ASSERT_TRUE(StepUntil(hasStarted, StartUpSeconds));
    ASSERT_FALSE(Alerts::Pending()) << Alerts::Pending()->message;
}

void GameTest::QuitGame()
{
    DismissAlerts();
    game.reset();
    application.emplace(ApplicationOptions{dataFolder.Path(), contentPath});
}

void GameTest::Relaunch()
{
    QuitGame();
    StartGame();
}

void GameTest::SoftRestart(Callback<void()> handler)
{
    const Ref<IAppMain> oldRoot = Container::Get<IAppMain>();
    RestartEngineComponent::Restart(std::move(handler));
    ASSERT_TRUE(StepUntil([&] { return !oldRoot; }));
    WaitForGame();
}
} // namespace Testing

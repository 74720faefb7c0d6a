/*
 * Runs the whole game inside a test by launching it and stepping frames until it can be played.
 * The wait does more than watch: before each frame it marks the story as seen and presses the
 * intro's skip button, then checks loading, fading, content updates and art decoding. An alert
 * ends the wait early and fails the test. Quitting replaces the platform application but keeps the
 * data folder, so a relaunch finds what the last run stored.
 */
#include "tests/support/game_test.h"

#include "engine/app/app_main.h"
#include "engine/app/restart_engine_component.h"
#include "engine/core/app_langs.h"
#include "engine/core/app_paths.h"
#include "engine/core/container.h"
#include "engine/persistence/data_access.h"
#include "engine/resources/graphics/graph_res_manager_base.h"
#include "engine/resources/res_manager_provider.h"
#include "engine/scenes/manager/fade_screen.h"
#include "engine/scenes/switching/i_scenes_manager.h"
#include "engine/updater/resources_updater_controller.h"
#include "game/app/game_consent.h"
#include "game/screens/tutorial/tutorial.h"
#include "platform/objects/scene.h"
#include "platform/os/alerts.h"
#include "platform/os/files.h"
#include "platform/os/folders.h"
#include "platform/os/settings.h"
#include "platform/ui/controls/button.h"

#include <cstdlib>

namespace Testing
{
using namespace OrvelEngine;

namespace
{
// Counted in stepped time, at 60 frames to the second as in Wait, so about 3600 frames.
constexpr double StartUpSeconds = 60;

/// Whether art is being decoded over frames, as a screen's art that it does not show at once is after its load.
bool DecodesArt()
{
    using namespace OrvelEngine::ResourceSystem;
    // Types whose manager is absent or not a graphic one give a null cast and count as idle.
    return std::ranges::any_of(EnumValues<ResourceType>(), [](ResourceType type) {
        const auto* manager = dynamic_cast<const GraphResManagerBase*>(ResManagerProvider::Get(type));
        return manager && manager->LoadsOverFrames();
    });
}

bool IsGameReady()
{
    const auto* root = dynamic_cast<AppMain*>(Container::TryGet<IAppMain>());
    // The first scene opens once the content update before it has ended.
    return root && root->AppInitialized() && !Container::Get<IScenesManager>()->IsLoading() && !FadeScreen::Fading() &&
           !OrvelEngine::UpdateSystem::ResourcesUpdaterControllerAbstract::IsRunInProgress() && !DecodesArt();
}

void DismissAlerts()
{
    while (Alerts::Answer(AlertAnswer::Dismissed))
    {
    }
}
} // namespace

void SkipStory()
{
    auto* tutorial = Container::TryGet<Game::TutorialSystem::ITutorial>();
    // The wait calls this before each frame, so the stored values are written once and later calls
    // change nothing.
    if (tutorial && !tutorial->IsCompleted("board_lessons"))
    {
        tutorial->SetCompleted("play");
        tutorial->SetCompleted("board_lessons");
        DataAccess::Instance()->GlobalValueSet("story_progress", 1000);
        // The intro counts as seen with the story, stored as the intro itself stores it.
        DataAccess::Instance()->GlobalValueSet("intro_seen", std::int64_t{1});
    }
}

GameTest::GameTest(const std::filesystem::path& contentFolder)
    : PlatformTest(contentFolder), contentPath(Folders::Content())
{
    // The locale changes before the reset, so that a language chosen afterwards is chosen under
    // it.
    setenv("LC_ALL", "C", 1);
    AppLangs::Reset();
    Settings::SetInt(Game::GameConsent::PrivacyShownKey, 1);
}

GameTest::~GameTest()
{
    // The game ends here, while the application that the base class owns still runs.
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
        LeaveIntro();
        return (IsGameReady() && Container::Get<IScenesManager>()->CurSceneName() != "intro") || Alerts::Pending();
    };
    // Stopping on an alert saves stepping through the whole limit; the next check then reports the
    // alert's message.
    ASSERT_TRUE(StepUntil(hasStarted, StartUpSeconds));
    ASSERT_FALSE(Alerts::Pending()) << Alerts::Pending()->message;
}

void GameTest::LeaveIntro()
{
    const auto* scenes = Container::TryGet<IScenesManager>();
    if (scenes == nullptr || scenes->CurSceneName() != "intro" || scenes->IsLoading() || FadeScreen::Fading())
    {
        return;
    }
    // If the node or its button is not there yet, nothing happens and the next frame tries again.
    if (Node* skip = Scenes::FindNode("intro/Skip"))
    {
        if (auto* button = skip->GetComponent<Button>())
        {
            button->OnClick.Invoke();
        }
    }
}

void GameTest::QuitGame()
{
    DismissAlerts();
    game.reset();
    // The old application is destroyed before the new one is built, so the game must have ended by
    // now.
    application.emplace(ApplicationOptions{dataFolder.Path(), contentPath});
}

void GameTest::Relaunch()
{
    QuitGame();
    StartGame();
}

std::vector<std::filesystem::path> GameTest::KeptSaves()
{
    std::vector<std::filesystem::path> kept;
    for (const auto& file : Files::ListFiles(AppPaths::PersistentData()))
    {
        // For example, "data-1.db" is kept, while "data.db" lacks the dash and "data-1.db-journal"
        // has another extension.
        if (file.filename().string().starts_with("data-") && file.extension() == ".db")
        {
            kept.push_back(file);
        }
    }
    return kept;
}

void GameTest::SoftRestart(Callback<void()> handler)
{
    const Ref<IAppMain> oldRoot = Container::Get<IAppMain>();
    RestartEngineComponent::Restart(std::move(handler));
    // Without this wait the old root, still ready, could satisfy WaitForGame before the restart
    // had happened.
    ASSERT_TRUE(StepUntil([&] { return !oldRoot; }));
    WaitForGame();
}
} // namespace Testing

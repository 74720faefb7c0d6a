#pragma once

#include "engine/app/app_main.h"

namespace OrvelEngine
{
class ISessionManager;
}
namespace OrvelEngine::Analytics
{
class LoadWatchdog;
class LoadingStage;
} // namespace OrvelEngine::Analytics
namespace OrvelEngine::ResourceSystem
{
class AtlasPicturesAhead;
inline namespace Loading
{
class ResourceLoadTask;
}
} // namespace OrvelEngine::ResourceSystem
namespace OrvelEngine::UI
{
class OrvelImageResLoader;
}
namespace OrvelEngine::Windows
{
class IWindowsManager;
}

namespace Game
{
class ConsoleCommands;
class LoadingScreenInitial;
namespace Ads
{
class GameAdManager;
}
namespace Analytics
{
class FireStoreErrorSender;
}

/// The game's application root. Around the engine's start-up it guards the database across updates, creates the game's
/// services, preloads the shared resources and asks for the privacy consent.
class GameMain : public AppMain
{
public:
    GameMain();
    ~GameMain() override;

    static void Describe(Type<GameMain>& type);

    void UnloadResources() override;

protected:
    void OnCreate() override;
    void OnUpdate() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

    std::shared_ptr<OrvelEngine::Chapters::IChaptersManager> CreateChaptersManager() override;
    void SetLoadingScreen(ILoadingScreenProvider& provider) override;

    bool StartEngine() override;
    bool LoadInitialResources() override;
    void ResourcesStarted() override;
    bool _createOrUpdateDb(Database::IDatabaseConnection& connection,
                           Database::Schema::ISchemaUpdater& updater) override;
    Routine<bool> InitUpdatableData() override;
    Routine<bool> OnGameInitialized() override;

    void ApplicationOnLowMemory(std::int64_t usedMemory) override;

public:
    /// Registers the backend's services when this run has them: the account, the leaderboards and the player's assets.
    static void RegisterServices();

protected:
    void ShowFatalErrorMessage(Callback<void()> onComplete) override;

private:
    /// Runs `action` when the database was last used by a version below `version`. False, with the fatal dialog up,
    /// when the database cannot be read.
    bool IfStoredVersionIsBelow(const std::string& version, void (*action)());
    void RegisterStartServices();
    /// The log senders, with this run's services.
    void RegisterLogsSender();
    /// Watches start-up and each scene load, and sends a report of one that takes too long.
    void StartLoadWatchdog(const std::string& reportUrl, const std::string& playerId);
    void WatchSceneLoads();
    /// Times the start-up in stages around what waits for the player: a window, or the game in the background.
    void WatchStartUp();
    Routine<> SendBackupLogs();
    void RegisterOnlineServices();

    Routine<> LoadSharedResources();
    /// What start-up loads for the whole run beside the scenes: the preloaded images and the shared groups.
    std::vector<OrvelEngine::ResourceSystem::ResourceLoadTask> SharedResourceTasks();
    Routine<bool> LoadWindowsScene();
    Routine<> WaitPluginInitialization();
    void RegisterAnalytics();
    void RegisterAds();
    void SubscribeAnalyticsToAds();
    void RegisterLocalNotifications();
    /// Completes the packs of the installed content version; true when the run installed and a restart is due.
    Routine<bool> CompleteContent();
    void OnNewSession();
    static Routine<> CheckContentInNewSession();

    void UpdateFrameRate() const;

    Ref<LoadingScreenInitial> loadingScreen;
    /// The first loading screen's pictures, decoded while the engine starts and taken as the screen loads.
    std::unique_ptr<OrvelEngine::ResourceSystem::AtlasPicturesAhead> firstPictures;
    /// The pictures of the groups that start-up loads after the first frame, decoded behind the loading screen's own
    /// and taken as those groups load.
    std::unique_ptr<OrvelEngine::ResourceSystem::AtlasPicturesAhead> sharedPictures;
    /// Lists the images that start-up loads, and holds them.
    Ref<OrvelEngine::UI::OrvelImageResLoader> preloadInfoHolder;
    Ref<ISessionManager> sessionManager;
    Ref<OrvelEngine::Windows::IWindowsManager> windowsManager;
    /// The ad network's manager, which outlives soft restarts on its own node.
    Ref<Ads::GameAdManager> adManager;
    std::unique_ptr<OrvelEngine::Analytics::LoadWatchdog> loadWatchdog;
    std::shared_ptr<ConsoleCommands> consoleCommands;
    std::shared_ptr<OrvelEngine::Analytics::LoadingStage> startUpStage;
    std::shared_ptr<OrvelEngine::Analytics::LoadingStage> sceneLoadStage;
    /// From the watchdog's start until the game is initialised.
    bool startingUp = false;
    bool inBackground = false;
    /// The remote error log, which nothing else holds.
    std::shared_ptr<Analytics::FireStoreErrorSender> fireStoreErrorSender;
    /// The stored version was older than this one when the root was created.
    bool needToSendLogs = false;
};
} // namespace Game

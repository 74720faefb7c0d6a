#pragma once

#include "engine/updater/resources_updater_controller.h"
#include "game/updater/secure_updates_url_provider.h"
#include "platform/time/clock.h"

#include <memory>
#include <mutex>
#include <string>

namespace OrvelEngine
{
class IAppMain;
class ILoadingScreen;
class ILoadingScreenProvider;
class IMessageBox;
class IMessageBoxProvider;
class LocaleGroup;
} // namespace OrvelEngine

namespace Game::Analytics
{
class IGameAnalyticsManager;
}

namespace Game::Types
{
class Reward;
}

namespace Game::UpdateSystem
{

/// The settings that say where the content server is and how its addresses are signed; none are shipped.
ContentServerSettings ReadContentServerSettings();

/// The game's update controller: the loading screen's texts for each state of a run, the three dialogs, and the
/// download's analytics. It also holds the window that offers a newer application version from the store.
class GameResourcesUpdaterController final : public OrvelEngine::UpdateSystem::ResourcesUpdaterControllerAbstract
{
public:
    using Self = GameResourcesUpdaterController;
    static constexpr const char* DownloadIdKey = "DownloadId";
    static constexpr const char* DownloadRetryCountKey = "DownloadRetryCount";
    static constexpr int UrlExpirationMinutes = 60;

    GameResourcesUpdaterController(Analytics::IGameAnalyticsManager* gameAnalyticsManager,
                                   OrvelEngine::ILoadingScreenProvider* loadingScreenProvider,
                                   OrvelEngine::IMessageBoxProvider* messageBoxProvider,
                                   OrvelEngine::INativePlugin* nativePlugin,
                                   OrvelEngine::UpdateSystem::IUpdateTimeChecker* updateTimeChecker,
                                   OrvelEngine::UpdateSystem::IAppUpdateSkipTimeChecker* appUpdateSkipTimeChecker);
    ~GameResourcesUpdaterController() override;

    static void Describe(Type<GameResourcesUpdaterController>& type);

    const std::string& DownloadName() const override { return downloadName; }
    void SetDownloadName(const std::string& name) override { downloadName = name; }

    using ResourcesUpdaterControllerAbstract::TryCheckAndDownloadUpdates;
    /// One run named "Regular"; `needRestartAction` runs at its end when it installed new content.
    Routine<> TryCheckAndDownloadUpdates(Callback<void()> needRestartAction);
    /// The same run on the host of unowned routines, for scripts: `onEnd` hears whether a restart is needed.
    void StartCheckAndDownloadUpdates(Callback<void(bool)> onEnd);
    /// Whether a content server is configured; without one no run asks anything of it.
    static bool HasContentServer();
    /// Whether the store page of this application can be opened here.
    static bool HasStorePage();

    /// "NEW_VERSION_AVAILABLE" naming this build's store, or nothing.
    static std::optional<std::string> GetNewVersionText();
    /// Opens the reward window that offers the newer version; `forcedUpdate` hides its close button.
    static void ShowAppUpdateWindow(bool forcedUpdate);
    static bool FirstWindowShow();
    static void SetFirstWindowShow(bool value);
    static const std::shared_ptr<Types::Reward>& AppVersionUpdateReward();
    /// Grants the window's reward once, at the first start of the offered version or a later one after the window
    /// was shown; true when it did.
    static bool GrantAppUpdateReward();

protected:
    const ILogger& Logger() const override { return logger; }
    std::shared_ptr<OrvelEngine::UpdateSystem::IUrlProvider> UpdatesUrlProvider() override;
    void ResourcesUpdaterStateChangeListener(OrvelEngine::UpdateSystem::IResourcesUpdater& updater,
                                             OrvelEngine::UpdateSystem::UpdateState state) override;
    Routine<> ShowBigDataWarningDialog(std::int64_t size) override;
    Completion<> ShowBigDataWarningDialogAsync(std::int64_t size) override;
    Routine<std::optional<int>> ShowErrorDialog(bool canCancel) override;
    Completion<int> ShowErrorDialogAsync(bool canCancel) override;
    Routine<std::optional<int>> ShowNoSpaceErrorDialog(bool canCancel) override;
    Completion<int> ShowNoSpaceErrorDialogAsync(bool canCancel) override;

    virtual OrvelEngine::IAppMain* AppMain() const;
    virtual OrvelEngine::ILoadingScreen* LoadingScreen() const;
    virtual OrvelEngine::IMessageBox* MessageBox() const;
    virtual const OrvelEngine::LocaleGroup* LocaleGroup();
    virtual void OnApplicationPauseListener(bool paused);

private:
    std::string Text(std::string_view key);
    Routine<std::optional<int>> ShowFailureDialog(std::string key, bool canCancel);
    void StartDownloadTimer();
    void StopDownloadTimer(bool sendEvent);

    ConsoleLogger logger{"GameResourcesUpdaterController"};
    std::mutex providerMutex;
    std::shared_ptr<OrvelEngine::UpdateSystem::IUrlProvider> updatesUrlProvider;
    std::string downloadName;
    Analytics::IGameAnalyticsManager* gameAnalyticsManager;
    OrvelEngine::ILoadingScreenProvider* loadingScreenProvider;
    OrvelEngine::IMessageBoxProvider* messageBoxProvider;
    std::shared_ptr<OrvelEngine::LocaleGroup> localeGroup;
    Stopwatch downloadTime;
    int retryCount = 0;
    OrvelEngine::UpdateSystem::UpdateState lastState = OrvelEngine::UpdateSystem::UpdateState::None;
    bool isDownloadStartEventAlreadySend = false;
    int downloadId = 0;
    bool pauseListening = false;
};

} // namespace Game::UpdateSystem

#pragma once

#include "engine/app/start_up_alerts.h"
#include "engine/core/i_app_main.h"
#include "platform/objects/component.h"
#include "platform/routines/routine.h"

#include <atomic>
#include <memory>
#include <optional>
#include <string>

namespace Platform
{
class Callable;
}

namespace OrvelEngine
{
class ILoadingScreenProvider;
class IMessageBoxProvider;
class IScenesManager;

namespace Analytics
{
class IAnalyticsManager;
}
namespace Chapters
{
class IChaptersManager;
}
namespace Database
{
class IDatabaseConnection;
class IDatabaseErrorHandler;
} // namespace Database
namespace Database::Schema
{
class ISchemaUpdater;
}

/// The application root: the component of the first scene that starts the engine, passes the platform's lifecycle on
/// to listeners and to the application script, and owns the fatal-error path. A game overrides its steps.
///
/// Start-up runs `OnCreate`, `OnStart` with three loading stages, `StartEngine`, and then over many frames
/// `StartGame`. It has no way back: a step that fails shows a dialog whose answer quits. The root's `OnDestroy` closes
/// the database and the packs, so its node comes last in the first scene.
class AppMain : public Component, public IAppMain
{
public:
    static void Describe(Type<AppMain>& type);

    bool LogBackupComplete() const override { return *logBackupComplete; }
    void UnloadResources() override {}
    std::string Version() const override;
    std::string PreviousVersion() const override;
    bool SaveBegunThisRun() const override { return saveBegunThisRun; }
    void Stop() override;

    /// Start-up has ended successfully.
    bool AppInitialized() const { return appInitialized; }

    /// Tells the player that the game cannot go on, and quits on the answer.
    void FatalErrorMessage();

protected:
    /// A root whose `OnCreate` did not reach this one takes no further step.
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void OnLowMemory() override;
    void OnDestroy() override;

    virtual std::shared_ptr<IMessageBoxProvider> CreateMessageBoxProvider();
    virtual std::shared_ptr<ILoadingScreenProvider> CreateLoadingScreenProvider();
    virtual std::shared_ptr<Chapters::IChaptersManager> CreateChaptersManager();
    virtual void SetLoadingScreen(ILoadingScreenProvider& provider);

    /// These two have shown the fatal dialog when they give false.
    virtual bool StartEngine();
    virtual bool LoadInitialResources() { return true; }
    /// Called once the packs can be read, before the rest of the engine starts: what the first screen shows may begin
    /// to load aside meanwhile.
    virtual void ResourcesStarted() {}
    virtual bool CreateOrUpdateDb();
    virtual bool _createOrUpdateDb(Database::IDatabaseConnection& connection,
                                   Database::Schema::ISchemaUpdater& updater);

    /// A step that gives false, or throws, ends start-up with the fatal dialog.
    virtual Routine<bool> StartGame();
    virtual Routine<bool> InitUpdatableData();
    virtual Routine<bool> OnUpdatableDataInitialized();
    virtual Routine<bool> OnGameInitialized();
    /// False when a script of the content does not load; the start then ends with the alert that names it.
    virtual bool InitLua();
    /// False, with the alert that names it, once a script of the content has failed to load since the start began.
    bool ContentScriptsLoaded();

    virtual void ApplicationOnLowMemory(std::int64_t /*usedMemory*/) {}
    virtual void ShowFatalErrorMessage(Callback<void()> onComplete);

    /// Sets a damaged save aside before anything is written to it. On false the player is being told: through the
    /// error handler when there is one, else at once.
    static bool CheckSave(Database::IDatabaseErrorHandler* errorHandler);
    /// Works from the first moment on, before the native plugin is registered.
    static void ShowFatalErrorDialog(const std::string& message, const std::string& button,
                                     Callback<void()> onComplete);
    /// Raises `OnGameInitializedEvent` and removes its listeners.
    void RaiseGameInitialized();

    Ref<IScenesManager> scenesManager;
    /// Set by the game's start-up.
    Ref<Analytics::IAnalyticsManager> AnalyticsManager;

private:
    void StartLogs();
    void LoadingStage1();
    void LoadingStage2();
    void LoadingStage3();
    void CheckFreeSpaceOnResume(bool paused);
    void StartResources();
    bool OpenDatabase();
    void RegisterGameplayServices();
    void HandleInitializationError();
    /// Tells the player why the start cannot go on, and quits on the answer.
    static void ShowStartUpAlert(const StartUpAlerts::Alert& alert);

    Ref<Database::IDatabaseErrorHandler> databaseErrorHandler;
    /// What ended the start, when it was the content.
    std::optional<StartUpAlerts::Alert> startUpAlert;
    /// The first script that did not load while the start ran, as its load error gives it.
    std::shared_ptr<std::optional<std::string>> failedScript = std::make_shared<std::optional<std::string>>();
    std::shared_ptr<Callable> externOnUpdateFunc;
    std::optional<std::string> previousVersion;
    bool saveBegunThisRun = false;
    /// Set on a background thread, which may outlast the root.
    std::shared_ptr<std::atomic<bool>> logBackupComplete = std::make_shared<std::atomic<bool>>(false);
    bool rootCreated = false;
    bool appInitialized = false;
    bool checkFreeSpaceDialogIsActive = false;
    /// Seconds since the launch at the last low-memory notification handled; none before the first.
    std::optional<double> lastProcessedLowMemoryTime;
};
} // namespace OrvelEngine

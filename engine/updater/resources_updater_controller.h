#pragma once

#include "engine/core/logger.h"
#include "engine/updater/resources_updater.h"
#include "engine/updater/update_time_checker.h"
#include "platform/core/callback.h"
#include "platform/routines/completion.h"
#include "platform/routines/routine.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace OrvelEngine
{
class INativePlugin;
}

namespace OrvelEngine::UpdateSystem
{

class IResourcesUpdaterController : public virtual Object
{
public:
    virtual const std::string& DownloadName() const = 0;
    virtual void SetDownloadName(const std::string& name) = 0;
    virtual bool DownloadBaseResourcesOnly() const = 0;
    virtual void SetDownloadBaseResourcesOnly(bool value) = 0;
    virtual bool SkipUpdateDelayCheck() const = 0;
    virtual void SetSkipUpdateDelayCheck(bool value) = 0;
    virtual bool SkipApplicationVersionUpdate() const = 0;
    virtual void SetSkipApplicationVersionUpdate(bool value) = 0;
    virtual bool SkipLargeUpdateWarning() const = 0;
    virtual void SetSkipLargeUpdateWarning(bool value) = 0;
    virtual std::int64_t DownloadSize() const = 0;
    virtual const Callback<void()>& OnNewAppVersion() const = 0;
    virtual void SetOnNewAppVersion(Callback<void()> action) = 0;
    virtual const Callback<void()>& OnNeedRestart() const = 0;
    virtual void SetOnNeedRestart(Callback<void()> action) = 0;
    virtual Routine<> TryCheckAndDownloadUpdates() = 0;
};

/// Decides when a content update runs and how far it goes, and turns each state of one run into the next step or a
/// dialog. It also starts the background check for a newer application version in the store, whose answer it keeps
/// in the settings store under "new_app_version". The game supplies the logger, the server addresses and the
/// dialogs.
class ResourcesUpdaterControllerAbstract : public IResourcesUpdaterController
{
public:
    static constexpr const char* NewAppVersionKey = "new_app_version";
    static constexpr std::int64_t LargeUpdateSize = 10 * 1024 * 1024;
    /// The network status that means the mobile carrier's network.
    static constexpr int CarrierDataNetworkStatus = 1;

    ResourcesUpdaterControllerAbstract(INativePlugin* nativePlugin, IUpdateTimeChecker* updateTimeChecker,
                                       IAppUpdateSkipTimeChecker* appUpdateSkipTimeChecker);
    ~ResourcesUpdaterControllerAbstract() override;

    bool DownloadBaseResourcesOnly() const override { return downloadBaseResourcesOnly; }
    void SetDownloadBaseResourcesOnly(bool value) override { downloadBaseResourcesOnly = value; }
    bool SkipUpdateDelayCheck() const override { return skipUpdateDelayCheck; }
    void SetSkipUpdateDelayCheck(bool value) override { skipUpdateDelayCheck = value; }
    bool SkipApplicationVersionUpdate() const override { return skipApplicationVersionUpdate; }
    void SetSkipApplicationVersionUpdate(bool value) override { skipApplicationVersionUpdate = value; }
    bool SkipLargeUpdateWarning() const override { return skipLargeUpdateWarning; }
    void SetSkipLargeUpdateWarning(bool value) override { skipLargeUpdateWarning = value; }
    std::int64_t DownloadSize() const override { return downloadSize; }
    const Callback<void()>& OnNewAppVersion() const override { return onNewAppVersion; }
    void SetOnNewAppVersion(Callback<void()> action) override { onNewAppVersion = std::move(action); }
    const Callback<void()>& OnNeedRestart() const override { return onNeedRestart; }
    void SetOnNeedRestart(Callback<void()> action) override { onNeedRestart = std::move(action); }
    /// The updater keeps the installed content version and only completes its packs; such a run neither renews
    /// the check time nor asks for a restart.
    bool SkipResourcesVersionUpdate() const { return skipResourcesVersionUpdate; }
    void SetSkipResourcesVersionUpdate(bool value) { skipResourcesVersionUpdate = value; }
    const std::optional<GroupNames>& ForcedResourcesDownloadList() const { return forcedResourcesDownloadList; }
    void SetForcedResourcesDownloadList(std::optional<GroupNames> list) { forcedResourcesDownloadList = list; }

    /// One update run; its outcome shows only through OnNeedRestart, the updater's states and the dialogs. Another
    /// run asked for while one goes on is skipped.
    Routine<> TryCheckAndDownloadUpdates() override;
    Completion<> TryCheckAndDownloadUpdatesAsync();
    /// Whether an update run is going on in this process.
    static bool IsRunInProgress();

    /// Starts the background check; `onComplete` runs on the main thread, true when a newer version was found.
    void CheckAppUpdateAsync(Callback<void(bool)> onComplete);
    /// Aborts the background check and waits for its thread; at quit. Its answer, if any, is dropped.
    static void StopAppVersionCheck();

    static std::string RawLastServerVersion();
    static bool IsAppUpdateAvailable();
    /// The stored text begins with "!"; it does not look at the version.
    static bool IsAppUpdateForced();
    struct ServerVersion
    {
        std::string version;
        bool forced = false;
    };
    /// None for an absent or empty text.
    static std::optional<ServerVersion> TryParseServerVersionString(std::string_view text);
    static const std::string& AppVersion();

    /// The running updater; none outside a run.
    ResourcesUpdater* Updater() const { return updater.get(); }

protected:
    virtual const ILogger& Logger() const = 0;
    virtual float UpdateInitMaxTime() const { return 5; }
    virtual std::int64_t ReservedSpaceSize() const { return 8 * 1024 * 1024; }
    virtual std::int64_t FreeSpace() const;
    virtual std::shared_ptr<IUrlProvider> UpdatesUrlProvider() = 0;

    virtual void ResourcesUpdaterInitCompleteListener(IResourcesUpdater& updater);
    virtual void ResourcesUpdaterStateChangeListener(IResourcesUpdater& updater, UpdateState state);
    virtual Routine<> ShowBigDataWarningDialog(std::int64_t size) = 0;
    virtual Completion<> ShowBigDataWarningDialogAsync(std::int64_t size) = 0;
    /// Routines whose value is the answer: none or 1 asks for another attempt.
    virtual Routine<std::optional<int>> ShowErrorDialog(bool canCancel) = 0;
    virtual Completion<int> ShowErrorDialogAsync(bool canCancel) = 0;
    virtual Routine<std::optional<int>> ShowNoSpaceErrorDialog(bool canCancel) = 0;
    virtual Completion<int> ShowNoSpaceErrorDialogAsync(bool canCancel) = 0;

    INativePlugin* NativePlugin() const { return nativePlugin; }
    IUpdateTimeChecker* UpdateTimeChecker() const { return updateTimeChecker; }
    IAppUpdateSkipTimeChecker* AppUpdateSkipTimeChecker() const { return appUpdateSkipTimeChecker; }

private:
    enum class Decision
    {
        Continue,
        Done,
        FailureDialog,
        LargeWarning,
    };

    Routine<> Run();
    Routine<> Act(UpdateState current);
    Decision Decide(UpdateState current);
    bool FailureDialogCanCancel() const { return installedResourcesAreFull; }
    bool IsNetworkReachable();
    int NetworkStatus();

    INativePlugin* nativePlugin;
    IUpdateTimeChecker* updateTimeChecker;
    IAppUpdateSkipTimeChecker* appUpdateSkipTimeChecker;
    bool downloadBaseResourcesOnly = false;
    bool skipUpdateDelayCheck = false;
    bool skipResourcesVersionUpdate = false;
    bool skipApplicationVersionUpdate = false;
    bool skipLargeUpdateWarning = false;
    std::optional<GroupNames> forcedResourcesDownloadList;
    std::int64_t downloadSize = 0;
    Callback<void()> onNewAppVersion;
    Callback<void()> onNeedRestart;
    std::shared_ptr<ResourcesUpdater> updater;
    /// The installed content's fullness as Init found it, before a fetched catalogue describes another version.
    bool installedResourcesAreFull = false;
    bool installedBaseResourcesAreFull = false;
};

} // namespace OrvelEngine::UpdateSystem

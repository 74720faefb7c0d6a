#pragma once

#include "engine/core/events.h"
#include "engine/core/logger.h"
#include "engine/updater/download/download_result.h"
#include "engine/updater/resources_pack.h"
#include "platform/routines/completion.h"
#include "platform/routines/routine.h"
#include "platform/text/maps.h"
#include "platform/time/clock.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace OrvelEngine::Services
{
class INetworkReachabilityService;
}

namespace OrvelEngine::UpdateSystem
{

class IDownloader;
class IUrlProvider;
class SafeDownloader;

enum class UpdateState : std::int32_t
{
    None = 0,
    UpdatesCheck = 1,
    NothingToUpdate = 2,
    UpdatesAvailable = 3,
    UpdatesCheckFailed = 4,
    DownloadUpdates = 5,
    DownloadUpdatesSuccessfull = 6,
    DownloadUpdatesFailed = 7,
    InstallUpdates = 8,
    InstallUpdatesSuccessfull = 9,
    InstallUpdatesFailed = 10,
};

/// Resource group names, as a forced download list names them.
using GroupNames = std::set<std::string, IgnoreCaseLess>;

/// One content update run: asks the content server which content version goes with this application, stages that
/// version's catalogue and missing files, and installs them. It decides nothing about when or whether; its owner
/// calls Init, Check, Download and Install in turn and reacts to its State.
class IResourcesUpdater : public virtual Object
{
public:
    virtual Routine<> Init(std::shared_ptr<IUrlProvider> provider, bool baseResourcesOnly,
                           std::optional<GroupNames> forcedResourcesDownloadList, bool skipVersionUpdate) = 0;
    virtual Completion<> InitAsync(std::shared_ptr<IUrlProvider> provider, bool baseResourcesOnly,
                                   std::optional<GroupNames> forcedResourcesDownloadList, bool skipVersionUpdate) = 0;
    virtual int ParallelConnectionsCount() const = 0;
    virtual void SetParallelConnectionsCount(int count) = 0;
    virtual bool ResourcesAreFull() = 0;
    virtual bool BaseResourcesAreFull() = 0;
    virtual bool ForcedResourcesAreFull() = 0;
    virtual std::int64_t MissingPacksSize() const = 0;
    virtual IOrvelEvent<IResourcesUpdater&>& OnInitComplete() = 0;
    virtual IOrvelEvent<IResourcesUpdater&, UpdateState>& OnUpdateStateChange() = 0;
    virtual UpdateState State() const = 0;
    /// A listener that needs a frame to show a state calls this from its handler, each time.
    virtual void SetWaitOneFrameAfterStateChangeFlag() = 0;
    /// -1 outside the download phase, the share of bytes received during it, 1 once it succeeded.
    virtual float Progress() const = 0;
    /// `maxCheckTime`: the longest wait for the version file, in seconds.
    virtual Routine<> Check(float maxCheckTime) = 0;
    virtual Completion<> CheckAsync(float maxCheckTime) = 0;
    virtual Routine<> Download() = 0;
    virtual Completion<> DownloadAsync() = 0;
    virtual Routine<> Install() = 0;
    virtual Completion<> InstallAsync() = 0;
    virtual void PrintStatistics(bool showOnlyMissedOrPartialResources, bool dontShowEmptyProperties) = 0;
};

/// The content update run. Every long operation is a routine that waits frames, and a task twin with the same
/// steps. Main thread only; the downloads run on the HTTP client's threads and report back here.
class ResourcesUpdater final : public IResourcesUpdater
{
public:
    static constexpr std::string_view Platform = "google";
    static constexpr int VersionTextLimit = 64 * 1024;
    /// Bounds on a downloaded catalogue, checked before it takes memory, and on what it may announce. The game's
    /// whole content is a catalogue of about 40 KiB listing some 150 packs, the largest under 5 MiB.
    static constexpr int CatalogueLimit = 1024 * 1024;
    static constexpr std::size_t MaxCatalogueRecords = 4096;
    static constexpr std::int64_t MaxPackBytes = 64 * 1024 * 1024;
    /// The room that the downloads of packs leave on the disk, for the saves and the log: the most a catalogue may
    /// announce is far more than a device holds. Less than the room below which the update run tells of a lack of
    /// space, so that a download stopped here is told as one.
    static constexpr std::int64_t DiskReserve = 4 * 1024 * 1024;

    ResourcesUpdater();
    ~ResourcesUpdater() override;

    Routine<> Init(std::shared_ptr<IUrlProvider> provider, bool baseResourcesOnly,
                   std::optional<GroupNames> forcedResourcesDownloadList, bool skipVersionUpdate) override;
    Completion<> InitAsync(std::shared_ptr<IUrlProvider> provider, bool baseResourcesOnly,
                           std::optional<GroupNames> forcedResourcesDownloadList, bool skipVersionUpdate) override;
    int ParallelConnectionsCount() const override { return parallelConnectionsCount; }
    void SetParallelConnectionsCount(int count) override { parallelConnectionsCount = count; }
    bool ResourcesAreFull() override;
    bool BaseResourcesAreFull() override;
    /// True only when every pack that the list names is up to date.
    bool ForcedResourcesAreFull() override;
    std::int64_t MissingPacksSize() const override { return missingPacksSize; }
    IOrvelEvent<IResourcesUpdater&>& OnInitComplete() override { return onInitComplete; }
    IOrvelEvent<IResourcesUpdater&, UpdateState>& OnUpdateStateChange() override { return onUpdateStateChange; }
    UpdateState State() const override { return state; }
    void SetWaitOneFrameAfterStateChangeFlag() override { waitOneFrameAfterStateChange = true; }
    float Progress() const override;
    Routine<> Check(float maxCheckTime) override;
    Completion<> CheckAsync(float maxCheckTime) override;
    Routine<> Download() override;
    Completion<> DownloadAsync() override;
    /// Acts after a successful download, and again after a failed installation.
    Routine<> Install() override;
    Completion<> InstallAsync() override;
    void PrintStatistics(bool showOnlyMissedOrPartialResources, bool dontShowEmptyProperties) override;

    const std::string& ServerResourcesVersion() const { return serverResourcesVersion; }
    static std::string LocalResourcesVersion();
    /// The staged version file's text, read once when it first exists; empty without one.
    const std::string& PendingResourcesVersion();
    const std::shared_ptr<const ResourceSystem::ResourceFilesInfo>& PendingResourceFilesInfo() const
    {
        return pendingResourceFilesInfo;
    }
    std::int64_t CurrentlyReceivingPacksSize() const { return currentlyReceivingPacksSize; }
    std::int64_t DownloadedPacksSize() const { return downloadedPacksSize; }
    const IResourcesPacksStatesHolder* PacksStatesHolder() const { return resourcesPacksStatesHolder.get(); }

    bool DownloadBaseResourcesOnly() const { return downloadBaseResourcesOnly; }
    void SetDownloadBaseResourcesOnly(bool value) { downloadBaseResourcesOnly = value; }
    const std::optional<GroupNames>& ForcedResourcesDownloadList() const { return forcedResourcesDownloadList; }
    void SetForcedResourcesDownloadList(std::optional<GroupNames> value) { forcedResourcesDownloadList = value; }
    bool SkipResourcesVersionUpdate() const { return skipResourcesVersionUpdate; }
    void SetSkipResourcesVersionUpdate(bool value) { skipResourcesVersionUpdate = value; }
    float ParallelConnectionsCountIncreaseTime() const { return parallelConnectionsCountIncreaseTime; }
    void SetParallelConnectionsCountIncreaseTime(float seconds) { parallelConnectionsCountIncreaseTime = seconds; }

    static std::string ServerVersionFile();
    static const std::string& UpdatePathName();
    static const std::string& PendingResourcesInfoPath();
    static const std::string& PendingVersionFilePath();
    static const std::string& ServerUpdatePath();
    static const std::string& ServerResourcesMainPath();
    /// Forgets the paths, for a test that moves the data folder.
    static void ResetPaths();

    /// Moves each source to its destination as one transaction: what a destination held waits in a ".bak" beside it
    /// until all are in place, and comes back when a step fails. False after a rollback.
    static bool SafeInstall(const std::vector<std::pair<std::string, std::string>>& pathsToMove);

private:
    /// The shared state of one download phase: the loop and the completions both read and change it.
    struct DownloadPhase
    {
        std::deque<std::pair<const FileInfo*, std::string>> filesInfosToDownload;
        bool downloadFail = false;
        int successfullDownloads = 0;
        int maxConnectionsCount = 1;
        Stopwatch timeWithoutFail;
    };

    /// The task twin of a routine: runs it on the host of unowned routines and completes when it ends.
    static Completion<> AsTask(Routine<> routine);

    Routine<> RunCheck(float maxCheckTime);
    /// The server version that the check goes on with, in `serverResourcesVersion`; or the state it ends in.
    struct VersionChoice
    {
        std::optional<UpdateState> outcome;
        /// The installed version stands in for the server's.
        bool forcedLocalVersion = false;
    };
    Routine<VersionChoice> ChooseServerVersion(std::shared_ptr<SafeDownloader> versionRequest, bool reachable,
                                               float maxCheckTime);
    /// Compares the installed version with the server's, stages the server's catalogue when it is newer, and gives
    /// the state that the check ends in.
    Routine<UpdateState> CheckAgainstServerVersion(bool forcedLocalVersion);
    /// Downloads the server version's catalogue, and stages it with its version for the download and the install.
    Routine<bool> StageServerCatalogue();
    /// Writes a downloaded catalogue, plain or zipped, as the pending one.
    bool StagePendingCatalogue(const DownloadData& body);
    Routine<> RunDownload();
    /// The files of the packs that this run fetches, into the phase's queue.
    void QueuePacksToDownload();
    void SumReceivingBytes();
    /// Runs the queue, with more connections as downloads succeed, until it is done or a download fails.
    Routine<> DownloadQueuedPacks();
    void StartNextDownload(DownloadPhase& now);
    /// Aborts what a failure left running, waits for every download to end, and says whether the phase failed.
    Routine<bool> StopDownloaders();
    Routine<> RunInstall();
    Routine<> ChangeState(UpdateState newState);
    Routine<> WaitFrameIfAsked();
    /// Asks the server for its version file; the answer is awaited by `AwaitVersion`.
    std::shared_ptr<SafeDownloader> RequestVersion();
    Routine<std::optional<std::string>> AwaitVersion(std::shared_ptr<SafeDownloader> downloader, float maxCheckTime,
                                                     bool& failed, bool& missing);
    /// False, with the pending files deleted, when the staged catalogue cannot be read or names unsafe files.
    bool CalcMissingSize();
    bool DeletePendingFiles();
    void RebuildPacks(std::shared_ptr<const ResourceSystem::ResourceFilesInfo> catalogue);
    bool AllPacksUpToDate(bool baseOnly);
    Services::INetworkReachabilityService* NetworkReachability();
    std::string NetworkStatusText();
    void OnFileDownloaded(IDownloader& downloader);

    std::unique_ptr<IResourcesPacksStatesHolder> resourcesPacksStatesHolder;
    std::optional<bool> resourcesAreFull;
    std::optional<bool> baseResourcesAreFull;
    std::optional<bool> forcedResourcesAreFull;
    Services::INetworkReachabilityService* networkReachabilityService = nullptr;
    int parallelConnectionsCount = 1;
    float parallelConnectionsCountIncreaseTime = 5;
    std::shared_ptr<const ResourceSystem::ResourceFilesInfo> pendingResourceFilesInfo;
    std::optional<std::string> pendingResourcesVersion;
    std::shared_ptr<IUrlProvider> urlProvider;
    bool downloadBaseResourcesOnly = false;
    std::optional<GroupNames> forcedResourcesDownloadList;
    bool skipResourcesVersionUpdate = false;
    bool initDone = false;
    std::string serverResourcesVersion;
    OrvelEvent<IResourcesUpdater&> onInitComplete;
    OrvelEvent<IResourcesUpdater&, UpdateState> onUpdateStateChange;
    std::int64_t missingPacksSize = 0;
    std::int64_t currentlyReceivingPacksSize = 0;
    std::int64_t downloadedPacksSize = 0;
    UpdateState state = UpdateState::None;
    bool waitOneFrameAfterStateChange = false;
    bool firstDownload = true;
    std::deque<std::shared_ptr<SafeDownloader>> freeDownloaders;
    std::vector<std::shared_ptr<SafeDownloader>> busyDownloaders;
    std::unique_ptr<DownloadPhase> phase;
};

/// Why a downloaded catalogue must not be installed: no record at all, a record whose name is not a safe relative
/// path, whose MD5 is not 32 hexadecimal digits or whose size is negative, or one that reading dropped. None when it
/// is sound.
std::optional<std::string> DownloadedCatalogueFault(const ResourceSystem::ResourceFilesInfo& catalogue);

} // namespace OrvelEngine::UpdateSystem

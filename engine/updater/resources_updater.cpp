/*
 * Finds out whether the installed content needs an update and prepares what the download will
 * need. Init takes the run's settings and builds the pack states from the installed catalogue;
 * RunCheck then picks a target version, compares it with the installed one and, when the server's
 * is newer, stages that version's catalogue in the Updates folder. CalcMissingSize reads the
 * staged catalogue back, rebuilds the pack states from it and adds up the bytes to fetch. Init
 * must come before a check, and the outcome reaches the owner through the state and its event. The
 * staged pair of files, catalogue and version, outlives the process, so a later check can reuse
 * it.
 */
#include "engine/updater/resources_updater.h"

#include "engine/core/app_info.h"
#include "engine/core/app_paths.h"
#include "engine/core/container.h"
#include "engine/core/net/answer_for_log.h"
#include "engine/core/net/reachability.h"
#include "engine/core/paths.h"
#include "engine/core/routine_starter.h"
#include "engine/online/network_reachability_service.h"
#include "engine/resources/bundles/asset_bundles_manager.h"
#include "engine/resources/catalogue/installed_content.h"
#include "engine/resources/zip/zip_reader.h"
#include "engine/updater/download/safe_downloader.h"
#include "platform/objects/waits.h"
#include "platform/os/files.h"
#include "platform/text/enum_names.h"
#include "platform/text/strings.h"

#include <algorithm>

namespace OrvelEngine::UpdateSystem
{

using ResourceSystem::AssetBundlesManager;
using ResourceSystem::ResourceCategory;
using ResourceSystem::ResourceFilesInfo;
using PackState = IResourcesPack::PackState;

namespace
{

const ConsoleLogger Logger("ResourcesUpdater");
constexpr std::string_view InitFirst = "You should call Init() first!";
// An MD5 is 16 bytes, written as two hexadecimal digits each.
constexpr std::size_t Md5Length = 32;

// The first three are local paths, the pending files lying inside the update folder; the last two
// are server paths relative to whatever the URL provider puts before them.
struct Paths
{
    std::string update;
    std::string pendingInfo;
    std::string pendingVersion;
    std::string serverUpdate;
    std::string serverResources;
};

// Gives a mutable reference so that GetPaths can fill the cache and ResetPaths can empty it. As a
// function's static it is created at the first call, whatever the order in which other globals are
// initialised.
std::optional<Paths>& CachedPaths()
{
    static std::optional<Paths> paths;
    return paths;
}

// Builds the paths at the first request rather than at start-up, since they depend on the
// application's identifier and data folder. The strings live inside the cached optional, so a
// reference obtained here, or from the public path getters, dies at ResetPaths.
const Paths& GetPaths()
{
    std::optional<Paths>& paths = CachedPaths();
    if (!paths)
    {
        // Filled aside and moved in whole, so the cache never holds a half-made set.
        Paths made;
        made.update = Utils::PathCombine(AppPaths::PersistentData(), "Updates");
        made.pendingInfo = Utils::PathCombine(made.update, ResourceFilesInfo::FileName);
        made.pendingVersion = Utils::PathCombine(made.update, AssetBundlesManager::VersionFileName);
        made.serverUpdate = Utils::UriCombine(AppInfo::Identifier(), "prod", ResourcesUpdater::Platform);
        made.serverResources = Utils::UriCombine(made.serverUpdate, "res");
        paths = std::move(made);
    }
    return *paths;
}

std::string JoinMessages(const IDownloadResult& result)
{
    return Strings::Join(result.ErrorMessages(), "\n");
}

// Tells a plain catalogue from a zipped one by its shape alone, without parsing: a leading '{' and
// a '}' among the last three bytes, which leaves room for a line break at the end. "{}\r\n"
// passes, since its last three bytes are '}', CR and LF; a zip archive starts with 'P' and fails.
bool IsJsonText(const DownloadData& body)
{
    // The length test comes first: it keeps front() and end() - 3 within the buffer.
    if (body.size() < 4 || body.front() != '{')
    {
        return false;
    }
    return std::find(body.end() - 3, body.end(), '}') != body.end();
}

/// A name that a log line can show, and a file can bear: no byte of it breaks a line or drives a terminal.
bool IsPrintable(std::string_view name)
{
    return std::ranges::none_of(name, [](unsigned char byte) { return byte < 0x20 || byte == 0x7f; });
}

// Takes digits of either case. The lambda's unsigned char matters: std::isxdigit is undefined for
// the negative values that a plain char can hold.
bool IsMd5(std::string_view text)
{
    return text.size() == Md5Length &&
           std::ranges::all_of(text, [](unsigned char digit) { return std::isxdigit(digit) != 0; });
}

// Sets what the version and catalogue requests have in common; they differ in the response timeout
// and in whether the policy applies.
std::shared_ptr<SafeDownloader> MakeDownloader(int maxRetryCount, int responseTimeout,
                                               std::shared_ptr<IUrlProvider> provider, bool usePolicy)
{
    return std::make_shared<SafeDownloader>(maxRetryCount, false, true, 10000, responseTimeout, 10000,
                                            std::move(provider), usePolicy);
}

} // namespace

// The lambda captures nothing and takes the routine and the completion as parameters, because a
// coroutine keeps its parameters in its own frame, while captures would die with the temporary
// lambda at the end of the statement.
Completion<> ResourcesUpdater::AsTask(Routine<> routine)
{
    Completion<> done;
    RoutineStarter::StartRoutine([](Routine<> body, Completion<> finished) -> Routine<> {
        co_await body;
        finished.Complete();
    }(std::move(routine), done));
    return done;
}

// Stops at the first fault found and returns its text for the log. Tests on the whole catalogue
// come before the loop, so an oversized list is refused without walking its records.
std::optional<std::string> DownloadedCatalogueFault(const ResourceFilesInfo& catalogue)
{
    if (catalogue.RejectedRecordsCount() > 0)
    {
        return Format("{0} records are unsafe", catalogue.RejectedRecordsCount());
    }
    // An error that a server answers with success reads as a catalogue without files, which would replace the content
    // with none, and for good: a run over it finds nothing missing.
    if (catalogue.FilesInfo().empty())
    {
        return "it lists no files";
    }
    if (catalogue.FilesInfo().size() > ResourcesUpdater::MaxCatalogueRecords)
    {
        return Format("it lists {0} packs, more than {1}", catalogue.FilesInfo().size(),
                      ResourcesUpdater::MaxCatalogueRecords);
    }
    StringSet storedNames;
    for (const ResourceFilesInfo::Info& entry : catalogue.FilesInfo())
    {
        // The name comes from the server, so the messages below show only this form of it, never
        // the raw text.
        const std::string shown = Net::AnswerForLog(entry.Name);
        if (entry.Name.empty() || !Files::IsSafeRelativePath(entry.Name) || !IsPrintable(entry.Name))
        {
            return "the name '" + shown + "' is not a safe relative path";
        }
        if (!IsMd5(entry.Md5))
        {
            return "the MD5 of '" + shown + "' is not 32 hexadecimal digits";
        }
        // Both ends are allowed: 0 and 67108864 bytes pass, -1 and 67108865 do not.
        if (entry.Size < 0 || entry.Size > ResourcesUpdater::MaxPackBytes)
        {
            return Format("the size of '{0}' is {1} bytes, outside 0 to {2}", shown, entry.Size,
                          ResourcesUpdater::MaxPackBytes);
        }
        // Two records of one file would share its staging file: two downloads would write it at once, and the
        // installation of the second would delete what the first had just put in place.
        if (!storedNames.insert(entry.NameWithMd5()).second)
        {
            return "'" + shown + "' is listed twice";
        }
    }
    return std::nullopt;
}

ResourcesUpdater::ResourcesUpdater() = default;

// A busy downloader is aborted before it is disposed of, as its transfer may still be running; a
// free one has nothing to abort.
ResourcesUpdater::~ResourcesUpdater()
{
    for (const auto& downloader : busyDownloaders)
    {
        downloader->Abort();
        downloader->Dispose();
    }
    for (const auto& downloader : freeDownloaders)
    {
        downloader->Dispose();
    }
}

// The name carries the application's version, so application 1.2.3 asks for "1.2.3.version" and
// the server can give each release its own content version.
std::string ResourcesUpdater::ServerVersionFile()
{
    return AppInfo::Version() + ".version";
}

const std::string& ResourcesUpdater::UpdatePathName()
{
    return GetPaths().update;
}

const std::string& ResourcesUpdater::PendingResourcesInfoPath()
{
    return GetPaths().pendingInfo;
}

const std::string& ResourcesUpdater::PendingVersionFilePath()
{
    return GetPaths().pendingVersion;
}

const std::string& ResourcesUpdater::ServerUpdatePath()
{
    return GetPaths().serverUpdate;
}

const std::string& ResourcesUpdater::ServerResourcesMainPath()
{
    return GetPaths().serverResources;
}

// The next getter call builds the paths anew. References taken earlier must not be used after
// this.
void ResourcesUpdater::ResetPaths()
{
    CachedPaths().reset();
}

std::string ResourcesUpdater::LocalResourcesVersion()
{
    return AssetBundlesManager::ResourcesVersion();
}

// A missing file is not remembered, so a later call looks for it again; a file that exists but
// can't be read is remembered as empty text. DeletePendingFiles and StageServerCatalogue drop the
// cached text when they change the file, and a reference returned earlier must not be used past
// that point.
const std::string& ResourcesUpdater::PendingResourcesVersion()
{
    if (!pendingResourcesVersion && Files::IsFile(PendingVersionFilePath()))
    {
        pendingResourcesVersion = std::string(Strings::Trim(Files::ReadText(PendingVersionFilePath()).ValueOr("")));
    }
    // An empty string with static lifetime, so that a reference can be returned when nothing is
    // staged.
    static const std::string none;
    return pendingResourcesVersion ? *pendingResourcesVersion : none;
}

// May return null: a service that is not registered yet is looked up again at each call, and the
// callers then ask the device directly.
Services::INetworkReachabilityService* ResourcesUpdater::NetworkReachability()
{
    if (!networkReachabilityService)
    {
        networkReachabilityService = Container::TryGet<Services::INetworkReachabilityService>();
    }
    return networkReachabilityService;
}

std::string ResourcesUpdater::NetworkStatusText()
{
    const auto* reachability = NetworkReachability();
    return std::string(EnumName(reachability ? reachability->NetworkStatus() : Device::Reachability()));
}

// Initialisation -----------------------------------------------------------------------------------------------------

Routine<> ResourcesUpdater::Init(std::shared_ptr<IUrlProvider> provider, bool baseResourcesOnly,
                                 std::optional<GroupNames> forcedList, bool skipVersionUpdate)
{
    // A run can be started again on the same object. Listeners hear of the return to None only if
    // the state was something else.
    if (state != UpdateState::None)
    {
        state = UpdateState::None;
        onUpdateStateChange.Invoke(*this, state);
    }
    urlProvider = std::move(provider);
    // A forced list takes precedence: it cancels the base-only limit here and, on the next line,
    // keeps the check on the installed version. With baseResourcesOnly true and a list of
    // {"Maps"}, the limit ends up false and the skip flag true. An empty list counts as a list
    // too, and then no pack matches it.
    downloadBaseResourcesOnly = baseResourcesOnly && !forcedList;
    skipResourcesVersionUpdate = forcedList.has_value() || skipVersionUpdate;
    forcedResourcesDownloadList = std::move(forcedList);
    RebuildPacks(AssetBundlesManager::ResFilesInfo());
    // Set before the event, so that a handler which starts a check or prints statistics gets past
    // the guard on this flag.
    initDone = true;
    onInitComplete.Invoke(*this);
    co_await WaitFrameIfAsked();
}

Completion<> ResourcesUpdater::InitAsync(std::shared_ptr<IUrlProvider> provider, bool baseResourcesOnly,
                                         std::optional<GroupNames> forcedList, bool skipVersionUpdate)
{
    return AsTask(Init(std::move(provider), baseResourcesOnly, std::move(forcedList), skipVersionUpdate));
}

// Replaces the pack states as a whole. The cached fullness answers describe the old packs, so they
// must go at the same time. Without a catalogue there is no holder, and everything that walks the
// packs has to test for that.
void ResourcesUpdater::RebuildPacks(std::shared_ptr<const ResourceFilesInfo> catalogue)
{
    resourcesAreFull.reset();
    baseResourcesAreFull.reset();
    if (!catalogue)
    {
        resourcesPacksStatesHolder.reset();
        return;
    }
    resourcesPacksStatesHolder = std::make_unique<ResourcesPacksStatesHolder>(std::move(catalogue), UpdatePathName());
}

// One request buys one frame: the flag is cleared once the frame has passed, so the next state
// change does not wait unless a listener asks again.
Routine<> ResourcesUpdater::WaitFrameIfAsked()
{
    if (waitOneFrameAfterStateChange)
    {
        co_await NextFrame();
        waitOneFrameAfterStateChange = false;
    }
}

// The state is stored before the event, so a handler that reads State() sees the new value. The
// wait comes after the event because it is the handlers who ask for it. Setting the current state
// again raises no event.
Routine<> ResourcesUpdater::ChangeState(UpdateState newState)
{
    if (newState != state)
    {
        state = newState;
        onUpdateStateChange.Invoke(*this, newState);
    }
    co_await WaitFrameIfAsked();
}

// Fullness
// -------------------------------------------------------------------------------------------------------------

bool ResourcesUpdater::AllPacksUpToDate(bool baseOnly)
{
    // Without a catalogue nothing is known to be installed, so the answer is no; a catalogue that
    // has no packs of the requested kind gives yes.
    if (!resourcesPacksStatesHolder)
    {
        return false;
    }
    for (const auto& [category, packs] : resourcesPacksStatesHolder->ResourcesPacks())
    {
        // Skips packs of the other kind. With baseOnly true, a pack outside Base gives false !=
        // true and is passed over; with baseOnly false, the Base packs are.
        if ((category == ResourceCategory::Base) != baseOnly)
        {
            continue;
        }
        for (const auto& [name, pack] : packs)
        {
            if (pack->State() != PackState::UpToDate)
            {
                return false;
            }
        }
    }
    return true;
}

// The answer, yes or no, is kept after the first call, and RebuildPacks clears it. A pack that
// changes its state does not by itself refresh it.
bool ResourcesUpdater::BaseResourcesAreFull()
{
    if (!baseResourcesAreFull)
    {
        baseResourcesAreFull = AllPacksUpToDate(true);
    }
    return *baseResourcesAreFull;
}

bool ResourcesUpdater::ResourcesAreFull()
{
    if (!resourcesAreFull)
    {
        // Asks about the other packs only when the base ones are full, and shares the cached base
        // answer.
        resourcesAreFull = BaseResourcesAreFull() && AllPacksUpToDate(false);
    }
    return *resourcesAreFull;
}

// Walks the packs at every call instead of reusing an earlier answer, so it follows their current
// states. Without a list, or without a catalogue, the walk is skipped and the answer is true.
bool ResourcesUpdater::ForcedResourcesAreFull()
{
    bool full = true;
    if (forcedResourcesDownloadList && resourcesPacksStatesHolder)
    {
        for (const auto& [category, packs] : resourcesPacksStatesHolder->ResourcesPacks())
        {
            for (const auto& [name, pack] : packs)
            {
                // The list compares names without regard to case, so "maps" selects a pack named
                // "Maps".
                if (forcedResourcesDownloadList->contains(name) && pack->State() != PackState::UpToDate)
                {
                    full = false;
                }
            }
        }
    }
    forcedResourcesAreFull = full;
    return full;
}

// Version check
// --------------------------------------------------------------------------------------------------------

Routine<> ResourcesUpdater::Check(float maxCheckTime)
{
    return RunCheck(maxCheckTime);
}

Completion<> ResourcesUpdater::CheckAsync(float maxCheckTime)
{
    return AsTask(RunCheck(maxCheckTime));
}

// Tries the second file even if the first can't be deleted, and reports failure if either stays.
// The cached version is dropped in both cases, so the next reader goes back to the disk.
bool ResourcesUpdater::DeletePendingFiles()
{
    bool deleted = true;
    if (const Result<> removed = Files::Remove(PendingResourcesInfoPath()); !removed)
    {
        Logger.ErrorFormat("Can't delete pending ResourcesInfo file: {0}", removed.Error());
        deleted = false;
    }
    if (const Result<> removed = Files::Remove(PendingVersionFilePath()); !removed)
    {
        Logger.ErrorFormat("Can't delete pending version file: {0}", removed.Error());
        deleted = false;
    }
    pendingResourcesVersion.reset();
    return deleted;
}

// Works on the staged catalogue if there is one, and otherwise on the packs already built, which
// is how gaps in the installed version are counted. False means only that a staged catalogue was
// refused; without packs the result is true with a size of 0.
bool ResourcesUpdater::CalcMissingSize()
{
    pendingResourceFilesInfo.reset();
    if (Files::IsFile(PendingResourcesInfoPath()))
    {
        auto pending = AssetBundlesManager::LoadResourceFilesInfo(PendingResourcesInfoPath());
        // The check runs on the file as read back from disk, so a catalogue staged by an earlier
        // run goes through it just like a fresh one.
        std::optional<std::string> fault = pending ? DownloadedCatalogueFault(*pending) : "it can't be read";
        if (fault)
        {
            Logger.ErrorFormat("The downloaded ResourcesInfo file is refused: {0}!", *fault);
            DeletePendingFiles();
            return false;
        }
        pendingResourceFilesInfo = std::move(pending);
        RebuildPacks(pendingResourceFilesInfo);
    }

    downloadedPacksSize = 0;
    missingPacksSize = 0;
    if (!resourcesPacksStatesHolder)
    {
        return true;
    }
    for (const auto& [category, packs] : resourcesPacksStatesHolder->ResourcesPacks())
    {
        // The two filters narrow the sum to what this run wants. If a Base pack lacks 10 bytes and
        // another pack 20, the base-only limit gives 10, a forced list naming just the second
        // gives 20, and neither filter gives 30.
        if (downloadBaseResourcesOnly && category != ResourceCategory::Base)
        {
            continue;
        }
        for (const auto& [name, pack] : packs)
        {
            if (pack->State() != PackState::UpToDate &&
                (!forcedResourcesDownloadList || forcedResourcesDownloadList->contains(name)))
            {
                missingPacksSize += pack->MissingSize();
            }
        }
    }
    return true;
}

// Starts the request and returns at once; the caller must pass the downloader to AwaitVersion,
// which waits for it and disposes of it. The memory limit is set before the start so that it
// covers the whole answer.
std::shared_ptr<SafeDownloader> ResourcesUpdater::RequestVersion()
{
    const auto downloader = MakeDownloader(1, 3000, urlProvider, false);
    downloader->SetMemoryLimit(VersionTextLimit);
    downloader->AsyncDownloadToMemory(Utils::UriCombine(ServerUpdatePath(), ServerVersionFile()), -1, "", {}, {}, false,
                                      false);
    return downloader;
}

Routine<std::optional<std::string>> ResourcesUpdater::AwaitVersion(std::shared_ptr<SafeDownloader> downloader,
                                                                   float maxCheckTime, bool& failed, bool& missing)
{
    // A limit on the network's time, so it runs on the machine's clock: frames may come faster than real time.
    const double start = Clock::HardwareSeconds();
    // Looks once per frame, so the wait can run over the limit by up to one frame.
    while (!downloader->Done() && Clock::HardwareSeconds() - start < maxCheckTime)
    {
        co_await NextFrame();
    }
    std::optional<std::string> version;
    const auto result = downloader->Result();
    // Tests Done() again rather than the clock: an answer that came during the last frame still
    // counts. A request that ended without a result is treated as a timeout too.
    if (!downloader->Done() || !result)
    {
        downloader->Abort();
        Logger.WarningFormat("Update check failed due to timeout {0}s.", maxCheckTime);
        failed = true;
    }
    else if (const int status = result->LastStatusCode(); status == 404 || status == 403 || status == 0)
    {
        // These statuses are sorted out before the state is looked at, so the body of an error
        // page is never read as a version. The caller then carries on with the installed version
        // instead of failing.
        missing = true;
    }
    else if (result->State() == DownloaderState::Completed)
    {
        const std::string text = result->Text().value_or("");
        // Only the first line counts: "1.3.0\r\nnotes" gives "1.3.0". Text without a line break is
        // taken whole, since find_first_of then gives npos. A file that starts with a line break
        // gives an empty version and fails the check.
        version = std::string(Strings::Trim(text.substr(0, text.find_first_of("\r\n"))));
        if (version->empty())
        {
            Logger.Error("Update check failed! Version file is empty.");
            failed = true;
        }
    }
    else
    {
        const std::string messages = JoinMessages(*result);
        if (messages.empty())
        {
            Logger.Error("Update check failed! Can't get version file from server.");
        }
        else
        {
            Logger.ErrorFormat("Update check failed! Can't get version file from server.\n{0}", messages);
        }
        failed = true;
    }
    // Comes last, after everything needed has been copied out of the result.
    downloader->Dispose();
    co_return version;
}

// Each way out ends in a ChangeState, so listeners always learn how the check ended.
Routine<> ResourcesUpdater::RunCheck(float maxCheckTime)
{
    if (!initDone)
    {
        Logger.Error(InitFirst);
        co_await ChangeState(UpdateState::UpdatesCheckFailed);
        co_return;
    }
    // The version file is asked for before the frame that shows the check, so that the answer has come by its end.
    const Result<> created = Files::CreateFolder(UpdatePathName());
    const auto* reachability = NetworkReachability();
    const bool reachable = reachability ? reachability->IsNetworkReachable() : Utils::IsNetworkReachable();
    // Null when the folder could not be made, the version is not to be updated or there is no
    // network. In each of these cases the check ends or picks a version before anything would wait
    // on the request.
    const std::shared_ptr<SafeDownloader> versionRequest =
        created && !skipResourcesVersionUpdate && reachable ? RequestVersion() : nullptr;
    co_await ChangeState(UpdateState::UpdatesCheck);
    Logger.InfoFormat("Checking for updates.. Network: {0}", NetworkStatusText());

    if (!created)
    {
        Logger.ErrorFormat("Can't create update directory: {0}", created.Error());
        co_await ChangeState(UpdateState::UpdatesCheckFailed);
        co_return;
    }
    const VersionChoice choice = co_await ChooseServerVersion(versionRequest, reachable, maxCheckTime);
    if (choice.outcome)
    {
        co_await ChangeState(*choice.outcome);
        co_return;
    }
    co_await ChangeState(co_await CheckAgainstServerVersion(choice.forcedLocalVersion));
}

// Settles which version to aim for: the installed one if the update is skipped or the server has
// no version file, the server's if it answered. An outcome in the result ends the check, and
// serverResourcesVersion is then left as it was.
Routine<ResourcesUpdater::VersionChoice> ResourcesUpdater::ChooseServerVersion(
    std::shared_ptr<SafeDownloader> versionRequest, bool reachable, float maxCheckTime)
{
    if (skipResourcesVersionUpdate)
    {
        Logger.InfoFormat("{0} flag is set. Using local resources version for update check..",
                          "SkipResourcesVersionUpdate");
        serverResourcesVersion = LocalResourcesVersion();
        co_return VersionChoice{std::nullopt, true};
    }
    if (!reachable)
    {
        // Offline, a complete installation can go on as it is; an incomplete one can't be
        // completed, so the check fails.
        co_return VersionChoice{ResourcesAreFull() ? UpdateState::NothingToUpdate : UpdateState::UpdatesCheckFailed,
                                false};
    }
    bool failed = false;
    bool missing = false;
    const std::optional<std::string> version =
        co_await AwaitVersion(std::move(versionRequest), maxCheckTime, failed, missing);
    if (failed)
    {
        co_return VersionChoice{UpdateState::UpdatesCheckFailed, false};
    }
    if (!missing)
    {
        // The version is present here: AwaitVersion returns without one only after setting failed
        // or missing, and both have been dealt with.
        serverResourcesVersion = *version;
        co_return VersionChoice{std::nullopt, false};
    }
    if (ResourcesAreFull())
    {
        Logger.Info("There is no version file on server. Nothing to update.");
        co_return VersionChoice{UpdateState::NothingToUpdate, false};
    }
    Logger.Warning("There is no version file on server. Local resources version will be used for update.");
    // The installation has gaps, so its own version becomes the target and the missing packs can
    // still be fetched.
    serverResourcesVersion = LocalResourcesVersion();
    co_return VersionChoice{std::nullopt, true};
}

// The sign of cmp decides. Installed 1.2.0 against 1.3.0 on the server is negative and leads to
// staging; 1.4.0 against 1.3.0 is positive and keeps the installed version, as does an equal pair.
Routine<UpdateState> ResourcesUpdater::CheckAgainstServerVersion(bool forcedLocalVersion)
{
    const std::string localVersion = LocalResourcesVersion();
    // A comparison piece by piece answers at the first piece that differs, before it meets a stray piece after it. A
    // version that is not all numbers compares equal wherever its stray piece is: the next start would refuse it as
    // the version in use and drop the content installed for it. It is not compared at all, since the comparison's
    // error would show the server's text as it came.
    int cmp = 0;
    if (forcedLocalVersion || ResourceSystem::InstalledContent::IsVersion(serverResourcesVersion))
    {
        cmp = Utils::CompareVersions(localVersion, serverResourcesVersion);
    }
    else
    {
        Logger.ErrorFormat("The server resources version '{0}' is not a version and compares equal to the local one.",
                           Net::AnswerForLog(serverResourcesVersion));
    }
    if (cmp > 0)
    {
        Logger.Warning("Local resources version will be used for update because it's newer..");
        serverResourcesVersion = localVersion;
        forcedLocalVersion = true;
    }
    if (forcedLocalVersion)
    {
        Logger.InfoFormat("Local resources version: {0}", localVersion);
    }
    else
    {
        Logger.InfoFormat("Local resources version: {0}; Server resources version: {1}", localVersion,
                          Net::AnswerForLog(serverResourcesVersion));
    }

    // Staying on the installed version: whatever was staged for another version must not be installed over it.
    if (cmp >= 0 || skipResourcesVersionUpdate || forcedLocalVersion)
    {
        // If a pending file can't be deleted the check fails, because CalcMissingSize below would
        // take a leftover catalogue for the current one.
        if (!DeletePendingFiles())
        {
            co_return UpdateState::UpdatesCheckFailed;
        }
        if (cmp <= 0 && ResourcesAreFull())
        {
            Logger.Info("Nothing to update. Resources are full.");
            co_return UpdateState::NothingToUpdate;
        }
        // With no pending catalogue left, this counts what is missing from the packs already
        // built.
        co_return CalcMissingSize() ? UpdateState::UpdatesAvailable : UpdateState::UpdatesCheckFailed;
    }

    // A reference into the cached version, which staging resets, so it may be read only before
    // StageServerCatalogue runs.
    const std::string& pendingVersion = PendingResourcesVersion();
    // A catalogue staged earlier for this very version is used again: pending 1.3.0 with server
    // 1.3.0 needs no download, while server 1.3.1 does. The empty test keeps a missing version out
    // of the comparison.
    const bool staged = Files::IsFile(PendingResourcesInfoPath()) && !pendingVersion.empty() &&
                        Utils::CompareVersions(pendingVersion, serverResourcesVersion) == 0;
    const bool sound = (staged || co_await StageServerCatalogue()) && CalcMissingSize();
    co_return sound ? UpdateState::UpdatesAvailable : UpdateState::UpdatesCheckFailed;
}

// The catalogue is written first and the version file last, so the version marks a finished
// staging. If the process stops between the two, the next check finds a catalogue without a
// version and downloads it again.
Routine<bool> ResourcesUpdater::StageServerCatalogue()
{
    // The old pair goes first; otherwise a failure further on could leave an old version beside a
    // new catalogue.
    if (!DeletePendingFiles())
    {
        co_return false;
    }
    const auto downloader = MakeDownloader(1, 2000, urlProvider, true);
    downloader->SetMemoryLimit(CatalogueLimit);
    downloader->AsyncDownloadToMemory(
        Utils::UriCombine(ServerUpdatePath(), serverResourcesVersion, ResourceFilesInfo::FileName), -1, "", {}, {},
        false, false);
    const Stopwatch stopwatch = Stopwatch::StartNew();
    // There is no deadline here as there is for the version file: the wait lasts until the
    // downloader itself reports that it is done.
    while (!downloader->Done())
    {
        co_await NextFrame();
    }
    const auto result = downloader->Result();
    // Status 0 means that no HTTP answer came. None of the branches below then applies, and staged
    // stays false.
    const bool answered = result && result->LastStatusCode() != 0;
    bool staged = false;
    if (answered && result->LastStatusCode() == 404)
    {
        Logger.Error("Update failed! Can't find ResourcesInfo file on server!");
    }
    else if (answered && result->State() == DownloaderState::Completed && result->Data())
    {
        staged = StagePendingCatalogue(*result->Data());
    }
    else if (answered)
    {
        Logger.ErrorFormat("Update failed! Can't download ResourcesInfo file.\n{0}", JoinMessages(*result));
    }
    if (staged)
    {
        Logger.InfoFormat("ResourcesInfo file was downloaded in: {0:F2}s", stopwatch.ElapsedSeconds());
    }
    downloader->Dispose();
    if (!staged)
    {
        co_return false;
    }
    const Result<> written = Files::WriteAtomically(PendingVersionFilePath(), serverResourcesVersion);
    if (!written)
    {
        Logger.ErrorFormat("Can't write pending version File: {0}", written.Error());
    }
    // Makes the next PendingResourcesVersion call read the file just written.
    pendingResourcesVersion.reset();
    co_return static_cast<bool>(written);
}

bool ResourcesUpdater::StagePendingCatalogue(const DownloadData& body)
{
    if (IsJsonText(body))
    {
        // A view of the downloaded bytes, not a copy; it is valid as long as the body is.
        const std::string_view text(reinterpret_cast<const char*>(body.data()), body.size());
        const Result<> written = Files::WriteAtomically(PendingResourcesInfoPath(), text);
        if (!written)
        {
            Logger.ErrorFormat("Can't move pending ResourcesInfo file: {0}", written.Error());
        }
        return static_cast<bool>(written);
    }
    DovaDiz::ZipReader reader;
    // A body that is no archive and an archive without the catalogue both end up as an empty
    // entry, and share the failure branch below.
    const auto entry = reader.OpenBuffer(body.data(), body.size())
                           ? reader.LocateEntry(std::string(ResourceFilesInfo::FileName), true)
                           : std::nullopt;
    // Unpacked, the catalogue may be no larger than it may come plain.
    if (!entry || !reader.SaveEntryToFile(*entry, PendingResourcesInfoPath(), CatalogueLimit))
    {
        // The target is removed afterwards because unpacking may have written part of it, and
        // CalcMissingSize takes the file's mere presence for a staged catalogue.
        Logger.Error("Update failed! Can't unpack ResourcesInfo file from zip!");
        (void)Files::Remove(PendingResourcesInfoPath());
        return false;
    }
    return true;
}

// Statistics
// -----------------------------------------------------------------------------------------------------------

void ResourcesUpdater::PrintStatistics(bool showOnlyMissedOrPartialResources, bool dontShowEmptyProperties)
{
    if (!initDone)
    {
        Logger.Info(InitFirst);
        return;
    }
    std::string text = Format("{0}: ", "ResourcesUpdater");
    text += ResourcesAreFull() ? "Resources are full." : "Some resources are missed or not full:";
    // Appends to the text above through the captured reference, so it has to be called right after
    // the pack's heading has been added.
    const auto packLines = [&](const IResourcesPack& pack) {
        text += Format("\n\tState: {0}\n\tSize: {1}", EnumName(pack.State()), pack.FullSize());
        if (!dontShowEmptyProperties)
        {
            if (pack.MissingSize() != 0)
            {
                text += Format("\n\tDownload size: {0}", pack.MissingSize());
            }
            if (pack.ReceivedSize() != 0)
            {
                text += Format("\n\tDownloaded bytes: {0}", pack.ReceivedSize());
            }
        }
    };
    bool firstOther = true;
    if (resourcesPacksStatesHolder)
    {
        for (const auto& [category, packs] : resourcesPacksStatesHolder->ResourcesPacks())
        {
            for (const auto& [name, pack] : packs)
            {
                if (showOnlyMissedOrPartialResources && pack->State() == PackState::UpToDate)
                {
                    continue;
                }
                if (category == ResourceCategory::Base)
                {
                    text += "\n\n\tBase resources update pack:";
                }
                else
                {
                    // std::exchange gives the old value and stores false, so the extra blank line
                    // appears only before the first pack outside Base.
                    if (std::exchange(firstOther, false))
                    {
                        text += "\n";
                    }
                    text += "\n\tResources update pack: " + name;
                }
                packLines(*pack);
            }
        }
    }
    // The whole report goes out as one log entry, so other messages can't land between its lines.
    Logger.Info(text);
}

} // namespace OrvelEngine::UpdateSystem

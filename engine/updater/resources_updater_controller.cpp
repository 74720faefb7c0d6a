/*
 * Drives a content update from its first check to its end and, beside it, asks the server on a
 * background thread whether a newer application version exists. Run takes the process-wide flag,
 * prepares a fresh updater and loops: Act performs the step that fits the updater's state, then
 * Decide reads the state that step left and chooses between going on, showing a dialog and ending.
 * The version check reaches later runs through the settings store: its handler saves the offered
 * version, and IsAppUpdateAvailable reads it back, which makes Run pass over the update delay. The
 * check's thread and downloader belong to a process-wide object instead of a controller, so
 * StopAppVersionCheck has to run before the process ends.
 */
#include "engine/updater/resources_updater_controller.h"

#include "engine/core/app_info.h"
#include "engine/core/container.h"
#include "engine/core/device/native_plugin.h"
#include "engine/core/net/answer_for_log.h"
#include "engine/core/net/reachability.h"
#include "engine/core/paths.h"
#include "engine/core/routine_starter.h"
#include "engine/online/network_reachability_service.h"
#include "engine/updater/download/safe_downloader.h"
#include "platform/graphics/screen.h"
#include "platform/objects/waits.h"
#include "platform/os/settings.h"
#include "platform/os/threads.h"
#include "platform/text/strings.h"

#include <mutex>
#include <thread>

namespace OrvelEngine::UpdateSystem
{

namespace
{

constexpr std::string_view ForcedVersionFile = "forced_version.txt";
constexpr int MaxVersionParts = 4;
constexpr int MinVersionParts = 2;

/// One update run at a time in the process; a run asked for meanwhile is skipped.
bool runInProgress = false;

// Holds the flag for the length of a run. As a local of the Run coroutine it clears the flag at
// each co_return, so an early exit does not block later runs. Copying is deleted because a copy's
// destructor would clear the flag while the run still goes on.
struct RunGuard
{
    RunGuard() { runInProgress = true; }
    ~RunGuard() { runInProgress = false; }
    RunGuard(const RunGuard&) = delete;
    RunGuard& operator=(const RunGuard&) = delete;
};

/// The background thread of the application-version check and the download it waits on.
struct VersionCheckThread
{
    std::mutex mutex;
    std::thread thread;
    std::shared_ptr<SafeDownloader> downloader;
    // Atomic because the background thread clears it without taking the mutex, while
    // CheckAppUpdateAsync reads it on the caller's thread.
    std::atomic<bool> running = false;
};

// Created on first use and shared by all controllers. Destroying a std::thread that is still
// joinable ends the process through std::terminate, so the thread must have been joined before
// statics are destroyed.
VersionCheckThread& VersionCheck()
{
    static VersionCheckThread check;
    return check;
}

/// The version in its standard dotted form, or why it has none.
std::optional<std::string> DottedVersion(std::string_view text, std::string& error)
{
    const std::vector<std::string> parts = Strings::Split(Strings::Trim(text), '.');
    if (parts.size() < MinVersionParts || parts.size() > MaxVersionParts)
    {
        error = "a version has two to four numbers";
        return std::nullopt;
    }
    std::vector<std::string> numbers;
    for (const std::string& part : parts)
    {
        const std::optional<int> number = Strings::ParseInt(part);
        if (!number || *number < 0)
        {
            error = "'" + Net::AnswerForLog(part) + "' is not a number";
            return std::nullopt;
        }
        numbers.push_back(std::to_string(*number));
    }
    return Strings::Join(numbers, ".");
}

} // namespace

ResourcesUpdaterControllerAbstract::ResourcesUpdaterControllerAbstract(
    INativePlugin* nativePlugin, IUpdateTimeChecker* updateTimeChecker,
    IAppUpdateSkipTimeChecker* appUpdateSkipTimeChecker)
    : nativePlugin(nativePlugin), updateTimeChecker(updateTimeChecker),
      appUpdateSkipTimeChecker(appUpdateSkipTimeChecker)
{
}

ResourcesUpdaterControllerAbstract::~ResourcesUpdaterControllerAbstract() = default;

const std::string& ResourcesUpdaterControllerAbstract::AppVersion()
{
    // Read once and kept for the life of the process, which lets callers hold the returned
    // reference.
    static const std::string version = AppInfo::Version();
    return version;
}

std::int64_t ResourcesUpdaterControllerAbstract::FreeSpace() const
{
    // Without a plugin the free space counts as unlimited, so Run's comparison with the reserved
    // space never picks the no-space dialog on this value.
    return nativePlugin ? nativePlugin->FreeFileSystemSizeInBytes() : std::numeric_limits<std::int64_t>::max();
}

void ResourcesUpdaterControllerAbstract::ResourcesUpdaterInitCompleteListener(IResourcesUpdater&) {}

void ResourcesUpdaterControllerAbstract::ResourcesUpdaterStateChangeListener(IResourcesUpdater&, UpdateState) {}

bool ResourcesUpdaterControllerAbstract::IsNetworkReachable()
{
    const auto* reachability = Container::TryGet<Services::INetworkReachabilityService>();
    return reachability ? reachability->IsNetworkReachable() : Utils::IsNetworkReachable();
}

int ResourcesUpdaterControllerAbstract::NetworkStatus()
{
    const auto* reachability = Container::TryGet<Services::INetworkReachabilityService>();
    return static_cast<int>(reachability ? reachability->NetworkStatus() : Device::Reachability());
}

// The stored application version -------------------------------------------------------------------------------------

std::optional<ResourcesUpdaterControllerAbstract::ServerVersion> ResourcesUpdaterControllerAbstract::
    TryParseServerVersionString(std::string_view text)
{
    if (text.empty())
    {
        return std::nullopt;
    }
    // Just one leading "!" is taken off, and the rest is not checked: "!2.5.0" gives version
    // "2.5.0" with forced set, while "!" alone gives an empty version with forced set. Blanks are
    // not trimmed here; the download handler trims the server's text beforehand.
    const bool forced = text.front() == '!';
    return ServerVersion{std::string(forced ? text.substr(1) : text), forced};
}

std::string ResourcesUpdaterControllerAbstract::RawLastServerVersion()
{
    // With nothing stored, the current version stands in, so the comparison in
    // IsAppUpdateAvailable finds no newer version.
    return Settings::HasKey(NewAppVersionKey) ? Settings::GetString(NewAppVersionKey) : AppVersion();
}

bool ResourcesUpdaterControllerAbstract::IsAppUpdateAvailable()
{
    const auto parsed = TryParseServerVersionString(RawLastServerVersion());
    return parsed && Utils::CompareVersions(parsed->version, AppVersion()) > 0;
}

bool ResourcesUpdaterControllerAbstract::IsAppUpdateForced()
{
    const auto parsed = TryParseServerVersionString(RawLastServerVersion());
    return parsed && parsed->forced;
}

// A call made while a check is running returns at once, and its onComplete is not called.
// Otherwise the handler is built first and the thread started last. The handler captures values
// and the skip-time checker but not the controller, so it must not use members.
void ResourcesUpdaterControllerAbstract::CheckAppUpdateAsync(Callback<void(bool)> onComplete)
{
    VersionCheckThread& check = VersionCheck();
    if (check.running)
    {
        return;
    }
    // Taken before the download starts; the handler compares against this earlier answer as well
    // as the text stored by then.
    const bool needAppUpdate = IsAppUpdateAvailable();
    const std::string appVersion = AppVersion();
    // The answer may come after this controller has gone.
    const auto logger = std::make_shared<const ConsoleLogger>(typeid(*this));
    IAppUpdateSkipTimeChecker* skipChecker = appUpdateSkipTimeChecker;

    // The answer belongs to this run of the engine: a restart drops it with the skip-time checker that owns it.
    const IDownloader::CompleteAction handler(skipChecker, [needAppUpdate, appVersion, logger, skipChecker,
                                                            onComplete](IDownloader& downloader) {
        const auto result = downloader.Result();
        // The stored text is the fallback: if the download did not complete, the rest of the
        // handler judges the last known offer again. A completed download replaces it even with an
        // empty text, which then ends in the "null or empty" warning and leaves the store as it
        // was.
        std::string serverText = RawLastServerVersion();
        if (result && result->State() == DownloaderState::Completed)
        {
            serverText = std::string(Strings::Trim(result->Text().value_or("")));
        }
        // This block affects the log alone, as serverText is already settled. The status is tested
        // before reachability, so an answer of 404 is reported by its code even if the network has
        // dropped since.
        if (result && !result->ErrorMessages().empty())
        {
            const int status = result->LastStatusCode();
            const bool reachable =
                Container::TryGet<Services::INetworkReachabilityService>()
                    ? Container::TryGet<Services::INetworkReachabilityService>()->IsNetworkReachable()
                    : Utils::IsNetworkReachable();
            if (status == 200 || status == 403 || status == 404)
            {
                logger->WarningFormat("Can't get forced application version from server. Code: {0}", status);
            }
            else if (!reachable)
            {
                logger->Warning("Can't get forced application version from server. No Internet connection.");
            }
            else
            {
                logger->ErrorFormat("Can't get forced application version from server. Code: {0}\n{1}", status,
                                    Strings::Join(result->ErrorMessages(), "\n"));
            }
        }
        bool answer = false;
        const auto parsed = TryParseServerVersionString(serverText);
        if (!parsed)
        {
            logger->Warning("Forced application version is null or empty!");
        }
        else if (Utils::CompareVersions(parsed->version, appVersion) <= 0)
        {
            if (skipChecker)
            {
                skipChecker->ResetTime();
            }
            // A stored offer that this version has reached, or passed, is done with, "!" and all.
            if (needAppUpdate || RawLastServerVersion() != appVersion)
            {
                Settings::SetString(NewAppVersionKey, appVersion);
                Settings::Flush();
            }
        }
        else
        {
            // This has to come before the new text is stored, because IsAppUpdateAvailable reads
            // the store. The time is renewed just when the stored text did not already offer a
            // newer version: going from 2.5.0 to 2.6.0 renews it, but a later 2.7.0 replacing the
            // stored 2.6.0 does not.
            if (!IsAppUpdateAvailable() && skipChecker)
            {
                skipChecker->RenewTime();
            }
            std::string error;
            // The dotted forms serve the log message alone. A server text that fails here is
            // logged as an error but is still stored and reported as found, since CompareVersions
            // has already ranked it higher.
            const auto server = DottedVersion(parsed->version, error);
            const auto current = server ? DottedVersion(appVersion, error) : std::nullopt;
            if (server && current)
            {
                logger->InfoFormat("A new application version is available: '{0}', current version: '{1}'", *server,
                                   *current);
            }
            else
            {
                logger->ErrorFormat("Server version string: '{0}'!\tError: {1}", Net::AnswerForLog(serverText), error);
            }
            // The whole text is stored, with its "!", because IsAppUpdateForced looks for that
            // mark later.
            Settings::SetString(NewAppVersionKey, serverText);
            Settings::Flush();
            answer = true;
        }
        if (onComplete)
        {
            onComplete(answer);
        }
    });

    const std::string path = Utils::UriCombine(ResourcesUpdater::ServerUpdatePath(), ForcedVersionFile);
    auto downloader =
        std::make_shared<SafeDownloader>(2, false, true, 10000, 10000, 10000, UpdatesUrlProvider(), false);
    downloader->SetMemoryLimit(ResourcesUpdater::VersionTextLimit);
    const std::lock_guard lock(check.mutex);
    // A finished thread stays joinable until joined, and assigning over a joinable std::thread
    // calls std::terminate.
    if (check.thread.joinable())
    {
        check.thread.join();
    }
    check.downloader = downloader;
    // Set before the thread starts. Set afterwards, it could overwrite the false of a thread that
    // had already finished, and later checks would then be turned away.
    check.running = true;
    // The thread owns its own reference to the downloader, so it stays alive when
    // StopAppVersionCheck drops the shared one. The thread body must not lock the check's mutex,
    // because StopAppVersionCheck joins while holding it.
    check.thread = std::thread([downloader, path, handler] {
        ThisThread::SetName("New app version check");
        downloader->DownloadToMemory(path, -1, "", {}, handler, false, true);
        downloader->Dispose();
        VersionCheck().running = false;
    });
}

void ResourcesUpdaterControllerAbstract::StopAppVersionCheck()
{
    VersionCheckThread& check = VersionCheck();
    const std::lock_guard lock(check.mutex);
    if (check.downloader)
    {
        // Abort comes before the join so that the wait need not last as long as the download. A
        // second call finds no downloader and no joinable thread, and does nothing.
        check.downloader->Abort();
        check.downloader.reset();
    }
    if (check.thread.joinable())
    {
        check.thread.join();
    }
}

// The update run
// -------------------------------------------------------------------------------------------------------

bool ResourcesUpdaterControllerAbstract::IsRunInProgress()
{
    return runInProgress;
}

Routine<> ResourcesUpdaterControllerAbstract::TryCheckAndDownloadUpdates()
{
    return Run();
}

Completion<> ResourcesUpdaterControllerAbstract::TryCheckAndDownloadUpdatesAsync()
{
    Completion<> done;
    // The run and the completion are passed as parameters, not captured: parameters are kept in
    // the coroutine frame, whereas captures live in the temporary lambda, which is gone once this
    // statement ends. The completion also fires when the run was skipped, so it says nothing about
    // the outcome.
    RoutineStarter::StartRoutine([](Routine<> run, Completion<> finished) -> Routine<> {
        co_await run;
        finished.Complete();
    }(Run(), done));
    return done;
}

Routine<> ResourcesUpdaterControllerAbstract::Run()
{
    // No co_await stands between this test and the guard, so two runs started on one thread cannot
    // both pass. The flag is a plain bool, so runs must stay on one thread.
    if (runInProgress)
    {
        Logger().Warning("An update run is already going on; this one is skipped.");
        co_return;
    }
    const RunGuard guard;

    // A check is due unless the time checker says otherwise. The checker is not asked when a newer
    // application version is on offer, when the delay is to be skipped, or when there is none.
    bool needCheckUpdate = true;
    if (!IsAppUpdateAvailable() && !skipUpdateDelayCheck && updateTimeChecker)
    {
        needCheckUpdate = updateTimeChecker->IsTimeToUpdate();
    }
    if (!skipApplicationVersionUpdate && IsNetworkReachable())
    {
        // The answer often comes after the run, and this controller, have ended: the action goes with it.
        CheckAppUpdateAsync(Callback<void(bool)>([action = onNewAppVersion](bool found) {
            if (found && action)
            {
                action();
            }
        }));
    }

    // The listeners are added before Init so that they can hear its completion. Each normal way
    // out of the run resets the updater, which keeps Updater() null between runs.
    updater = std::make_shared<ResourcesUpdater>();
    updater->OnInitComplete().AddListener(this,
                                          &ResourcesUpdaterControllerAbstract::ResourcesUpdaterInitCompleteListener);
    updater->OnUpdateStateChange().AddListener(
        this, &ResourcesUpdaterControllerAbstract::ResourcesUpdaterStateChangeListener);
    co_await updater->Init(UpdatesUrlProvider(), downloadBaseResourcesOnly, forcedResourcesDownloadList,
                           skipResourcesVersionUpdate);
    updater->SetParallelConnectionsCount(4);
    installedBaseResourcesAreFull = updater->BaseResourcesAreFull();
    installedResourcesAreFull = updater->ResourcesAreFull();

    // A list that is set takes over the decision: full forced resources end the run here, without
    // renewing the check time, and the general fullness tests below are not consulted.
    if (forcedResourcesDownloadList)
    {
        if (updater->ForcedResourcesAreFull())
        {
            Logger().Info("Forced resources are full!");
            updater.reset();
            co_return;
        }
        Logger().Info("Forced resources are not full. Update will be forced!");
        // The member is set together with the local variable, so later runs of this controller
        // also pass over the time check until SetSkipUpdateDelayCheck(false) is called.
        skipUpdateDelayCheck = needCheckUpdate = true;
    }
    else if (!installedResourcesAreFull)
    {
        // When just base resources are wanted and they are full, missing other resources do not
        // force an update; the time check keeps the say.
        if (!downloadBaseResourcesOnly)
        {
            Logger().Info("Resources are not full. Update will be forced!");
            skipUpdateDelayCheck = needCheckUpdate = true;
        }
        else if (!installedBaseResourcesAreFull)
        {
            Logger().InfoFormat("{0} flag is set and main resources are not full. Update will be forced!",
                                "DownloadBaseResourcesOnly");
            skipUpdateDelayCheck = needCheckUpdate = true;
        }
    }
    if (!needCheckUpdate)
    {
        updater.reset();
        co_return;
    }

    bool done = false;
    while (!done)
    {
        co_await Act(updater->State());
        // The state is read again because Act has usually moved it. For example, if the check
        // leaves UpdatesAvailable and Decide continues, the next pass downloads;
        // DownloadUpdatesSuccessfull then leads to Install, and InstallUpdatesSuccessfull ends the
        // loop.
        switch (Decide(updater->State()))
        {
        case Decision::Done:
            done = true;
            break;
        case Decision::LargeWarning:
            // The dialog returns no answer, so it delays the download but cannot refuse it: with
            // the state still UpdatesAvailable, the next pass starts it.
            co_await ShowBigDataWarningDialog(updater->MissingPacksSize());
            break;
        case Decision::FailureDialog: {
            // Cancelling is offered if the installed resources are full. After a failed check that
            // is never so, because Decide has already ended the run in that case.
            const bool canCancel = FailureDialogCanCancel();
            // The dialog is chosen by the space free now, not by the cause of the failure. With
            // the default reserve of 8 MiB, 5 MiB free brings up the no-space dialog.
            const std::optional<int> answer = FreeSpace() < ReservedSpaceSize()
                                                  ? co_await ShowNoSpaceErrorDialog(canCancel)
                                                  : co_await ShowErrorDialog(canCancel);
            // On a retry the loop goes round with the failed state still in place, and Act repeats
            // the step that belongs to it.
            done = answer.has_value() && *answer != 1;
            break;
        }
        case Decision::Continue:
            break;
        }
    }

    // Read before the updater is released, as it is needed for the restart decision below.
    const UpdateState finalState = updater->State();
    updater.reset();
    if (skipResourcesVersionUpdate)
    {
        co_return;
    }
    if (updateTimeChecker)
    {
        // Renewed whichever way the loop ended, including a cancelled dialog or a failed check
        // over full content.
        updateTimeChecker->RenewLastUpdateTime();
    }
    if (finalState == UpdateState::InstallUpdatesSuccessfull && onNeedRestart)
    {
        // The guard is still held here, so a run started from inside this callback is skipped.
        onNeedRestart();
    }
}

Routine<> ResourcesUpdaterControllerAbstract::Act(UpdateState current)
{
    switch (current)
    {
    case UpdateState::None:
        co_await updater->Check(UpdateInitMaxTime());
        break;
    case UpdateState::UpdatesCheck:
    case UpdateState::DownloadUpdates:
    case UpdateState::InstallUpdates:
        // Work is already under way in these states; giving up the frame keeps the loop in Run
        // from spinning without a pause.
        co_await NextFrame();
        break;
    case UpdateState::UpdatesAvailable:
    case UpdateState::DownloadUpdatesFailed: {
        // The first size other than zero is kept, so a retry does not replace it with the smaller
        // remainder.
        if (current == UpdateState::UpdatesAvailable && downloadSize == 0)
        {
            downloadSize = updater->MissingPacksSize();
        }
        // The screen is kept awake during the download, and the earlier timeout is put back
        // afterwards.
        const int sleepTimeout = Screen::SleepTimeout();
        Screen::SetSleepTimeout(Screen::NeverSleep);
        co_await updater->Download();
        Screen::SetSleepTimeout(sleepTimeout);
        break;
    }
    case UpdateState::UpdatesCheckFailed:
        if (const auto provider = UpdatesUrlProvider())
        {
            // The provider updates its policy before the check is repeated; having no provider is
            // allowed.
            provider->UpdatePolicy();
        }
        co_await updater->Check(UpdateInitMaxTime());
        break;
    case UpdateState::DownloadUpdatesSuccessfull:
    // A failed install is tried again without going back to the download step.
    case UpdateState::InstallUpdatesFailed:
        co_await updater->Install();
        break;
    case UpdateState::NothingToUpdate:
    case UpdateState::InstallUpdatesSuccessfull:
        break;
    }
}

ResourcesUpdaterControllerAbstract::Decision ResourcesUpdaterControllerAbstract::Decide(UpdateState current)
{
    switch (current)
    {
    case UpdateState::NothingToUpdate:
        Logger().Info("Nothing to update..");
        return Decision::Done;
    case UpdateState::UpdatesAvailable:
        if (downloadBaseResourcesOnly)
        {
            Logger().InfoFormat("{0} flag is set. Only base resources will be updated..", "DownloadBaseResourcesOnly");
            // This asks the updater in its present state, after the check, not the fullness
            // recorded when the run began.
            if (updater->BaseResourcesAreFull())
            {
                Logger().Info("Base resources are full. Other updates will be skipped..");
                return Decision::Done;
            }
        }
        // The limit is exclusive: exactly 10 MiB gives no warning, while 12 MiB does on the
        // carrier's network and not on another.
        if (!skipLargeUpdateWarning && updater->MissingPacksSize() > LargeUpdateSize &&
            NetworkStatus() == CarrierDataNetworkStatus)
        {
            return Decision::LargeWarning;
        }
        return Decision::Continue;
    case UpdateState::UpdatesCheckFailed:
        // Whether the game can go on is a question about the installed content, not about a fetched catalogue.
        if ((downloadBaseResourcesOnly && installedBaseResourcesAreFull) || installedResourcesAreFull)
        {
            return Decision::Done;
        }
        return Decision::FailureDialog;
    case UpdateState::DownloadUpdatesFailed:
    case UpdateState::InstallUpdatesFailed:
        return Decision::FailureDialog;
    case UpdateState::InstallUpdatesSuccessfull:
        return Decision::Done;
    // The remaining states are either work in progress or a finished download awaiting
    // installation; Act deals with them on the next pass.
    default:
        return Decision::Continue;
    }
}

} // namespace OrvelEngine::UpdateSystem

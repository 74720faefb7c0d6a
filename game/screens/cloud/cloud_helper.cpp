#include "game/screens/cloud/cloud_helper.h"

#include "engine/app/restart_engine_component.h"
#include "engine/core/app_info.h"
#include "engine/core/app_paths.h"
#include "engine/core/container.h"
#include "engine/core/device/native_plugin.h"
#include "engine/core/i_app_main.h"
#include "engine/core/logger.h"
#include "engine/core/net/reachability.h"
#include "engine/core/paths.h"
#include "engine/core/window_awaiter.h"
#include "engine/online/busy_flag.h"
#include "engine/online/player_asset_service.h"
#include "engine/online/social/facebook.h"
#include "engine/persistence/locale/locale_manager.h"
#include "engine/resources/md5_utils.h"
#include "engine/ui/windows/i_windows_manager.h"
#include "game/economy/constants.h"
#include "game/economy/currency.h"
#include "game/economy/player_game.h"
#include "game/online/cloud_database.h"
#include "game/screens/cloud/win_sync_progress.h"
#include "game/ui/dialogs/dialogs.h"
#include "game/ui/dialogs/win_waiting.h"
#include "platform/json/json_mapper.h"
#include "platform/net/http.h"
#include "platform/objects/waits.h"
#include "platform/os/files.h"
#include "platform/os/random.h"
#include "platform/os/settings.h"
#include "platform/routines/workers.h"
#include "platform/time/clock.h"

#include <algorithm>
#include <filesystem>

namespace Game
{
namespace Cloud::Models
{

void ProgressAssetMetadata::MapJson(JsonMapper& json)
{
    json.Member("level", Level).Member("diamonds", Diamonds).Member("gold", Gold);
}

void ProgressAssetRecord::MapJson(JsonMapper& json)
{
    json.Member("ver", Version)
        .Member("time", Time)
        .Member("hash", Hash)
        .Member("getUrl", GetUrl)
        .Member("meta", Metadata);
}

void GetProgressResponse::MapJson(JsonMapper& json)
{
    json.Member("items", Items);
}

} // namespace Cloud::Models

namespace Helpers
{
using namespace OrvelEngine::Social;
using Cloud::Models::GetProgressResponse;
using Cloud::Models::ProgressAssetRecord;
using OrvelEngine::Services::Models::Metadata;

namespace
{

const ConsoleLogger Logger("CloudHelper");

std::string CommonString(const char* key)
{
    return LocaleManager::Instance()->GetString("common", key);
}

/// Of an address, what a log line may show: its scheme and host, never the path that hands the copy to anyone.
std::string SchemeAndHost(const std::string& url)
{
    const std::size_t scheme = url.find("://");
    const std::size_t start = scheme == std::string::npos ? 0 : scheme + 3;
    return url.substr(0, std::min(url.find('/', start), url.size()));
}

/// Makes the archive of a consistent copy of the database, off the main thread. None, after an error line, when there
/// is no database, or the copy or the archive fails.
std::optional<std::string> PackDatabase(std::string database, std::string backup, std::string archive)
{
    const auto cleanUp = [&] {
        (void)Files::Remove(backup);
        (void)Files::Remove(archive);
    };
    cleanUp();
    std::error_code error;
    if (!std::filesystem::exists(database, error))
    {
        Logger.Error("There is no progress to upload");
        return std::nullopt;
    }
    if (!CloudDatabase::Backup(database, backup))
    {
        cleanUp();
        return std::nullopt;
    }
    std::optional<std::string> bytes = CloudDatabase::Zip(backup, archive);
    cleanUp();
    return bytes;
}

/// Set from the start of a log-in, while its synchronisation runs, and until the cloud's copy that the player took has
/// replaced the progress. A start that finds it knows that the last run ended inside one: it signs out, so that no
/// upload puts this device's progress over the copy that the player was taking or had not yet been offered, and the
/// player may sign in and choose again.
constexpr std::string_view SyncPendingSetting = "CloudSyncPending";

/// Set when the cloud's copy that the player took could not replace the progress as the game restarted, so that the
/// game that comes up tells the player.
constexpr std::string_view RestoreFailedSetting = "CloudRestoreFailed";

/// The longest a download of the cloud's copy may take, the largest one on a slow connection with room.
constexpr double DownloadSeconds = 300;

/// Counts a routine of `owner` for as long as it lives, so that one stopped in mid-wait still leaves the count. A
/// routine outlives its owner until the next frame, so the count is touched only while the owner is there.
class RunningCount
{
public:
    RunningCount(const Object& owner, int& count) : owner(&owner), count(count) { ++count; }
    ~RunningCount()
    {
        if (owner)
        {
            --count;
        }
    }
    RunningCount(const RunningCount&) = delete;
    RunningCount& operator=(const RunningCount&) = delete;

private:
    Ref<const Object> owner;
    int& count;
};

void SetSyncPending(bool pending)
{
    if (pending)
    {
        Settings::SetInt(SyncPendingSetting, 1);
    }
    else
    {
        Settings::DeleteKey(SyncPendingSetting);
    }
    Settings::Flush();
}

} // namespace

CloudHelper::CloudHelper()
    : windowsManager(Container::TryGet<IWindowsManager>()),
      playerAssetService(Container::TryGet<OrvelEngine::Services::IPlayerAssetService>()),
      player(Container::TryGet<IPlayerGame>()), facebook(Container::TryGet<IFacebook>()),
      siwa(Container::TryGet<IAppleSignIn>()), googleSignIn(Container::TryGet<IGoogleSignIn>())
{
    if (facebook)
    {
        facebook->OnSdkInitComplete().AddListener(this, &CloudHelper::OnFacebookSdkInitialized);
        Subscribe(facebook.Get());
        facebook->OnGameInit();
    }
    if (siwa)
    {
        Subscribe(siwa.Get());
    }
    if (googleSignIn)
    {
        Subscribe(googleSignIn.Get());
    }
    if (Settings::GetInt(SyncPendingSetting) == 1)
    {
        Logger.Info("The last synchronisation of the progress was cut short: signing out");
        SignOut();
        SetSyncPending(false);
    }
    if (const auto* app = Container::TryGet<IAppMain>(); app && app->SaveBegunThisRun() && HasLogin())
    {
        // The save that the sign-in's uploads were of is gone, set aside as damaged or removed: an upload of the new
        // game would go over the only copy of that progress. Signed in again, the player chooses between the two.
        Logger.Info("The progress on this device is a new game's: signing out");
        SignOut();
    }
    if (Settings::GetInt(RestoreFailedSetting) == 1)
    {
        Settings::DeleteKey(RestoreFailedSetting);
        Settings::Flush();
        ShowUnusableCopyWindow();
    }
}

CloudHelper::~CloudHelper()
{
    // A log-in that is still pending learns its end once.
    destroying = true;
    for (auto& [system, callback] : std::exchange(loginCallbacks, {}))
    {
        callback(false);
    }
}

void CloudHelper::Subscribe(IAuthenticationSystem* system)
{
    system->OnProfileLoaded().AddListener(this, [this, system](bool ok) { OnProfileLoaded(system, ok); });
    system->OnAuthEvent().AddListener(this, [this, system](AuthResult result) { OnAuthEvent(system, result); });
}

std::vector<IAuthenticationSystem*> CloudHelper::Systems() const
{
    std::vector<IAuthenticationSystem*> systems;
    for (IAuthenticationSystem* system :
         {static_cast<IAuthenticationSystem*>(facebook.Get()), static_cast<IAuthenticationSystem*>(siwa.Get()),
          static_cast<IAuthenticationSystem*>(googleSignIn.Get())})
    {
        if (system != nullptr)
        {
            systems.push_back(system);
        }
    }
    return systems;
}

bool CloudHelper::HasFacebook() const
{
    const auto* native = Container::TryGet<INativePlugin>();
    return facebook && facebook->IsAvailable() && native && native->SocialSdkSupported();
}

bool CloudHelper::HasSignInWithApple() const
{
    return siwa && siwa->IsAvailable();
}

bool CloudHelper::HasSignInWithGoogle() const
{
    return googleSignIn && googleSignIn->IsAvailable();
}

bool CloudHelper::HasSyncFeature() const
{
    return HasFacebook() || HasSignInWithApple();
}

bool CloudHelper::HasFacebookLogin() const
{
    return facebook && facebook->IsLoggedIn();
}

bool CloudHelper::HasSighInWithAppleLogin() const
{
    return siwa && siwa->IsLoggedIn();
}

bool CloudHelper::HasGoogleLogin() const
{
    return googleSignIn && googleSignIn->IsLoggedIn();
}

bool CloudHelper::HasLogin() const
{
    return HasFacebookLogin() || HasSighInWithAppleLogin() || HasGoogleLogin();
}

void CloudHelper::LogInFacebook(Callback<void(bool)> callback)
{
    LogIn(facebook.Get(), std::move(callback), std::vector<std::string>{FacebookPermissions::PublicProfile});
}

void CloudHelper::LogInApple(Callback<void(bool)> callback)
{
    LogIn(siwa.Get(), std::move(callback), std::nullopt);
}

void CloudHelper::LogInGoogle(Callback<void(bool)> callback)
{
    LogIn(googleSignIn.Get(), std::move(callback), std::nullopt);
}

void CloudHelper::SignOut()
{
    for (IAuthenticationSystem* system : Systems())
    {
        if (system->IsLoggedIn())
        {
            system->LogOut();
            // A log-in of this system that still waits, for the profile of the account just signed out, is over: the
            // system drops that profile when it comes. Left pending, it would never call back, and it would keep the
            // mark of a log-in under way after every later synchronisation, so that the next start signed out.
            InvokeLoginFinishCallback(system, false);
        }
    }
}

void CloudHelper::LogIn(IAuthenticationSystem* system, Callback<void(bool)> callback,
                        std::optional<std::vector<std::string>> permissions)
{
    if (system == nullptr || !Utils::IsNetworkReachable())
    {
        ShowConnectionErrorWindow();
        callback(false);
        return;
    }
    // The sign-in system keeps the account as soon as it has signed in, before the synchronisation that follows has
    // begun: ended in between, the game would come up signed in, and its next upload would go over the cloud's copy
    // that the player was never offered. A system that is not available here does nothing, and keeps nothing.
    if (system->IsAvailable())
    {
        SetSyncPending(true);
    }
    const Callback<void(bool)> finished(this, [this, callback](bool ok) { OnLoginFinished(callback, ok); });
    if (auto previous = loginCallbacks.find(system); previous != loginCallbacks.end())
    {
        // The log-in that this one replaces learns that it ended, once.
        const Callback<void(bool)> replaced = std::exchange(previous->second, finished);
        replaced(false);
    }
    else
    {
        loginCallbacks.emplace(system, finished);
    }
    system->Login(std::move(permissions));
}

void CloudHelper::InvokeLoginFinishCallback(IAuthenticationSystem* system, bool ok)
{
    const auto found = loginCallbacks.find(system);
    if (found == loginCallbacks.end())
    {
        return;
    }
    const Callback<void(bool)> callback = std::move(found->second);
    loginCallbacks.erase(found);
    callback(ok);
}

void CloudHelper::OnAuthEvent(IAuthenticationSystem* system, AuthResult result)
{
    if (result == AuthResult::Error)
    {
        ShowConnectionErrorWindow();
        InvokeLoginFinishCallback(system, false);
    }
    else if (result == AuthResult::Cancel)
    {
        InvokeLoginFinishCallback(system, false);
    }
}

void CloudHelper::OnProfileLoaded(IAuthenticationSystem* system, bool ok)
{
    if (!ok && system->IsLoggedIn())
    {
        system->LogOut();
    }
    InvokeLoginFinishCallback(system, ok);
}

void CloudHelper::OnFacebookSdkInitialized(bool ok)
{
    if (ok)
    {
        Logger.Info("Graph API version " + facebook->ApiVersion());
    }
}

bool CloudHelper::LoginPending() const
{
    // A system that is not available here ignores the log-in and never answers: its log-in is not under way.
    return std::ranges::any_of(loginCallbacks, [](const auto& pending) { return pending.first->IsAvailable(); });
}

void CloudHelper::EndSyncPendingWhenIdle()
{
    // A restore clears the mark once the cloud's copy is in place; a helper that goes leaves it for the next start.
    if (!destroying && !restoring && !LoginPending() && loginSyncs == 0)
    {
        SetSyncPending(false);
    }
}

void CloudHelper::OnLoginFinished(Callback<void(bool)> callback, bool ok)
{
    if (!ok)
    {
        EndSyncPendingWhenIdle();
        callback(false);
        return;
    }
    ++loginSyncs;
    SyncProgress({this, [this, callback](bool synced) {
                      --loginSyncs;
                      if (!synced)
                      {
                          SignOut();
                      }
                      EndSyncPendingWhenIdle();
                      callback(synced);
                  }});
}

Metadata CloudHelper::FillMetadataWithSocialIds() const
{
    Metadata metadata;
    for (IAuthenticationSystem* system : Systems())
    {
        // A system that reports a log-in but knows no id files nothing: an empty id would find, and be found by,
        // every other player whose id is empty too.
        const std::optional<std::string> userId = system->UserId();
        if (system->IsLoggedIn() && userId && !userId->empty())
        {
            metadata.Set(system->UserIdKey(), *userId);
        }
    }
    return metadata;
}

Routine<bool> CloudHelper::UploadProgress()
{
    // A task finished behind a log-in's choice, or as the player's choice of the cloud's copy waits for the restart,
    // would put this device's progress over the copy that the player has not yet turned down, or has just taken. The
    // synchronisation uploads itself when the player keeps this device's progress.
    if (restoring || synchronising > 0 || LoginPending())
    {
        Logger.Info("A synchronisation of the progress is under way: nothing is uploaded beside it");
        co_return false;
    }
    co_return co_await Upload();
}

Routine<bool> CloudHelper::Upload()
{
    if (!HasLogin() || !Utils::IsNetworkReachable() || !playerAssetService)
    {
        co_return false;
    }
    // The copy belongs to the accounts linked now. Packing it and waiting for an earlier upload give the player time
    // to sign out or link another account, and the copy must not go up without ids or under someone else's.
    const Metadata socialIds = FillMetadataWithSocialIds();
    if (socialIds.Empty())
    {
        co_return false;
    }
    while (uploading)
    {
        co_await NextFrame();
    }
    const OrvelEngine::Services::BusyFlag busy(*this, uploading);
    const Stopwatch stopwatch = Stopwatch::StartNew();
    // Read before the copy is made, so that the level shown with the copy is never above the copy's own: a restore
    // refuses a copy below the level it was offered at.
    const int level = player ? player->Level() : 0;
    const std::string database = AppPaths::DatabaseFile();
    const std::string folder = AppPaths::TemporaryCache();
    const std::string backup = Utils::PathCombine(folder, std::filesystem::path(database).filename().string());
    const std::string archive = Utils::PathCombine(folder, Random::NewGuid() + ".zip");
    const std::optional<std::string> bytes =
        co_await RunOnWorker([database, backup, archive] { return PackDatabase(database, backup, archive); });
    if (!bytes)
    {
        co_return false;
    }

    Metadata metadata;
    Metadata asset;
    asset.Set("level", level)
        .Set("diamonds", player ? player->GetCurrencyValue(CurrencyType::Diamonds) : 0)
        .Set("gold", player ? player->GetCurrencyValue(CurrencyType::Gold) : 0);
    metadata.Set("asset", asset.Entries());
    if (FillMetadataWithSocialIds().Entries() != socialIds.Entries())
    {
        Logger.Info("The linked accounts changed while the progress was packed: nothing is uploaded");
        co_return false;
    }
    for (const auto& [key, value] : socialIds.Entries().items())
    {
        metadata.Set(key, value);
    }
    const std::size_t size = bytes->size();
    const OrvelEngine::Services::Models::Response answer =
        co_await playerAssetService->PutAsset(AppId, ContentType, std::move(metadata), *bytes);
    if (answer.IsSuccess())
    {
        Logger.InfoFormat("Game progress file uploaded. Size {0}. Time {1}", size, stopwatch.Elapsed());
    }
    co_return answer.IsSuccess();
}

void CloudHelper::SyncProgress(Callback<void(bool)> callback)
{
    StartRoutine(this, Synchronise(std::move(callback)));
}

Routine<> CloudHelper::Synchronise(Callback<void(bool)> callback)
{
    const RunningCount running(*this, synchronising);
    const Metadata query = FillMetadataWithSocialIds();
    if (query.Empty() || !playerAssetService)
    {
        Logger.Error("Social Ids is not provided");
        callback(false);
        co_return;
    }
    const Ref<WindowAbstract> waiting =
        windowsManager ? windowsManager->OpenWindow<Windows::WinWaiting>({CommonString("TRANSACTION_WAIT")}) : nullptr;
    const auto finishProcess = [&](bool ok) {
        callback(ok);
        if (waiting)
        {
            waiting->Close();
        }
    };

    GetProgressResponse answer;
    while ((answer = co_await playerAssetService->GetAsset<GetProgressResponse>(AppId, ContentType, query)).IsError())
    {
        if (!co_await ShowRetryWindow())
        {
            finishProcess(false);
            co_return;
        }
    }
    if (!answer.Items)
    {
        Logger.Error("The cloud's answer holds no items");
        finishProcess(false);
        co_return;
    }
    if (answer.Items->empty())
    {
        Logger.Info("No assets found. Upload current asset.");
        finishProcess(co_await UploadLocalData());
        co_return;
    }
    const ProgressAssetRecord record = answer.Items->front();
    if (!record.GetUrl || record.GetUrl->empty() || !record.Metadata)
    {
        Logger.Error("The cloud's copy has no address or no metadata");
        finishProcess(false);
        co_return;
    }
    if (Utils::CompareVersions(record.Version, AppInfo::Version()) > 0)
    {
        finishProcess(false);
        co_await ShowUpdateWindow();
        co_return;
    }

    const Ref<Windows::WinSyncProgress> choice =
        windowsManager ? windowsManager->OpenWindow<Windows::WinSyncProgress>({Value::From(*record.Metadata)})
                       : nullptr;
    if (!choice)
    {
        finishProcess(false);
        co_return;
    }
    // The choice is read as the window closes, while it is still there.
    const auto selected = std::make_shared<std::optional<bool>>();
    const Completion<> closed;
    choice->onClosed = {this, [choice, selected, closed] {
                            if (choice)
                            {
                                *selected = choice->SelectCloudProgressFlag;
                            }
                            closed.Complete();
                        }};
    co_await closed;
    const std::optional<bool> cloud = *selected;
    if (!cloud)
    {
        finishProcess(false);
        co_return;
    }
    if (!*cloud)
    {
        finishProcess(co_await UploadLocalData());
        co_return;
    }
    const std::optional<std::string> downloaded = co_await ProcessingProgressFile(record);
    if (!downloaded)
    {
        finishProcess(false);
        co_return;
    }
    restoring = true;
    finishProcess(true);
    RestartGame(*downloaded);
}

Routine<bool> CloudHelper::UploadLocalData()
{
    bool uploaded = false;
    while (!(uploaded = co_await Upload()) && co_await ShowRetryWindow())
    {
    }
    co_return uploaded;
}

Routine<std::optional<std::string>> CloudHelper::ProcessingProgressFile(ProgressAssetRecord record)
{
    std::string bytes;
    while (true)
    {
        HttpRequest request;
        request.url = *record.GetUrl;
        request.maxBodyBytes = CloudDatabase::MaxArchiveBytes;
        // However slowly the server sends it, the player is asked again within this time.
        request.timeout = DownloadSeconds;
        const HttpResponse answer = co_await Http::Send(std::move(request));
        if (answer.Succeeded() && !answer.body.empty())
        {
            bytes = answer.body;
            break;
        }
        if (!co_await ShowRetryWindow())
        {
            co_return std::nullopt;
        }
    }
    const std::string hash = ResourceSystem::Md5Utils::GetMd5HashString(
        std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    if (hash != record.Hash)
    {
        Logger.Error("Incorrect asset \"" + SchemeAndHost(*record.GetUrl) + "\" hash " + record.Hash + " != " + hash);
        ShowUnusableCopyWindow();
        co_return std::nullopt;
    }
    const std::string database = AppPaths::DatabaseFile();
    const std::string name = Random::NewGuid();
    const std::string download = Utils::PathCombine(AppPaths::TemporaryCache(), name + "-download.db");
    const std::string target = Utils::PathCombine(AppPaths::TemporaryCache(), name + ".db");
    const std::string playerId = player ? player->Id() : std::string();
    const int offeredLevel = record.Metadata ? record.Metadata->Level : 0;
    std::optional<std::string> restored =
        co_await RunOnWorker([bytes = std::move(bytes), database, download, target, playerId, offeredLevel,
                              schema = CloudDatabase::SaveSchema::BuiltIn()]() -> std::optional<std::string> {
            const std::string entry = std::filesystem::path(database).filename().string();
            const bool unpacked = CloudDatabase::Unzip(bytes, entry, download);
            if (unpacked)
            {
                Logger.Info("User data decompressed to: " + download);
            }
            // The download is only read: the game plays a database of its own making, that holds its rows.
            const bool rebuilt = unpacked && CloudDatabase::Rebuild(download, target, schema);
            for (const char* suffix : {"", "-wal", "-shm"})
            {
                (void)Files::Remove(download + suffix);
            }
            if (!rebuilt || !ModifyGlobalValues(target, playerId))
            {
                (void)Files::Remove(target);
                return std::nullopt;
            }
            // The player chose the copy by the level that its record showed. A copy behind that level is an older one
            // than they were offered, and would put older progress over theirs.
            // As the game reads it: the first level when none is stored.
            const int level = std::max(
                CloudDatabase::GlobalInteger(target, Constants::PlayerLevelDbKeyName).value_or(PlayerGame::FirstLevel),
                PlayerGame::FirstLevel);
            if (level < offeredLevel)
            {
                Logger.ErrorFormat("The cloud's copy is at level {0}, below the level {1} that it was offered at",
                                   level, offeredLevel);
                (void)Files::Remove(target);
                return std::nullopt;
            }
            return target;
        });
    if (!restored)
    {
        ShowUnusableCopyWindow();
    }
    co_return restored;
}

bool CloudHelper::ModifyGlobalValues(const std::string& databasePath, const std::string& playerId)
{
    return CloudDatabase::BindToPlayer(databasePath, playerId);
}

void CloudHelper::RestartGame(const std::string& downloadedDatabase)
{
    RestartEngineComponent::Restart([source = downloadedDatabase, target = AppPaths::DatabaseFile()] {
        if (!CloudDatabase::Replace(source, target))
        {
            Logger.Error("RestartHandler. The progress in place is kept");
            Settings::SetInt(RestoreFailedSetting, 1);
            Settings::Flush();
            return;
        }
        SetSyncPending(false);
    });
}

Routine<bool> CloudHelper::ShowRetryWindow()
{
    const Ref<Windows::Win2BtnDlg> dialog =
        windowsManager ? windowsManager->OpenWindow<Windows::Win2BtnDlg>(
                             {CommonString("TRANSACTION_ERROR"), CommonString("BTN_RETRY"), CommonString("BTN_CANCEL")})
                       : nullptr;
    if (!dialog)
    {
        co_return false;
    }
    const auto retry = std::make_shared<bool>(false);
    dialog->onOkButton = {this, [dialog, retry] {
                              *retry = true;
                              if (dialog)
                              {
                                  dialog->Close();
                              }
                          }};
    co_await Awaiters::WindowAwaiter(*dialog);
    co_return *retry;
}

void CloudHelper::ShowUnusableCopyWindow()
{
    if (windowsManager)
    {
        windowsManager->OpenWindow<Windows::Win1BtnDlg>({CommonString("CLOUD_COPY_UNUSABLE")});
    }
}

void CloudHelper::ShowConnectionErrorWindow()
{
    if (windowsManager)
    {
        windowsManager->OpenWindow<Windows::Win1BtnDlg>({CommonString("TRANSACTION_ERROR")});
    }
}

Routine<> CloudHelper::ShowUpdateWindow()
{
    const Ref<Windows::Win1BtnDlg> dialog =
        windowsManager ? windowsManager->OpenWindow<Windows::Win1BtnDlg>(
                             {CommonString("CLOUD_NEWER_VERSION"), CommonString("BTN_DOWNLOAD")})
                       : nullptr;
    if (!dialog)
    {
        co_return;
    }
    co_await Awaiters::WindowAwaiter(*dialog);
    if (auto* native = Container::TryGet<INativePlugin>())
    {
        native->OpenApplicationPageInStore();
    }
}

} // namespace Helpers
} // namespace Game

/*
 * Shows a content update run to the player and reports it to analytics. The engine's base class
 * drives the run; the state listener turns its states into loading screens and times the download,
 * while the dialogs hand the player's answers back through routines. A separate static part offers
 * a newer application version in a reward window, records the offered version in the settings, and
 * pays the gift at a later start through GrantAppUpdateReward. Screens, message boxes and services
 * are looked up at use and may be null.
 */
#include "game/updater/game_resources_updater_controller.h"

#include "engine/core/app_global.h"
#include "engine/core/container.h"
#include "engine/core/device/native_plugin.h"
#include "engine/core/i_app_main.h"
#include "engine/core/paths.h"
#include "engine/core/routine_starter.h"
#include "engine/diagnostics/analytics/analytics_event.h"
#include "engine/online/services_endpoint.h"
#include "engine/persistence/data_access.h"
#include "engine/persistence/locale/locale_manager.h"
#include "engine/persistence/transaction_scope.h"
#include "engine/scenes/switching/loading_screen.h"
#include "engine/ui/windows/i_windows_manager.h"
#include "engine/ui/windows/message_box.h"
#include "game/economy/currency_helper.h"
#include "game/economy/game_analytics.h"
#include "game/economy/reward.h"
#include "game/screens/rewards/win_reward.h"
#include "platform/os/settings.h"
#include "platform/text/enum_names.h"
#include "platform/types/type.h"

namespace Game::UpdateSystem
{

using OrvelEngine::Analytics::AnalyticsEvent;
using OrvelEngine::UpdateSystem::IResourcesUpdater;
using OrvelEngine::UpdateSystem::UpdateState;

namespace
{

constexpr const char* LocaleGroupName = "preload";
constexpr const char* RewardedVersionKey = "app_update_reward_version";
/// In the save: the version whose gift was paid.
constexpr const char* PaidVersionKey = "app_update_reward_paid";
constexpr int RewardDiamonds = 3;
constexpr std::int64_t BytesPerMebibyte = 1024 * 1024;
constexpr double BytesPerKibibyte = 1024;

// Shared by the whole process and not stored, so it is true again at each launch until
// ShowAppUpdateWindow has an update to offer or a caller sets it.
bool firstWindowShow = true;

const ConsoleLogger& WindowLogger()
{
    static const ConsoleLogger logger("GameResourcesUpdaterController");
    return logger;
}

// For the static functions, which have no cached group; without a locale manager the key itself is
// the text.
std::string PreloadText(std::string_view key)
{
    const LocaleManager* locale = LocaleManager::Instance();
    return locale ? locale->GetString(LocaleGroupName, key) : std::string(key);
}

} // namespace

// Reads the settings anew on each call. The configured address wins, and the base of the current
// services endpoint fills in when it is empty; with neither, the address stays empty, which
// HasContentServer reports as no server.
ContentServerSettings ReadContentServerSettings()
{
    ContentServerSettings settings;
    settings.contentServerUrl = Settings::GetString("ContentServerUrl");
    // The local services of this run serve the content too, unless a server is set.
    if (const auto* endpoint = Services::ServicesEndpoint::Current(); settings.contentServerUrl.empty() && endpoint)
    {
        settings.contentServerUrl = endpoint->base;
    }
    settings.distributionId = Settings::GetString("ContentDistributionId");
    settings.keyPairId = Settings::GetString("ContentKeyPairId");
    settings.encipheredKey = Settings::GetString("ContentEncipheredKey");
    return settings;
}

bool GameResourcesUpdaterController::HasStorePage()
{
    return !Settings::GetString(NativePlugin::DesktopNativePlugin::StorePageSetting).empty();
}

bool GameResourcesUpdaterController::HasContentServer()
{
    return !ReadContentServerSettings().contentServerUrl.empty();
}

// The three pointers kept here are not owned, so their targets must outlive the controller. Each
// may be null, since every use tests it.
GameResourcesUpdaterController::GameResourcesUpdaterController(
    Analytics::IGameAnalyticsManager* gameAnalyticsManager, ILoadingScreenProvider* loadingScreenProvider,
    IMessageBoxProvider* messageBoxProvider, INativePlugin* nativePlugin,
    OrvelEngine::UpdateSystem::IUpdateTimeChecker* updateTimeChecker,
    OrvelEngine::UpdateSystem::IAppUpdateSkipTimeChecker* appUpdateSkipTimeChecker)
    : ResourcesUpdaterControllerAbstract(nativePlugin, updateTimeChecker, appUpdateSkipTimeChecker),
      gameAnalyticsManager(gameAnalyticsManager), loadingScreenProvider(loadingScreenProvider),
      messageBoxProvider(messageBoxProvider)
{
    // Without a server the store's version is not asked for either.
    if (!HasContentServer())
    {
        SetSkipApplicationVersionUpdate(true);
    }
    // Made before any thread can ask for it.
    UpdatesUrlProvider();
}

// A controller destroyed during a download is still registered on the pause event, which would
// then call into a dead object. The application is looked up again because it may already be gone.
GameResourcesUpdaterController::~GameResourcesUpdaterController()
{
    if (pauseListening)
    {
        if (auto* app = AppMain())
        {
            app->OnApplicationPauseEvent.RemoveListener(this,
                                                        &GameResourcesUpdaterController::OnApplicationPauseListener);
        }
    }
}

void GameResourcesUpdaterController::Describe(Type<GameResourcesUpdaterController>& type)
{
    type.Constructor<Analytics::IGameAnalyticsManager*, ILoadingScreenProvider*, IMessageBoxProvider*, INativePlugin*,
                     OrvelEngine::UpdateSystem::IUpdateTimeChecker*,
                     OrvelEngine::UpdateSystem::IAppUpdateSkipTimeChecker*>()
        .Property("SkipUpdateDelayCheck", &Self::SkipUpdateDelayCheck, &Self::SetSkipUpdateDelayCheck)
        .Property("SkipResourcesVersionUpdate", &Self::SkipResourcesVersionUpdate, &Self::SetSkipResourcesVersionUpdate)
        .Property("SkipApplicationVersionUpdate", &Self::SkipApplicationVersionUpdate,
                  &Self::SetSkipApplicationVersionUpdate)
        .Method("StartCheckAndDownloadUpdates", &Self::StartCheckAndDownloadUpdates)
        .StaticProperty("HasContentServer", &Self::HasContentServer)
        .StaticProperty("HasStorePage", &Self::HasStorePage)
        .StaticProperty("IsAppUpdateAvailable", &Self::IsAppUpdateAvailable)
        .StaticProperty("IsAppUpdateForced", &Self::IsAppUpdateForced)
        .StaticProperty("FirstWindowShow", &Self::FirstWindowShow, &Self::SetFirstWindowShow)
        .StaticMethod("ShowAppUpdateWindow", &Self::ShowAppUpdateWindow)
        .StaticMethod("GrantAppUpdateReward", &Self::GrantAppUpdateReward);
}

std::shared_ptr<OrvelEngine::UpdateSystem::IUrlProvider> GameResourcesUpdaterController::UpdatesUrlProvider()
{
    const std::lock_guard lock(providerMutex);
    if (!updatesUrlProvider)
    {
        updatesUrlProvider = std::make_shared<SecureUpdatesUrlProvider>(
            ReadContentServerSettings(), UrlExpirationMinutes,
            OrvelEngine::UpdateSystem::ResourcesUpdater::ServerUpdatePath() + "/*");
    }
    return updatesUrlProvider;
}

OrvelEngine::IAppMain* GameResourcesUpdaterController::AppMain() const
{
    return Container::TryGet<OrvelEngine::IAppMain>();
}

ILoadingScreen* GameResourcesUpdaterController::LoadingScreen() const
{
    return loadingScreenProvider ? loadingScreenProvider->Current() : nullptr;
}

IMessageBox* GameResourcesUpdaterController::MessageBox() const
{
    return messageBoxProvider ? messageBoxProvider->Current() : nullptr;
}

// Keeps the group after the first successful lookup. While there is no locale manager nothing is
// kept, so a later call tries again.
const LocaleGroup* GameResourcesUpdaterController::LocaleGroup()
{
    if (!localeGroup && LocaleManager::Instance())
    {
        localeGroup = LocaleManager::Instance()->GetGroup(LocaleGroupName);
    }
    return localeGroup.get();
}

std::string GameResourcesUpdaterController::Text(std::string_view key)
{
    const auto* group = LocaleGroup();
    return group ? group->GetString(key) : std::string(key);
}

// The run
// ----------------------------------------------------------------------------------------------------------------

Routine<> GameResourcesUpdaterController::TryCheckAndDownloadUpdates(Callback<void()> needRestartAction)
{
    downloadName = "Regular";
    // Shared rather than a plain local, because the handler may stay with the base class after
    // this routine has ended, when a reference into its frame would dangle.
    const auto needRestart = std::make_shared<bool>(false);
    SetOnNeedRestart([needRestart] { *needRestart = true; });
    co_await ResourcesUpdaterControllerAbstract::TryCheckAndDownloadUpdates();
    // Acted on after the base run has ended, so the callback cannot cut into its remaining steps.
    if (*needRestart && needRestartAction)
    {
        needRestartAction();
    }
}

void GameResourcesUpdaterController::StartCheckAndDownloadUpdates(Callback<void(bool)> onEnd)
{
    const auto self = SharedFrom(this);
    // The lambda captures nothing because captures live in the lambda object, which is gone after
    // this statement, while parameters live in the routine's frame. The shared pointer passed this
    // way keeps the controller alive until the run is over.
    RoutineStarter::StartRoutine(
        [](std::shared_ptr<GameResourcesUpdaterController> controller, Callback<void(bool)> onEnd) -> Routine<> {
            bool restart = false;
            co_await controller->TryCheckAndDownloadUpdates([&restart] { restart = true; });
            if (onEnd)
            {
                onEnd(restart);
            }
        }(self, std::move(onEnd)));
}

// After showing or hiding the screen, the updater is asked to wait one frame so that the change
// can be drawn before the next step. Without a screen the download is still timed and reported.
void GameResourcesUpdaterController::ResourcesUpdaterStateChangeListener(IResourcesUpdater& updater, UpdateState state)
{
    ILoadingScreen* screen = LoadingScreen();
    // Hides only if the state just before was `previous`; this works because lastState is written
    // after the switch. DownloadUpdates followed by DownloadUpdatesFailed hides the screen, while
    // a failure that follows another state leaves it alone.
    const auto hideAfter = [&](UpdateState previous) {
        if (lastState == previous && screen)
        {
            screen->Hide();
            updater.SetWaitOneFrameAfterStateChangeFlag();
        }
    };
    switch (state)
    {
    case UpdateState::UpdatesCheck:
        if (screen)
        {
            screen->Show(LoadingScreenType::Endless);
            screen->SetCaptionText({});
            screen->SetInfoText(Text("CHECKING_UPDATES"));
            updater.SetWaitOneFrameAfterStateChangeFlag();
        }
        break;
    case UpdateState::DownloadUpdates:
        if (screen)
        {
            // The screen may outlive the run: the progress goes with the updater.
            screen->Show(LoadingScreenType::Progress,
                         Callback<float()>(&updater, [&updater] { return std::max(updater.Progress(), 0.0f); }));
            screen->SetCaptionText(Text("DOWNLOADING_UPDATES"));
            updater.SetWaitOneFrameAfterStateChangeFlag();
        }
        StartDownloadTimer();
        break;
    case UpdateState::DownloadUpdatesSuccessfull:
        StopDownloadTimer(true);
        // For 2,097,152 bytes in 4 seconds the log shows 2048.00Kib and 512.00Kib/s. A time of
        // zero gives a speed of 0 instead of a division by zero.
        if (DownloadSize() != 0)
        {
            const double seconds = downloadTime.ElapsedSeconds();
            const double kibibytes = static_cast<double>(DownloadSize()) / BytesPerKibibyte;
            logger.InfoFormat("Updates are downloaded successfully in {0:F2}s\nSize: {1:F2}Kib\nSpeed: {2:F2}Kib/s",
                              seconds, kibibytes, seconds > 0 ? kibibytes / seconds : 0.0);
        }
        hideAfter(UpdateState::DownloadUpdates);
        break;
    case UpdateState::DownloadUpdatesFailed:
        // A failed attempt sends no end event and keeps the download id, so the next attempt
        // counts as a retry of the same download.
        StopDownloadTimer(false);
        hideAfter(UpdateState::DownloadUpdates);
        break;
    case UpdateState::InstallUpdates:
        if (screen)
        {
            screen->Show(LoadingScreenType::Endless);
            screen->SetInfoText(Text("INSTALLING_UPDATES"));
            updater.SetWaitOneFrameAfterStateChangeFlag();
        }
        break;
    case UpdateState::InstallUpdatesSuccessfull:
    case UpdateState::InstallUpdatesFailed:
        hideAfter(UpdateState::InstallUpdates);
        break;
    case UpdateState::NothingToUpdate:
    case UpdateState::UpdatesAvailable:
    case UpdateState::UpdatesCheckFailed:
        hideAfter(UpdateState::UpdatesCheck);
        break;
    case UpdateState::None:
        break;
    }
    lastState = state;
}

// Leaves paused time out of the download time. Registration lasts from StartDownloadTimer to
// StopDownloadTimer, so that a resume does not start the stopwatch outside a download.
void GameResourcesUpdaterController::OnApplicationPauseListener(bool paused)
{
    paused ? downloadTime.Stop() : downloadTime.Start();
}

// The first attempt sends download_start; later ones by this controller only raise the stored
// retry count. If the process ends after two retries, 2 stays in the settings, and the first
// attempt of the next process reports it in download_start and clears it.
void GameResourcesUpdaterController::StartDownloadTimer()
{
    downloadTime.Start();
    if (auto* app = AppMain(); app && !pauseListening)
    {
        app->OnApplicationPauseEvent.AddListener(this, &GameResourcesUpdaterController::OnApplicationPauseListener);
        pauseListening = true;
    }
    if (isDownloadStartEventAlreadySend)
    {
        ++retryCount;
        Settings::SetInt(DownloadRetryCountKey, retryCount);
        Settings::Flush();
        return;
    }
    retryCount = 0;
    downloadId = Settings::GetInt(DownloadIdKey, 0);
    // Retries left by an earlier controller go into the start event only; this controller's own
    // count begins at zero and goes into the end event.
    const int storedRetries = Settings::GetInt(DownloadRetryCountKey, 0);
    if (storedRetries != 0)
    {
        Settings::SetInt(DownloadRetryCountKey, 0);
        Settings::Flush();
    }
    if (gameAnalyticsManager)
    {
        gameAnalyticsManager->Send(AnalyticsEvent("download_start")
                                       .AddAttribute("download_name", downloadName)
                                       .AddMetric("download_id", downloadId)
                                       .AddMetric("retry_count", storedRetries));
    }
    isDownloadStartEventAlreadySend = true;
}

void GameResourcesUpdaterController::StopDownloadTimer(bool sendEvent)
{
    downloadTime.Stop();
    if (auto* app = AppMain(); app && pauseListening)
    {
        app->OnApplicationPauseEvent.RemoveListener(this, &GameResourcesUpdaterController::OnApplicationPauseListener);
        pauseListening = false;
    }
    if (!sendEvent)
    {
        return;
    }
    // The event takes the id before it is raised: with 7 stored, start and end both carry 7, and 8
    // is stored for the next download. The settings are updated even without an analytics manager,
    // so the numbering goes on.
    AnalyticsEvent event("download_end");
    event.AddAttribute("download_name", downloadName).AddMetric("download_id", downloadId);
    ++downloadId;
    Settings::SetInt(DownloadIdKey, downloadId);
    Settings::SetInt(DownloadRetryCountKey, 0);
    Settings::Flush();
    event.AddMetric("size", static_cast<double>(DownloadSize()))
        .AddMetric("download_time", downloadTime.ElapsedSeconds())
        .AddMetric("retry_count", retryCount);
    if (gameAnalyticsManager)
    {
        gameAnalyticsManager->Send(event);
    }
}

// The dialogs
// ------------------------------------------------------------------------------------------------------------

Routine<> GameResourcesUpdaterController::ShowBigDataWarningDialog(std::int64_t size)
{
    IMessageBox* box = MessageBox();
    // With no box to show, the routine ends at once, which the caller cannot tell from a confirmed
    // warning.
    if (!box)
    {
        co_return;
    }
    // The division drops the fraction: 157,810,688 bytes, or 150.5 MiB, is shown as 150.
    const std::string text = Format(Text("UPDATE_LARGE_DATA_TEXT"), size / BytesPerMebibyte);
    co_await box->MessageAsync({}, text, Text("BTN_DOWNLOAD"));
}

// Serves both failure dialogs. The result is empty when there was no choice to make, because no
// box exists or only a retry was offered; otherwise 1 is retry, 2 is cancel and 0 is a box closed
// without an answer. The key is taken by value, since the routine may outlive the caller's
// temporary string.
Routine<std::optional<int>> GameResourcesUpdaterController::ShowFailureDialog(std::string key, bool canCancel)
{
    IMessageBox* box = MessageBox();
    if (!box)
    {
        co_return std::nullopt;
    }
    if (!canCancel)
    {
        co_await box->MessageAsync({}, Text(key), Text("BTN_RETRY"));
        co_return std::nullopt;
    }
    const MessageBoxResult answer = co_await box->MessageAsync({}, Text(key), Text("BTN_RETRY"), Text("BTN_CANCEL"));
    switch (answer)
    {
    case MessageBoxResult::Ok:
        co_return 1;
    case MessageBoxResult::Cancel:
        co_return 2;
    case MessageBoxResult::Closed:
        co_return 0;
    }
    co_return 0;
}

Routine<std::optional<int>> GameResourcesUpdaterController::ShowErrorDialog(bool canCancel)
{
    return ShowFailureDialog("UPDATE_ERROR", canCancel);
}

Routine<std::optional<int>> GameResourcesUpdaterController::ShowNoSpaceErrorDialog(bool canCancel)
{
    return ShowFailureDialog("NO_SPACE_ERROR", canCancel);
}

Completion<> GameResourcesUpdaterController::ShowBigDataWarningDialogAsync(std::int64_t)
{
    throw std::logic_error("ShowBigDataWarningDialogAsync is not implemented");
}

Completion<int> GameResourcesUpdaterController::ShowErrorDialogAsync(bool)
{
    throw std::logic_error("ShowErrorDialogAsync is not implemented");
}

Completion<int> GameResourcesUpdaterController::ShowNoSpaceErrorDialogAsync(bool)
{
    throw std::logic_error("ShowNoSpaceErrorDialogAsync is not implemented");
}

// The app-update window
// ----------------------------------------------------------------------------------------------------

bool GameResourcesUpdaterController::FirstWindowShow()
{
    return firstWindowShow;
}

void GameResourcesUpdaterController::SetFirstWindowShow(bool value)
{
    firstWindowShow = value;
}

// Built once and shared by the window that shows the gift and the grant that pays it, so the two
// cannot differ.
const std::shared_ptr<Types::Reward>& GameResourcesUpdaterController::AppVersionUpdateReward()
{
    static const std::shared_ptr<Types::Reward> reward = [] {
        auto made = std::make_shared<Types::Reward>("app_update_reward");
        made->AddCurrency(CurrencyType::Diamonds, RewardDiamonds);
        return made;
    }();
    return reward;
}

// The store's name is itself a localized text, set into the message. On a platform other than
// these three an error is logged and nothing is returned; the window then opens with an empty
// text.
std::optional<std::string> GameResourcesUpdaterController::GetNewVersionText()
{
    std::string_view storeKey;
    switch (AppGlobal::Platform())
    {
    case OrvelEngine::Types::Platform::IOS:
        storeKey = "APPSTORE_IOS";
        break;
    case OrvelEngine::Types::Platform::Google:
        storeKey = "APPSTORE_GOOGLE";
        break;
    case OrvelEngine::Types::Platform::Amazon:
        storeKey = "APPSTORE_AMAZON";
        break;
    default:
        EngineLog.ErrorFormat("{0}. Platform {1} is not implemented", "GetNewVersionText",
                              EnumName(AppGlobal::Platform()));
        return std::nullopt;
    }
    return Format(PreloadText("NEW_VERSION_AVAILABLE"), PreloadText(storeKey));
}

void GameResourcesUpdaterController::ShowAppUpdateWindow(bool forcedUpdate)
{
    if (!IsAppUpdateAvailable())
    {
        return;
    }
    firstWindowShow = false;
    auto* windows = Container::TryGet<OrvelEngine::Windows::IWindowsManager>();
    // The cast gives null for a window of another class, so a missing manager, a failed opening
    // and a wrong class all end at the test below, before any gift is recorded as owed.
    auto* window =
        windows
            ? dynamic_cast<Windows::WinReward*>(windows->OpenWindow("WinReward", {GetNewVersionText().value_or("")}))
            : nullptr;
    if (!window)
    {
        return;
    }
    // The reward is owed from the first start of the offered version, or a later one.
    if (const auto offered = TryParseServerVersionString(RawLastServerVersion()))
    {
        // A newer offer replaces the version of an earlier one. Flushed at once, since the player
        // may leave for the store and the process may end there.
        Settings::SetString(RewardedVersionKey, offered->version);
        Settings::Flush();
    }
    window->SetReward(AppVersionUpdateReward());
    window->SetOkText(PreloadText("BTN_DOWNLOAD"));
    window->DisableAnimation();
    if (forcedUpdate)
    {
        window->DisableClose();
    }
    const Ref<Windows::WinReward> held(window);
    window->onCloseButton = Callback<void()>(window, [held] {
        WindowLogger().Info("Application update was skipped by user");
        if (held)
        {
            held->Close();
        }
    });
    window->onOkButton = Callback<void()>(window, [] {
        if (auto* plugin = Container::TryGet<INativePlugin>())
        {
            plugin->OpenApplicationPageInStore();
        }
    });
}

bool GameResourcesUpdaterController::GrantAppUpdateReward()
{
    if (!Settings::HasKey(RewardedVersionKey) ||
        Utils::CompareVersions(AppVersion(), Settings::GetString(RewardedVersionKey)) < 0)
    {
        return false;
    }
    auto* currencies = Container::TryGet<Helpers::ICurrencyHelper>();
    // Returns before anything is changed, so a later call can still pay.
    if (!currencies)
    {
        return false;
    }
    // The setting says which version's gift is owed; the mark that it is paid lies in the save, written in the gift's
    // own transaction, since a game ended between two stores would otherwise pay it twice or not at all.
    const std::string owed = Settings::GetString(RewardedVersionKey);
    OrvelEngine::DataAccess* data = OrvelEngine::DataAccess::Instance();
    // A match means that an earlier call paid but ended before the entry was deleted; only the
    // deletion is then made up for, and the result is false.
    const bool paid = data->GlobalValueGetAs<std::string>(PaidVersionKey, "") == owed;
    if (!paid)
    {
        const OrvelEngine::TransactionScope transaction;
        data->GlobalValueSet(PaidVersionKey, owed);
        currencies->Reward(*AppVersionUpdateReward());
    }
    // Must follow the transaction: if the game ends in between, the next start finds both entry
    // and mark and does not pay again, whereas deleting first could lose the gift.
    Settings::DeleteKey(RewardedVersionKey);
    Settings::Flush();
    return !paid;
}

} // namespace Game::UpdateSystem

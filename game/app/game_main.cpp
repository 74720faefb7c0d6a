#include "game/app/game_main.h"
#include "game/app/launch.h"

#include "engine/app/restart_engine_component.h"
#include "engine/app/services.h"
#include "engine/core/app_global.h"
#include "engine/core/app_paths.h"
#include "engine/core/device/local_notification_provider.h"
#include "engine/core/device/native_plugin.h"
#include "engine/core/logger.h"
#include "engine/core/paths.h"
#include "engine/core/routine_starter.h"
#include "engine/core/time/session_manager.h"
#include "engine/diagnostics/logs/log_backup_helper.h"
#include "engine/diagnostics/logs/log_writer.h"
#include "engine/diagnostics/logs/logs_sender.h"
#include "engine/diagnostics/reports/load_watchdog.h"
#include "engine/online/auth_service.h"
#include "engine/online/leaderboard_service.h"
#include "engine/online/network_reachability_service.h"
#include "engine/online/player_asset_service.h"
#include "engine/online/services_endpoint.h"
#include "engine/online/social/sign_in_services.h"
#include "engine/persistence/database_error_handler.h"
#include "engine/persistence/locale/locale_manager.h"
#include "engine/persistence/records/database_migration_helper.h"
#include "engine/persistence/schema_updater.h"
#include "engine/persistence/sqlite/sqlite_backup_builder.h"
#include "engine/resources/graphics/atlas_pictures_ahead.h"
#include "engine/resources/graphics/text_sprite_asset.h"
#include "engine/resources/res_manager_provider.h"
#include "engine/scenes/hittest/polygons_controller.h"
#include "engine/scenes/location/location_message_dispatcher.h"
#include "engine/scenes/switching/i_scenes_manager.h"
#include "engine/scripting/lua_app_scripts.h"
#include "engine/tournaments/game_on_api.h"
#include "engine/ui/widgets/orvel_image_res_loader.h"
#include "engine/ui/windows/windows_manager.h"
#include "engine/updater/download/downloader_helper.h"
#include "game/analytics/analytics_providers.h"
#include "game/analytics/error_senders.h"
#include "game/analytics/game_analytics_manager.h"
#include "game/analytics/reporting_url_builder.h"
#include "game/app/console_commands.h"
#include "game/app/game_consent.h"
#include "game/data/balance_info_provider.h"
#include "game/data/game_options.h"
#include "game/data/game_remote_config.h"
#include "game/data/player_id_holder.h"
#include "game/data/services_initializator.h"
#include "game/economy/local_notifications.h"
#include "game/events/game_events_manager.h"
#include "game/events/golden_pass/types.h"
#include "game/events/merge/game_event_merge_events.h"
#include "game/events/tournaments/types.h"
#include "game/merge/common/storage/main_db_access.h"
#include "game/scenes/game_chapters.h"
#include "game/screens/cloud/cloud_helper.h"
#include "game/screens/cloud/win_local_sign_in.h"
#include "game/screens/marketing/win_test_message.h"
#include "game/screens/rate_us_controller.h"
#include "game/screens/store/test_store_sheet.h"
#include "game/store/game_ad_manager.h"
#include "game/ui/dialogs/message_box.h"
#include "game/ui/dialogs/window_scale_animation.h"
#include "game/ui/loading/loading_screen_initial.h"
#include "game/ui/stand_ins/test_advert_card.h"
#include "game/updater/game_resources_updater_controller.h"
#include "game/updater/update_time_checker.h"
#include "platform/graphics/gpu/warm_up.h"
#include "platform/graphics/screen.h"
#include "platform/net/url_escapes.h"
#include "platform/objects/frame.h"
#include "platform/objects/waits.h"
#include "platform/os/files.h"
#include "platform/services/in_app_review.h"
#include "platform/services/local_accounts.h"
#include "platform/services/notification_center.h"
#include "platform/services/remote_config_source.h"
#include "platform/time/clock.h"
#include "platform/types/type.h"

#include <algorithm>
#include <filesystem>

namespace Game
{
using namespace ResourceSystem;
using OrvelEngine::Analytics::AnalyticsEvent;

namespace
{
const ConsoleLogger Logger("GameMain");

constexpr int FrameRate = 60;
constexpr int LoadingFrameRate = 1000;
constexpr int SessionTimeoutSeconds = 1200;
constexpr int PluginTimeoutMilliseconds = 20000;
constexpr int ReachabilityIntervalMilliseconds = 1000;
constexpr float StartUpStageLimit = 30;
constexpr float SceneLoadStageLimit = 10;
constexpr int ContentCheckHours = 12;
constexpr int AppUpdateSkipHours = 72;
/// Progress stored by a version below this one cannot be read.
constexpr const char* OldestCompatibleVersion = "1.0.2";

constexpr const char* WindowsScene = "ui_windows";
constexpr const char* PreloadStrings = "preload";
constexpr const char* ConversationStrings = "@conversations";

/// The groups that the root holds for the whole run.
constexpr struct
{
    ResourceType type;
    const char* key;
} SharedGroups[] = {
    {ResourceType::ParticleSprite, "Particles"},
    {ResourceType::Audio, "preload"},
    {ResourceType::Audio, "common"},
};

bool needToSendLogsAtCreation = false;

/// Puts a copy into the log folder, where it is packed along with the logs. The copy leaves the device when the
/// logs are sent: it keeps no service token or session.
void BackUpDatabase()
{
    needToSendLogsAtCreation = true;
    const std::string target = Utils::PathCombine(LogWriter::LogFileFolder(), LogBackupHelper::DatabaseCopyName);
    Result<> cleared = Files::CreateFolder(LogWriter::LogFileFolder());
    if (cleared && (cleared = Files::Remove(target)))
    {
        SQLite::CreateSecretFreeCopy(AppPaths::DatabaseFile(), target);
        return;
    }
    Logger.Error(cleared.Error());
}

void DeleteDatabase()
{
    for (const char* suffix : {"-wal", "-shm", ""})
    {
        if (const Result<> removed = Files::Remove(AppPaths::DatabaseFile() + suffix); !removed)
        {
            Logger.Error(removed.Error());
        }
    }
}

/// Waits for a plug-in, which goes on by itself when it takes too long.
Routine<> WaitWithTimeout(RoutineHandle plugin)
{
    const Stopwatch stopwatch = Stopwatch::StartNew();
    while (plugin.IsRunning() && stopwatch.ElapsedMilliseconds() <= PluginTimeoutMilliseconds)
    {
        co_await NextFrame();
    }
}
} // namespace

GameMain::GameMain() = default;
GameMain::~GameMain() = default;

void GameMain::Describe(Type<GameMain>& type)
{
    type.Base<AppMain>()
        .Field("loadingScreen", &GameMain::loadingScreen)
        .Field("preloadInfoHolder", &GameMain::preloadInfoHolder);
}

void GameMain::OnCreate()
{
    bool readable = true;
    needToSendLogsAtCreation = false;
    Guarded([&] { readable = CheckSave(nullptr) && IfStoredVersionIsBelow(Version(), &BackUpDatabase); });
    needToSendLogs = needToSendLogsAtCreation;
    if (readable)
    {
        AppMain::OnCreate();
    }
}

bool GameMain::IfStoredVersionIsBelow(const std::string& version, void (*action)())
{
    const auto stored = DataAccessLayer::DatabaseMigrationHelper::TryFetchPrevVersion(AppPaths::DatabaseFile());
    if (!stored.error.empty())
    {
        Logger.Error(stored.error);
        if (stored.storageFailed)
        {
            using Alert = Database::DatabaseErrorHandler;
            ShowFatalErrorDialog(Alert::DialogMessage, Alert::DialogOkButton,
                                 [] { Lifecycle::RequestQuit(EXIT_FAILURE); });
        }
        else
        {
            FatalErrorMessage();
        }
        return false;
    }
    if (stored.version && Utils::CompareVersions(*stored.version, version) < 0)
    {
        action();
    }
    return true;
}

bool GameMain::StartEngine()
{
    Screen::SetTargetFrameRate(FrameRate);
    RegisterStartServices();
    const bool started = IfStoredVersionIsBelow(OldestCompatibleVersion, &DeleteDatabase) && AppMain::StartEngine();
    // What the loading screen did not take is not wanted.
    firstPictures.reset();
    return started;
}

void GameMain::ResourcesStarted()
{
    if (loadingScreen)
    {
        firstPictures = std::make_unique<AtlasPicturesAhead>(loadingScreen->ResourcesToLoad());
    }
    // Queued after the loading screen's, which the first frame waits for, and done long before the frames after it
    // ask for them.
    sharedPictures = std::make_unique<AtlasPicturesAhead>(SharedResourceTasks());
}

std::vector<ResourceLoadTask> GameMain::SharedResourceTasks()
{
    std::vector<ResourceLoadTask> tasks =
        preloadInfoHolder ? preloadInfoHolder->GetResourcesForLoading() : std::vector<ResourceLoadTask>();
    for (const auto& group : SharedGroups)
    {
        tasks.emplace_back(group.type, group.key, this);
    }
    return tasks;
}

void GameMain::RegisterStartServices()
{
    // The events' info classes, which the events manager that the scripts make finds here.
    GameEvents::GameEventInfoRegistry eventInfos;
    GameEvents::RegisterTournamentEventInfos(eventInfos);
    GameEvents::RegisterMergeEventInfos(eventInfos);
    GameEvents::RegisterGoldenPassInfo(eventInfos);
    AddService<GameEvents::IGameEventInfos, GameEvents::GameEventInfos>(std::move(eventInfos));
    windowsManager = AddService<IWindowsManager, OrvelEngine::Windows::WindowsManager>();
    windowsManager->RegisterAnimator<UI::WindowScaleAnimation>();
    auto* playerId = AddService<IPlayerIdHolder, Helpers::PlayerIdHolder>();
    const Services::ServicesEndpoint* endpoint = Services::ServicesEndpoint::Current();
    if (endpoint != nullptr && !endpoint->errorLogUrl.empty())
    {
        fireStoreErrorSender =
            std::make_shared<Analytics::FireStoreErrorSender>(endpoint->errorLogUrl, *this, *playerId);
    }
    StartLoadWatchdog(endpoint != nullptr ? endpoint->reportUrl : std::string(), playerId->Id());
    RegisterLogsSender();
    AddService<OrvelEngine::UpdateSystem::IUpdateTimeChecker, UpdateSystem::UpdateTimeChecker>(ContentCheckHours);
    AddService<OrvelEngine::UpdateSystem::IAppUpdateSkipTimeChecker, UpdateSystem::AppUpdateSkipTimeChecker>(
        AppUpdateSkipHours);
    sessionManager = AddService<ISessionManager, SessionManager>(SessionTimeoutSeconds);
    AddService<IFirebaseServicesInitializator, FirebaseServicesInitializator>();
    AddService<IErrorSender, ErrorSender>();
    // With the local services, the remote configuration is theirs unless the settings name another address.
    const auto configSource = endpoint != nullptr && !endpoint->base.empty()
                                  ? std::make_shared<HttpRemoteConfigSource>(
                                        HttpRemoteConfigSource::DefaultTimeoutSeconds, endpoint->base + "/config")
                                  : nullptr;
    AddService<IGameRemoteConfig, GameRemoteConfig>(GameRemoteConfig::GameDefaults(), configSource);
}

namespace
{
/// The address of one log archive: "{base}/prod/logs?f=mg.{platform}.{player}.{archive}.{kind}". The id comes from the
/// settings file, which anyone may have edited, so it goes in escaped, as one part of the value.
LogsSender::UrlBuildFunc LogsUrlBuilder(const std::string& kind)
{
    const Services::ServicesEndpoint* endpoint = Services::ServicesEndpoint::Current();
    const std::string prefix = Format("{0}/logs?f=mg.{1}.{2}.", endpoint->BackendUrl(), Services::BackendPlatformTag(),
                                      Http::EscapeUrl(Container::Get<IPlayerIdHolder>()->Id()));
    return [prefix, kind](const std::string& path) {
        return prefix + std::filesystem::path(path).stem().string() + "." + kind;
    };
}
} // namespace

void GameMain::StartLoadWatchdog(const std::string& reportUrl, const std::string& playerId)
{
    using namespace OrvelEngine::Analytics;
    // The copy leaves the device with a report: it keeps no service token or session.
    Reporting::Report::SetDatabaseCopier(&SQLite::CreateSecretFreeCopy);
    loadWatchdog = std::make_unique<LoadWatchdog>(std::make_shared<GameReportingUrlBuilder>(reportUrl, playerId),
                                                  SharedFrom(Container::TryGet<ILogWriter>()));
    Container::Register<ILoadWatchdog>(loadWatchdog.get());
    startingUp = true;
    WatchStartUp();
}

void GameMain::WatchStartUp()
{
    if (!startingUp)
    {
        return;
    }
    // Reading the consent, a question about a download or a failure to retry, and the time in the background, are the
    // player's, not loading: the start-up is timed in stages around them. A window that closes has had its answer.
    const auto* windows = dynamic_cast<const OrvelEngine::Windows::WindowsManager*>(windowsManager.Get());
    const OrvelEngine::Windows::WindowAbstract* top = windows ? windows->TopWindow() : nullptr;
    const bool waiting = inBackground || (top && !top->IsClosing() && windowsManager->IsModalWindowOpened());
    if (waiting && startUpStage)
    {
        std::exchange(startUpStage, nullptr)->Complete("until the player");
    }
    else if (!waiting && !startUpStage)
    {
        startUpStage =
            OrvelEngine::Analytics::LoadWatchdog::CreateAndRegisterLoadingStage("Start-up", StartUpStageLimit);
    }
}

void GameMain::WatchSceneLoads()
{
    WatchStartUp();
    const bool loading = scenesManager && scenesManager->IsLoading();
    // A load in the background waits for the game to come back, which is no loading time either.
    if (inBackground && sceneLoadStage)
    {
        std::exchange(sceneLoadStage, nullptr)->Complete("until the player");
    }
    else if (loading && !inBackground && !sceneLoadStage)
    {
        sceneLoadStage =
            OrvelEngine::Analytics::LoadWatchdog::CreateAndRegisterLoadingStage("Scene loading", SceneLoadStageLimit);
    }
    else if (!loading && sceneLoadStage)
    {
        std::exchange(sceneLoadStage, nullptr)->Complete(scenesManager ? scenesManager->CurSceneName() : std::string());
    }
}

void GameMain::RegisterLogsSender()
{
    if (Services::ServicesEndpoint::Current() == nullptr)
    {
        return;
    }
    AddService<ILogsSender, LogsSender>(LogsUrlBuilder("logs"));
    if (std::exchange(needToSendLogs, false))
    {
        StartRoutine(this, SendBackupLogs());
    }
}

Routine<> GameMain::SendBackupLogs()
{
    // The archives carry the player's logs and a copy of the save: like a report, they leave the device only once the
    // player has answered the privacy dialog, which this start may still be waiting for.
    while (!LogBackupComplete() || !GameConsent::IsPrivacyShown())
    {
        co_await NextFrame();
    }
    std::string version = Version();
    std::ranges::replace(version, '.', '_');
    const auto sender = std::make_shared<LogsSender>(LogsUrlBuilder(version + "logs"));
    if (auto* registered = Container::TryGet<ILogsSender>())
    {
        registered->PrepareBackupsLogs();
    }
    sender->SendBackupLogsAsync(nullptr);
}

void GameMain::RegisterServices()
{
    const Services::ServicesEndpoint* endpoint = Services::ServicesEndpoint::Current();
    if (endpoint == nullptr)
    {
        return;
    }
    const std::string appName = AppGlobal::IsSandbox() ? "app.merge.dev" : "app.merge";
    auto* auth = AddService<Services::IAuthService, Services::AuthService>(
        endpoint->BackendUrl(), appName, Container::Get<IPlayerIdHolder>()->Id(), endpoint->Signing(appName),
        endpoint->passwordMarkers);
    AddService<Services::ILeaderboardService, Services::LeaderboardService>(*auth);
    AddService<Services::IPlayerAssetService, Services::PlayerAssetService>(*auth);
}

void GameMain::RegisterOnlineServices()
{
    const Services::ServicesEndpoint* endpoint = Services::ServicesEndpoint::Current();
    // The social network and the sign-ins are local stand-ins served by this run's services.
    if (endpoint != nullptr)
    {
        LocalAccounts::SetPrompt(Windows::WinLocalSignIn::Prompt());
        Social::IFacebook* facebook = Social::RegisterFacebook(endpoint->base);
        AnalyticsManager->Register(std::make_shared<Analytics::FacebookAnalytics>(*facebook));
    }
    AddService<Services::INetworkReachabilityService, Services::NetworkReachabilityService>(
        ReachabilityIntervalMilliseconds);
    // The tournament service, with the game key of the build's flavour; without the services there is none, and the
    // tournaments stay off.
    if (endpoint != nullptr)
    {
        AddService<GameOn::Api::IGameOnApi, GameOn::Api::GameOnApi>(
            endpoint->base + "/v1",
            AppGlobal::IsSandbox() ? endpoint->tournamentSandboxKey : endpoint->tournamentReleaseKey);
    }
    RegisterServices();
    if (endpoint != nullptr)
    {
        Social::RegisterSignInSystems(endpoint->base);
    }
}

bool GameMain::LoadInitialResources()
{
    if (!LocaleManager::Instance()->LoadStrings("Assets/GameData/_scenes/ui/_locale/_preload", PreloadStrings))
    {
        FatalErrorMessage();
        return false;
    }
    TextSpriteAsset::SetDefault(Orvel_TextSpriteAsset::Load("text_sprites"));
    return true;
}

bool GameMain::_createOrUpdateDb(Database::IDatabaseConnection& connection, Database::Schema::ISchemaUpdater& updater)
{
    return AppMain::_createOrUpdateDb(connection, updater) &&
           Database::Schema::SchemaUpdater("db_schema_game", "game_version", connection).ExecuteUpdate() &&
           (!MergeGames::Common::BaseDbAccessAbstract::HoldsBoards(connection) ||
            (MergeGames::Common::BaseDbAccessAbstract::EmptyRowsOfLostKeys(connection) &&
             MergeGames::Common::BaseDbAccessAbstract::KeepOneRowPerCell(connection) &&
             MergeGames::MergeGame::DbAccess::NumberInventorySlots(connection) &&
             MergeGames::MergeGame::DbAccess::NumberOpenTasks(connection) &&
             MergeGames::MergeGame::DbAccess::NumberStackedItems(connection)));
}

std::shared_ptr<OrvelEngine::Chapters::IChaptersManager> GameMain::CreateChaptersManager()
{
    return SharedFrom(AddService<Chapters::IGameChaptersManager, Chapters::GameChaptersManager>());
}

void GameMain::SetLoadingScreen(ILoadingScreenProvider& provider)
{
    provider.SetLoadingScreen(loadingScreen);
}

Routine<bool> GameMain::InitUpdatableData()
{
    loadingScreen->Show(LoadingScreenType::Endless);
    co_await NextFrame();

    GameOptions::Instance()->Load();
    GameOptions::Instance()->Apply();
    if (!co_await AppMain::InitUpdatableData())
    {
        co_return false;
    }

    // This second show keeps the screen up until the application script has the first scene ready.
    loadingScreen->Show(LoadingScreenType::Endless);
    co_await LoadSharedResources();
    if (!co_await LoadWindowsScene())
    {
        co_return false;
    }
    co_await WaitPluginInitialization();
    if (!GameConsent::IsPrivacyShown())
    {
        co_await GameConsent::ShowPrivacyDialog();
    }
    // While the rest starts and the main screen loads, the renderer generates the code of what the main screen's first
    // frame draws, so that it shows at once; the loading screen's spinner may stand still meanwhile.
    Launch::ListMainScreenDrawingStates();
    Platform::RendererWarmUp::HoldFrames();
    Platform::RendererWarmUp::RunAside();
    // Once it goes the frames draw again, and what later screens draw is warmed while the main screen rests.
    loadingScreen->SetOnHide([shown = loadingScreen->OnHide()] {
        Platform::RendererWarmUp::ShowFrames();
        Launch::ListLaterDrawingStates();
        shown();
    });

    Container::Get<IMessageBoxProvider>()->SetMessageBox(std::make_shared<MessageBox>());
    AddService<IBalanceInfoProvider, BalanceInfoProvider>();
    RegisterAnalytics();
    RegisterOnlineServices();
    Store::InstallTestStore();
    RegisterAds();
    SubscribeAnalyticsToAds();
    const bool needRestart = co_await CompleteContent();

    sessionManager->OnNewSession.AddListener(this, &GameMain::OnNewSession);
    if (needRestart)
    {
        RestartEngineComponent::Restart();
    }
    RegisterLocalNotifications();
    co_return true;
}

namespace
{
std::shared_ptr<UpdateSystem::GameResourcesUpdaterController> MakeUpdaterController()
{
    auto controller = std::make_shared<UpdateSystem::GameResourcesUpdaterController>(
        Container::TryGet<Analytics::IGameAnalyticsManager>(), Container::TryGet<ILoadingScreenProvider>(),
        Container::TryGet<IMessageBoxProvider>(), Container::TryGet<INativePlugin>(),
        Container::TryGet<OrvelEngine::UpdateSystem::IUpdateTimeChecker>(),
        Container::TryGet<OrvelEngine::UpdateSystem::IAppUpdateSkipTimeChecker>());
    // Only the installed version's packs are completed here; the move to a newer version is the content's to make.
    controller->SetSkipUpdateDelayCheck(true);
    controller->SetSkipResourcesVersionUpdate(true);
    return controller;
}
} // namespace

Routine<bool> GameMain::CompleteContent()
{
    OrvelEngine::UpdateSystem::DownloaderHelper::InitHelper();
    UpdateSystem::GameResourcesUpdaterController::SetFirstWindowShow(true);
    const auto controller = MakeUpdaterController();
    bool needRestart = false;
    co_await controller->TryCheckAndDownloadUpdates([&needRestart] { needRestart = true; });
    co_return needRestart;
}

void GameMain::OnNewSession()
{
    const auto* screens = Container::TryGet<ILoadingScreenProvider>();
    const ILoadingScreen* screen = screens ? screens->Current() : nullptr;
    const Node* scene = scenesManager->CurSceneRoot();
    const bool hiddenObjectLocation = scene && scene->GetComponent<IHoLocation>();
    if (scenesManager->IsLoading() || hiddenObjectLocation || (screen && screen->IsShown()) ||
        windowsManager->IsModalWindowOpened())
    {
        return;
    }
    RoutineStarter::StartRoutine(CheckContentInNewSession());
}

Routine<> GameMain::CheckContentInNewSession()
{
    const auto controller = MakeUpdaterController();
    controller->SetOnNewAppVersion([] {
        if (auto* messages = Container::TryGet<ILocationMessageDispatcher>())
        {
            messages->SendMessage("main_screen", "new_app_version");
        }
    });
    bool needRestart = false;
    co_await controller->TryCheckAndDownloadUpdates([&needRestart] { needRestart = true; });
    if (needRestart)
    {
        RestartEngineComponent::Restart();
    }
}

Routine<> GameMain::LoadSharedResources()
{
    // Side by side, so that the sounds are decoded while the particles' pictures go up, rather than in turn.
    std::vector<Routine<>> loads;
    for (const ResourceLoadTask& task : SharedResourceTasks())
    {
        loads.push_back(task.LoadAsync());
    }
    for (Routine<>& load : loads)
    {
        co_await load;
    }
    sharedPictures.reset();
    LocaleManager::Instance()->LoadStrings("Assets/GameData/conversations/strings", ConversationStrings);
}

void GameMain::UnloadResources()
{
    for (const auto& group : SharedGroups)
    {
        if (auto* manager = ResManagerProvider::Get(group.type); manager->HasResource(group.key, this))
        {
            manager->UnLoadResource(group.key, this);
        }
    }
    LocaleManager* locale = LocaleManager::Instance();
    if (locale && locale->IsGroupExists(ConversationStrings))
    {
        locale->DeleteGroup(ConversationStrings);
    }
}

Routine<bool> GameMain::LoadWindowsScene()
{
    const Completion<bool> loaded;
    scenesManager->LoadScene(WindowsScene, LoadingScreenType::None, loaded);
    const bool success = co_await loaded;
    co_return success && scenesManager->SceneSetActive(WindowsScene, true);
}

Routine<> GameMain::WaitPluginInitialization()
{
    co_await WaitWithTimeout(StartRoutine(this, Container::Get<IFirebaseServicesInitializator>()->IsInitialized()));
    AddService<Analytics::IFirebaseAnalyticsProvider, Analytics::FirebaseAnalyticsProvider>(*sessionManager);
    co_await WaitWithTimeout(StartRoutine(this, Container::Get<IGameRemoteConfig>()->FetchDataAsync()));
}

void GameMain::RegisterAnalytics()
{
    auto* analytics = AddService<OrvelEngine::Analytics::IAnalyticsManager, Analytics::GameAnalyticsManager>(
        *scenesManager, *Container::Get<IPlayerIdHolder>(), *sessionManager, *Container::Get<IBalanceInfoProvider>());
    Container::Register<Analytics::IGameAnalyticsManager>(analytics);
    AnalyticsManager = analytics;
    if (loadWatchdog)
    {
        loadWatchdog->RegisterAnalyticsManager(SharedFrom<OrvelEngine::Analytics::IAnalyticsManager>(analytics));
    }
    auto* attribution = AddService<Analytics::IAppsFlyerAnalytics, Analytics::AppsFlyerAnalytics>(GetNode());
    analytics->Register(
        SharedFrom<Analytics::IAnalyticsProvider>(Container::Get<Analytics::IFirebaseAnalyticsProvider>()));
    analytics->Register(SharedFrom<Analytics::IAnalyticsProvider>(attribution));
}

void GameMain::RegisterAds()
{
    UI::TestAdvertCard::UseAsPresenter();
    DesktopInAppMessages::SetPresenter(Windows::WinTestMessage::Presenter());
    // The network starts at once off a phone, where no first-run delay is wanted.
    Ads::GameAdManager& ads = Ads::GameAdManager::CreateAdManager(Container::TryGet<ILoadingScreenProvider>(), this,
                                                                  sessionManager.Get(), true, 0);
    Container::Register<Ads::IGameAdManager>(&ads);
    adManager = &ads;
}

void GameMain::SubscribeAnalyticsToAds()
{
    auto* firebase = Container::Get<Analytics::IFirebaseAnalyticsProvider>();
    auto* ads = Container::TryGet<Ads::IGameAdManager>();
    if (ads != nullptr)
    {
        Container::Get<Analytics::IGameAnalyticsManager>()->SubscribeToAdManagerEvents(*ads, *firebase);
    }
    firebase->SubscribeToPropertiesEvents(Container::TryGet<Analytics::IAppsFlyerAnalytics>(), ads, *this);
}

void GameMain::RegisterLocalNotifications()
{
    auto* notifications = AddService<ILocalNotificationProvider, LocalNotificationProvider>(
        std::make_shared<DesktopNotificationCenter>());
    notifications->CancelAllNotifications();
    notifications->OnRegisterNotificationEvent.AddListener(&NotificationEvent);
}

Routine<bool> GameMain::OnGameInitialized()
{
    AddService<Helpers::IRateUsController, Helpers::RateUsController>(std::make_shared<DesktopReviewClient>());
    if (Services::ServicesEndpoint::Current() != nullptr)
    {
        AddService<Helpers::ICloudHelper, Helpers::CloudHelper>();
    }
    co_await windowsManager->LoadMainResources();

    loadingScreen->Hide();
    const bool succeeded = LuaAppScriptReflection::CallHook("extern_OnGameInitialized") && ContentScriptsLoaded();
    if (succeeded)
    {
        RaiseGameInitialized();
        consoleCommands = std::make_shared<ConsoleCommands>();
        consoleCommands->Register();
        startingUp = false;
        if (startUpStage)
        {
            std::exchange(startUpStage, nullptr)->Complete();
        }
    }
    co_return succeeded;
}

void GameMain::OnUpdate()
{
    UpdateFrameRate();
    WatchSceneLoads();
    AppMain::OnUpdate();
}

void GameMain::UpdateFrameRate() const
{
    // Loading takes a frame for each atlas, so frames run uncapped unless the wait is for the player or an ad.
    if (const auto* screens = Container::TryGet<ILoadingScreenProvider>())
    {
        const ILoadingScreen& screen = *screens->Current();
        const bool loading =
            screen.IsShown() && screen.Type() != LoadingScreenType::Quick && !windowsManager->IsModalWindowOpened();
        Screen::SetTargetFrameRate(loading ? LoadingFrameRate : FrameRate);
    }
}

void GameMain::OnApplicationPause(bool paused)
{
    AppMain::OnApplicationPause(paused);
    inBackground = paused;
    WatchSceneLoads();
    if (sessionManager)
    {
        paused ? sessionManager->Pause() : sessionManager->Resume();
    }
    if (AnalyticsManager)
    {
        AnalyticsManager->Send(AnalyticsEvent(paused ? "app_focus_lost" : "app_focus_gain"));
    }
}

void GameMain::OnApplicationQuit()
{
    AppMain::OnApplicationQuit();
    if (AnalyticsManager)
    {
        AnalyticsManager->Send(AnalyticsEvent("app_quit"));
    }
}

void GameMain::ApplicationOnLowMemory(std::int64_t usedMemory)
{
    if (AppInitialized())
    {
        AnalyticsManager->Send(AnalyticsEvent("memory_warning").AddMetric("size", static_cast<double>(usedMemory)));
    }
}

void GameMain::OnDestroy()
{
    // The root sets the quitting flag before this runs, at the end of the process and before a soft restart alike: the
    // run's ad manager goes with the run, and the next start makes one that starts the network afresh.
    if (adManager && AppGlobal::IsAppQuitting())
    {
        adManager->Dispose();
    }
    if (loadWatchdog)
    {
        loadWatchdog->Dispose();
    }
    if (sessionManager)
    {
        sessionManager->Pause();
    }
    // Left by a start that threw on its way: it holds packs open, which go with the engine.
    firstPictures.reset();
    // Held by this start until its loading screen goes: a soft restart before then must not leave the next start
    // drawing one frame in ten.
    Platform::RendererWarmUp::ShowFrames();
    AppMain::OnDestroy();
}

void GameMain::ShowFatalErrorMessage(Callback<void()> onComplete)
{
    const LocaleManager* locale = LocaleManager::Instance();
    if (locale && locale->IsGroupExists(PreloadStrings))
    {
        ShowFatalErrorDialog(locale->GetString(PreloadStrings, "FATAL_ERROR"),
                             locale->GetString(PreloadStrings, "BTN_OK"), std::move(onComplete));
    }
    else
    {
        ShowFatalErrorDialog("An unknown error has occurred. Try to restart the application.", "OK",
                             std::move(onComplete));
    }
}
} // namespace Game

/*
 * Brings the engine up in stages, runs it frame by frame and takes it down again. Control passes
 * from OnCreate through OnStart and three loading stages to StartEngine, which ends by launching
 * the coroutine StartGame. Save failures are left with databaseErrorHandler and script failures in
 * failedScript and startUpAlert; HandleInitializationError later picks the dialog from them. The
 * flag rootCreated decides whether OnStart, OnLowMemory and OnDestroy act at all, while
 * appInitialized holds back updates and the focus and pause hooks until StartGame has succeeded.
 */
#include "engine/app/app_main.h"

#include "engine/app/configuration.h"
#include "engine/app/disk_space_checker.h"
#include "engine/app/loading_screen_provider.h"
#include "engine/app/services.h"
#include "engine/core/app_global.h"
#include "engine/core/app_info.h"
#include "engine/core/app_paths.h"
#include "engine/core/container.h"
#include "engine/core/device/native_plugin.h"
#include "engine/core/logger.h"
#include "engine/core/paths.h"
#include "engine/core/routine_starter.h"
#include "engine/core/time/service_clock.h"
#include "engine/diagnostics/analytics/analytics_manager.h"
#include "engine/diagnostics/counters.h"
#include "engine/diagnostics/crash_logger.h"
#include "engine/diagnostics/logs/log_backup_helper.h"
#include "engine/diagnostics/logs/log_message_handler.h"
#include "engine/diagnostics/logs/log_migration_helper.h"
#include "engine/diagnostics/logs/log_writer.h"
#include "engine/diagnostics/memory_info.h"
#include "engine/media/effects/shader_effects_manager.h"
#include "engine/persistence/data_access.h"
#include "engine/persistence/data_requester_local.h"
#include "engine/persistence/database_error_handler.h"
#include "engine/persistence/locale/locale_manager.h"
#include "engine/persistence/queries_holder.h"
#include "engine/persistence/save_check.h"
#include "engine/persistence/schema_updater.h"
#include "engine/persistence/sqlite/sqlite_connection.h"
#include "engine/persistence/timers/timers_scheduler.h"
#include "engine/resources/bundles/asset_bundles_manager.h"
#include "engine/resources/catalogue/install_time_play_asset.h"
#include "engine/resources/catalogue/res_paths_provider.h"
#include "engine/resources/catalogue/zip_packs_manager.h"
#include "engine/resources/graphics/text_sprite_asset.h"
#include "engine/resources/res_manager_provider.h"
#include "engine/resources/zip/zip_error.h"
#include "engine/scenes/chapters/chapters_manager.h"
#include "engine/scenes/inventory/inventory.h"
#include "engine/scenes/location/location_message_dispatcher.h"
#include "engine/scenes/manager/scenes_manager.h"
#include "engine/scripting/lua_app_scripts.h"
#include "engine/scripting/lua_script_helper.h"
#include "engine/scripting/lua_scripts_file_systems.h"
#include "engine/store/payment_manager.h"
#include "engine/ui/windows/message_box.h"
#include "platform/core/console.h"
#include "platform/lua/lua_state.h"
#include "platform/objects/frame.h"
#include "platform/objects/waits.h"
#include "platform/os/files.h"
#include "platform/os/folders.h"
#include "platform/os/settings.h"
#include "platform/time/clock.h"
#include "platform/types/type.h"
#include <filesystem>

#include <cstdlib>
#include <stdexcept>

namespace OrvelEngine
{
using namespace ResourceSystem;
using Memory::MemoryInfo;

namespace
{
const ConsoleLogger Logger("AppMain");

// Key of the version among the global values of the save itself, so unlike the setting below it
// travels with a copied or restored save.
constexpr const char* AppVersionKey = "app_version";
/// Set while the save is a new game's that no start has yet carried through: kept beside the save, not in it, so that
/// neither a copy of the save nor a restore brings it along.
constexpr const char* NewSaveSetting = "new_save_unstarted";
// Least time between two low-memory notifications that are acted on.
constexpr double LowMemoryIntervalSeconds = 15;

// The answer handler of the fatal dialogs here. It is a free function, so it holds no reference to
// the root, and the process reports failure to whoever launched it.
void QuitAfterFailure()
{
    Lifecycle::RequestQuit(EXIT_FAILURE);
}

void LogLibraryVersions()
{
    // The Lua version is read from a temporary state, because the application's own scripts are
    // not up this early.
    Logger.InfoFormat("{0} {1} uses {2}", "Orvel Lua binding", AppInfo::Version(),
                      LuaState().GetGlobal("_VERSION").ToString());
    Logger.Info(DovaDiz::Version());
    Logger.Info(Database::SQLite::SqliteConnection::GetVersionString());
}

/// Runs a step that shows its own dialog when it fails. False when it threw instead.
template <class Step>
bool RunsThrough(Step step)
{
    try
    {
        // The step's own result is dropped. A StartEngine that returns false has already shown its
        // dialog and still counts as run through, so the caller does not show a second one.
        step();
        return true;
    }
    catch (const std::exception& exception)
    {
        Console::Exception(exception);
        return false;
    }
}
} // namespace

void AppMain::Describe(Type<AppMain>& type)
{
    type.Base<Component>()
        .Base<IAppMain>()
        .Property("AppInitialized", &AppMain::AppInitialized)
        .Method("FatalErrorMessage", &AppMain::FatalErrorMessage);
}

std::string AppMain::Version() const
{
    return AppInfo::Version();
}

// Valid only once OpenDatabase has settled the value; an earlier call throws instead of returning
// a misleading empty version.
std::string AppMain::PreviousVersion() const
{
    if (!previousVersion)
    {
        throw std::logic_error("AppMain: PreviousVersion is not initialized yet!");
    }
    return *previousVersion;
}

void AppMain::Stop()
{
    AppGlobal::SetAppQuittingFlag(true);
    GetNode().SetActive(false);
    // StartGame runs as a routine owned by this object, so stopping here also ends a start-up that
    // is still in progress.
    StopRoutines(this);
}

void AppMain::OnCreate()
{
    StartLogs();
    // Stop, OnApplicationQuit and OnDestroy set this flag. A root created later in the same
    // process must clear it or it would start out as quitting.
    AppGlobal::SetAppQuittingFlag(false);
    Container::Register<IAppMain>(this);
    // Set last, so it vouches for the logs and the registration above. An override that does not
    // call this method leaves it false, and OnStart then does nothing.
    rootCreated = true;
}

void AppMain::StartLogs()
{
    LogMessageHandler::Init();
    // The writer begins its part first, so that the packing leaves only this run's part out, never the part of a run
    // that ended earlier in this process.
    const auto logWriter = std::make_shared<LogWriter>();
    Container::Register<ILogWriter>(logWriter);
    logWriter->Start();
    // The backup starts from the migration's completion callback, so the two never work on the
    // logs at once. The flag is captured as a shared pointer rather than through the root, and it
    // becomes true whether or not the backup succeeded: it means finished, not successful.
    LogMigrationHelper().StartAsync(
        [complete = logBackupComplete](bool) { LogBackupHelper::StartAsync([complete](bool) { *complete = true; }); });

    Console::SetStackCapture(LogType::Log, false);
    Console::SetStackCapture(LogType::Warning, false);
}

void AppMain::OnStart()
{
    if (!rootCreated)
    {
        return;
    }
    // The configuration's constructor throws when its asset can't be loaded; RunsThrough turns
    // that into false, so the player gets a message instead of an escaping exception.
    const bool configured = RunsThrough([] {
        Container::Register<Analytics::ICrashLogger>(std::make_shared<Analytics::CrashLogger>());
        Container::Register<Configuration::IConfiguration>(
            std::make_shared<Configuration::OrvelConfiguration>(AppGlobal::IsSandbox() ? "develop" : "release"));
    });
    if (!configured)
    {
        // The text is fixed English because LocaleManager is initialized only later, in
        // StartResources.
        MessageBoxNative().Message("Critical error", "Please reinstall the application", "OK", &QuitAfterFailure);
        return;
    }
    LoadingStage1();
}

void AppMain::LoadingStage1()
{
    // Must come before the check below, whose constructor fetches the native plugin from the
    // container.
    NativePlugin::Builder::Register();
    // The next stage runs only once there is enough space. Until then start-up rests in the
    // checker's dialog.
    DiskSpaceChecker().Check({this, &AppMain::LoadingStage2});
}

void AppMain::LoadingStage2()
{
    const auto assetPack = std::make_shared<GoogleInstallTimePlayAsset>();
    Container::Register<IGoogleInstallTimePlayAsset>(assetPack);
    // Waits only for an asset pack that is in use and not yet there; otherwise the next stage
    // follows at once, in the same call.
    if (assetPack->IsActive() && !assetPack->IsReady())
    {
        RoutineStarter::StartRoutine(assetPack->WaitForAsset({this, &AppMain::LoadingStage3}));
    }
    else
    {
        LoadingStage3();
    }
}

void AppMain::LoadingStage3()
{
    // Added only now, after the first space check has passed, so a resume during that check can't
    // open a second dialog. The event used is the one raised even before the application is
    // initialized.
    OnApplicationPauseUnsafeEvent.AddListener(this, &AppMain::CheckFreeSpaceOnResume);
    // Before any flow of this run, the game's included, makes its own files there; the data folder is this process's
    // alone.
    AppPaths::RemoveCacheLeftovers();
    if (!RunsThrough([this] { StartEngine(); }))
    {
        // Reached only when StartEngine threw; its ordinary failures have shown their dialog by
        // then.
        HandleInitializationError();
    }
}

void AppMain::CheckFreeSpaceOnResume(bool paused)
{
    // The exchange sets the flag and gives its old value in one step. The first resume finds false
    // and checks; further resumes while the dialog is open find true and do nothing. With enough
    // space the callback runs inside Check, so the flag is cleared again at once.
    if (!paused && !std::exchange(checkFreeSpaceDialogIsActive, true))
    {
        DiskSpaceChecker().Check({this, [this] { checkFreeSpaceDialogIsActive = false; }});
    }
}

bool AppMain::StartEngine()
{
    LogLibraryVersions();
    // Comes first among the resources, since without the packs there is no content to go on with.
    // The alert names the package file so that the player can tell what is damaged.
    if (!ZipPacksManager::Init())
    {
        ShowStartUpAlert(
            StartUpAlerts::DamagedContent((Folders::Content() / ZipPacksManager::PackageFileName).string()));
        return false;
    }
    Container::Register<ITextSpriteAssetsHolder>(std::make_shared<TextSpriteAssetsHolder>());
    Container::Register<IServiceClock>(std::make_shared<ServiceClock>());
    NativeUtils::ShowStorageInfo();

    const auto messageBoxProvider = CreateMessageBoxProvider();
    messageBoxProvider->SetMessageBox(std::make_shared<MessageBoxNative>());
    Container::Register<IMessageBoxProvider>(messageBoxProvider);
    // Has to exist before OpenDatabase, where CheckSave reports to it, and before the listener
    // below, which takes its own copy of the reference.
    databaseErrorHandler = AddService<Database::IDatabaseErrorHandler, Database::DatabaseErrorHandler>();
    // Settings that cannot be saved are lost as surely as progress, and the player is told the same way.
    Settings::SetFailureListener([errorHandler = databaseErrorHandler](const std::filesystem::path& file) {
        constexpr std::int64_t FullBelowBytes = 64 * 1024;
        if (errorHandler)
        {
            const std::filesystem::path folder = file.parent_path();
            // Free space that can't be determined counts as 0 and so as full. With 40000 bytes
            // left the failure is reported as Full, since that is below 65536; with exactly 65536
            // it is Unwritable.
            const bool full = Files::FreeSpace(folder).value_or(0) < FullBelowBytes;
            errorHandler->StorageFailureOccurred(
                full ? Database::StorageFailure::Full : Database::StorageFailure::Unwritable, folder.string());
        }
    });

    AppGlobal::InitAppVars();
    StartResources();
    scenesManager = AddService<IScenesManager, ScenesManager>();
    // No dialog here: an override that returns false has to have shown its own.
    if (!LoadInitialResources())
    {
        return false;
    }
    if (!OpenDatabase())
    {
        HandleInitializationError();
        return false;
    }

    const auto loadingScreenProvider = CreateLoadingScreenProvider();
    SetLoadingScreen(*loadingScreenProvider);
    // The loading screen's resources are requested before the provider is registered, so those who
    // find it in the container get one with a current screen.
    loadingScreenProvider->Current()->LoadResources();
    Container::Register<ILoadingScreenProvider>(loadingScreenProvider);

    // Returns as soon as the routine is launched. True therefore means that the game is starting,
    // not that it has started; StartGame handles its later failures itself.
    StartRoutine(this, StartGame());
    return true;
}

void AppMain::StartResources()
{
    AssetBundlesManager& bundles = AssetBundlesManager::Instance();
    bundles.InitResources();
    // Keeps bundles loaded during start-up, when nothing may be using them yet. StartGame turns
    // automatic unloading back on when it succeeds.
    bundles.SetAutoUnloadBundlesFlag(this, false);
    // The hook sits after InitResources, because overrides may begin loading from the packs here.
    ResourcesStarted();
    AddService<ILuaFileSystem, ZipLuaScriptsFileSystem>();
    Effects::ShaderEffectsManager::Initialize();
    LocaleManager::Initialize();
}

bool AppMain::OpenDatabase()
{
    // Must be asked before CreateOrUpdateDb, which opens the database file.
    const bool existed = Files::IsFile(AppPaths::DatabaseFile());
    if (!existed)
    {
        // Noted before the save is begun: a start that a kill or a soft restart ends before the game is up leaves the
        // next one a save on the disk that is still a new game's.
        Settings::SetInt(NewSaveSetting, 1);
        // Flushed at once, since a note still in memory would be lost in the very kill it is meant
        // to survive.
        Settings::Flush();
    }
    // The order matters: the schema is brought up to date before the requester and the queries are
    // set up on it, and the first failure skips the rest.
    if (!CreateOrUpdateDb() || !DataRequesterLocal::Initialize() || !QueriesHolder::Initialize())
    {
        return false;
    }
    DataAccess::Initialize();
    saveBegunThisRun = !existed || Settings::GetInt(NewSaveSetting) == 1;

    // A new game's save without a version is one whose first start ended before it stored it: still a fresh
    // install, not an update from the oldest version.
    if (existed && (!saveBegunThisRun || DataAccess::Instance()->GlobalValueIsExists(AppVersionKey)))
    {
        // A save that has no version and is not a new game's is taken as "1.0", so it goes through
        // the update hooks. A new save that did store its version is read back normally.
        previousVersion = DataAccess::Instance()->GlobalValueGetAs<std::string>(AppVersionKey, "1.0");
    }
    else
    {
        // On a fresh install both versions are equal, for example "1.4" and "1.4", so the
        // version-change hooks stay silent.
        previousVersion = Version();
        DataAccess::Instance()->GlobalValueSet(AppVersionKey, Version());
    }
    return true;
}

// Static, and able to work without an error handler: with one the failure is only reported there
// and HandleInitializationError shows it later, without one the dialog appears right here.
bool AppMain::CheckSave(Database::IDatabaseErrorHandler* errorHandler)
{
    const std::string databaseFile = AppPaths::DatabaseFile();
    const Database::SaveCheck::Outcome outcome = Database::SaveCheck::CheckAndKeep(databaseFile);
    if (outcome)
    {
        return true;
    }
    Logger.ErrorFormat("The save '{0}' can't be used: {1}. {2}", databaseFile, outcome.problem,
                       outcome.keptAs.empty() ? std::string("It is left as it was.")
                                              : "It is kept as '" + outcome.keptAs + "'.");
    if (errorHandler != nullptr)
    {
        const std::filesystem::path folder = std::filesystem::path(databaseFile).parent_path();
        // An unwritable save is a matter of its folder, so the folder is named; for other failures
        // it is the file itself.
        errorHandler->StorageFailureOccurred(
            *outcome.failure, outcome.failure == Database::StorageFailure::Unwritable ? folder.string() : databaseFile,
            outcome.keptAs);
        return false;
    }
    const Database::StorageAlert alert = outcome.Alert(databaseFile);
    // Stands in when no plugin is registered yet, so the dialog does not depend on how far
    // start-up got.
    NativePlugin::DesktopNativePlugin unregistered;
    INativePlugin* plugin = Container::TryGet<INativePlugin>();
    (plugin ? plugin : &unregistered)
        ->ShowFatalErrorDialog(alert.title, alert.message, alert.button, &QuitAfterFailure);
    return false;
}

bool AppMain::CreateOrUpdateDb()
{
    // Before the first write of the run, which would make a damaged save, or a stray log, part of it for good.
    if (!CheckSave(databaseErrorHandler.Get()))
    {
        return false;
    }
    Database::SQLite::SqliteConnection connection;
    if (!connection.Open(AppPaths::DatabaseFile()))
    {
        return false;
    }
    Database::Schema::SchemaUpdater updater("db_schema_engine", "engine_version", connection);
    const bool updated = _createOrUpdateDb(connection, updater);
    // Close is on the left of the && so that it runs even when the update failed. A failing close
    // also counts as failure.
    return connection.Close() && updated;
}

// Runs the engine's own schema only. An override receives the connection already open and must
// leave closing it to the caller.
bool AppMain::_createOrUpdateDb(Database::IDatabaseConnection&, Database::Schema::ISchemaUpdater& updater)
{
    return updater.ExecuteUpdate();
}

std::shared_ptr<IMessageBoxProvider> AppMain::CreateMessageBoxProvider()
{
    return std::make_shared<MessageBoxProvider>();
}

std::shared_ptr<ILoadingScreenProvider> AppMain::CreateLoadingScreenProvider()
{
    return std::make_shared<LoadingScreenProvider>();
}

std::shared_ptr<Chapters::IChaptersManager> AppMain::CreateChaptersManager()
{
    return std::make_shared<Chapters::ChaptersManager>();
}

void AppMain::SetLoadingScreen(ILoadingScreenProvider& provider)
{
    provider.SetLoadingScreen(nullptr);
}

// Runs the overridable steps one after another and turns a false result, an exception or a broken
// script into the same failure path.
Routine<bool> AppMain::StartGame()
{
    *failedScript = std::nullopt;
    // Keeps the first error only, as later ones are often just its consequences. The lambda shares
    // ownership of the slot instead of pointing to the root, so it stays valid if the routine is
    // stopped before the listener is removed.
    LuaScriptHelper::SetLoadFailureListener([failed = failedScript](const std::string& error) {
        if (!*failed)
        {
            *failed = error;
        }
    });
    bool succeeded = false;
    try
    {
        // co_await binds tighter than &&, so the script check runs after the step has finished,
        // and only if it gave true. A step that succeeds while one of its scripts failed to load
        // still ends the start.
        succeeded = co_await InitUpdatableData() && ContentScriptsLoaded();
        if (succeeded)
        {
            succeeded = co_await OnUpdatableDataInitialized() && ContentScriptsLoaded();
        }
    }
    catch (const std::exception& exception)
    {
        Console::Exception(exception);
        succeeded = false;
    }
    // Reached on success and failure alike, because exceptions are caught above. Scripts that fail
    // to load after this point no longer count against the start.
    LuaScriptHelper::SetLoadFailureListener(nullptr);
    if (!succeeded)
    {
        HandleInitializationError();
        co_return false;
    }

    if (const LuaScriptHelper* script = LuaAppScriptReflection::LuaHelper())
    {
        // Looked up once and kept, since OnUpdate calls it on each frame.
        externOnUpdateFunc = script->GetFunction("extern_OnUpdate");
    }
    // Set after the update function is stored, so the first OnUpdate that gets through finds it.
    appInitialized = true;
    AssetBundlesManager::Instance().SetAutoUnloadBundlesFlag(this, true);

    Logger.Info("Application was initialized");
    if (const auto used = MemoryInfo::TryGetUsedMemory())
    {
        Logger.InfoFormat("MemoryInfo: Used memory: '{0}'", MemoryInfo::GetFormattedStr(*used));
    }
    co_return true;
}

// A step for games that fetch data before the services and scripts start; the engine itself has
// nothing to do here.
Routine<bool> AppMain::InitUpdatableData()
{
    co_return true;
}

// Creates the gameplay services, then runs the script hooks with a frame between them. The
// services come before Lua, so scripts can rely on them from their first line.
Routine<bool> AppMain::OnUpdatableDataInitialized()
{
    // Also lets a soft restart that the previous step asked for take hold before anything else is created.
    co_await NextFrame();

    databaseErrorHandler->EngineInitialized();
    RegisterGameplayServices();
    if (!InitLua())
    {
        co_return false;
    }
    // Worked out once, before the new version is stored at the end; both hooks and that write must
    // agree on the answer.
    const bool versionChanged = Utils::CompareVersions(Version(), PreviousVersion()) > 0;
    if (versionChanged)
    {
        Logger.WarningFormat("App version changed from {0} to {1}", PreviousVersion(), Version());
        AssetBundlesManager::CleanupOldResources();
        LuaAppScriptReflection::CallHook("extern_OnAppVersionChanged", PreviousVersion(), Version());
    }
    co_await NextFrame();

    LuaAppScriptReflection::CallHook("extern_OnInit");
    co_await NextFrame();
    // Asked again because extern_OnInit may itself load scripts, and a failure there reaches the
    // listener, not this call's result.
    if (!ContentScriptsLoaded())
    {
        co_return false;
    }

    if (versionChanged)
    {
        LuaAppScriptReflection::CallHook("extern_OnAppVersionChangedAfterInit", PreviousVersion(), Version());
        co_await NextFrame();
    }

    GetNode().AddComponent<FPSCounter>();
    GetNode().AddComponent<MemoryCounter>();
    if (!co_await OnGameInitialized())
    {
        co_return false;
    }
    // Stored last, so that a start that fails runs the version-change hooks again next time.
    if (versionChanged)
    {
        DataAccess::Instance()->GlobalValueSet(AppVersionKey, Version());
    }
    // The save has now carried a start through, so the note goes. Had an earlier step failed, the
    // next start would still treat the save as a new game's.
    if (saveBegunThisRun)
    {
        Settings::DeleteKey(NewSaveSetting);
        Settings::Flush();
    }
    co_return true;
}

void AppMain::RegisterGameplayServices()
{
    AddService<ILocationMessageDispatcher, LocationMessageDispatcher>();
    AddService<ITimersScheduler, TimersScheduler>();
    Container::Register<Chapters::IChaptersManager>(CreateChaptersManager());
    Inventory::Initialize();
}

bool AppMain::InitLua()
{
    std::optional<std::string> failed = LuaAppConfig::Initialize();
    if (!failed)
    {
        // Tried only when the configuration script loaded.
        failed = LuaAppScriptReflection::Initialize();
    }
    // An error the load listener has already recorded is kept, so the alert names the first script
    // that failed.
    if (failed && !*failedScript)
    {
        *failedScript = *failed;
    }
    return ContentScriptsLoaded();
}

bool AppMain::ContentScriptsLoaded()
{
    if (!*failedScript)
    {
        return true;
    }
    // Called several times during a start; the alert doubles as the mark that the failure has been
    // logged, so that happens once.
    if (!startUpAlert)
    {
        Logger.ErrorFormat("The start can't go on: a script of the content does not load: {0}", **failedScript);
        startUpAlert = StartUpAlerts::BrokenScript(**failedScript);
    }
    return false;
}

Routine<bool> AppMain::OnGameInitialized()
{
    constexpr const char* WindowsScene = "windows_ui";
    scenesManager->AddSceneToQueue(WindowsScene);
    // The scene is activated and the state stored only when loading reports back. This routine
    // does not await that, so listeners of the event below can't assume that the scene is active.
    scenesManager->StartLoading(LoadingScreenType::None, {this, [this](bool) {
                                                              scenesManager->SceneSetActive(WindowsScene, true);
                                                              scenesManager->StoreScenesState();
                                                          }});
    RaiseGameInitialized();
    co_return true;
}

void AppMain::RaiseGameInitialized()
{
    OnGameInitializedEvent.InvokeGuarded();
    // The event fires once per start; dropping the listeners also releases what they hold.
    OnGameInitializedEvent.RemoveAllListeners();
}

void AppMain::OnUpdate()
{
    if (!appInitialized)
    {
        return;
    }
    OnUpdateEvent.InvokeGuarded();
    // The helper is asked for anew each frame, so no call is made once the scripts are gone.
    if (LuaScriptHelper* script = LuaAppScriptReflection::LuaHelper())
    {
        script->CallFunction(externOnUpdateFunc);
    }
}

void AppMain::OnApplicationFocus(bool focused)
{
    if (appInitialized)
    {
        OnApplicationFocusEvent.InvokeGuarded(focused);
        LuaAppScriptReflection::CallHook("extern_OnApplicationFocus", focused);
    }
}

void AppMain::OnApplicationPause(bool paused)
{
    // Raised whatever the state of start-up, so its listeners can't count on the scripts or the
    // save being ready. The guarded event below is the one for game code.
    OnApplicationPauseUnsafeEvent.InvokeGuarded(paused);
    if (appInitialized)
    {
        OnApplicationPauseEvent.InvokeGuarded(paused);
        LuaAppScriptReflection::CallHook("extern_OnApplicationPause", paused);
    }
}

void AppMain::OnApplicationQuit()
{
    AppGlobal::SetAppQuittingFlag(true);
    OnApplicationQuitEvent.InvokeGuarded();
}

void AppMain::OnLowMemory()
{
    const double now = Clock::RealSeconds();
    // Repeated notifications are thinned out: after one handled at second 100, one at 110 is
    // dropped (10 < 15) and one at 115 is handled. The first always passes, as no time is stored
    // yet.
    if (!rootCreated || (lastProcessedLowMemoryTime && now - *lastProcessedLowMemoryTime < LowMemoryIntervalSeconds))
    {
        return;
    }
    lastProcessedLowMemoryTime = now;

    const std::int64_t before = MemoryInfo::TryGetUsedMemory().value_or(0);
    Logger.Warning(MemoryInfo::GetFormattedStr(before, "Low memory! Used memory: ").value_or("Low memory!"));
    // The game goes first, so that bundles it lets go of here can already be unloaded as unused
    // below.
    ApplicationOnLowMemory(before);

    AssetBundlesManager::Instance().UnloadUnusedBundles();
    if (LuaScriptHelper* script = LuaAppScriptReflection::LuaHelper())
    {
        script->CollectGarbage();
    }
    if (const auto after = MemoryInfo::TryGetUsedMemory())
    {
        // The bracket holds the change: 500 MB before and 420 MB after gives -80 MB, so a negative
        // figure means memory was freed.
        Logger.InfoFormat("Memory after Clean: {0}[{1}]", MemoryInfo::GetFormattedStr(*after),
                          MemoryInfo::GetFormattedStr(*after - before));
    }
}

void AppMain::OnDestroy()
{
    if (!rootCreated)
    {
        return;
    }
    // Start-up may have stopped anywhere, so every step first asks whether its object exists.
    LuaAppScriptReflection::CallHook("extern_OnDestroy");
    // Set after the script's own hook and before the listeners, which therefore already see the
    // application as quitting.
    AppGlobal::SetAppQuittingFlag(true);
    OnDestroyEvent.InvokeGuarded();
    PaymentSystem::PaymentManager::DestroyObject();

    if (DataAccess* data = DataAccess::Instance())
    {
        data->DestroyObject();
    }
    DataRequesterLocal::Destroy();
    if (Inventory* inventory = Inventory::Instance())
    {
        inventory->Destroy();
    }
    // The scripts go after the services they may use, and before the Lua file system and the packs
    // they were read from.
    LuaAppScriptReflection::Dispose();
    LuaAppConfig::Dispose();

    AssetBundlesManager::Instance().UnloadAllOpenedBundles();
    AssetBundlesManager::Destroy();
    AppGlobal::DestroyObject();
    DisposeIfRegistered<ILuaFileSystem>();
    ZipPacksManager::Destroy();
    ResPathsProvider::Reset();
    DisposeIfRegistered<Analytics::IAnalyticsManager>();
}

// Goes from the most specific cause to the least: a storage failure, then a broken script, then
// the general message. Only one dialog is shown.
void AppMain::HandleInitializationError()
{
    if (databaseErrorHandler && databaseErrorHandler->TryShowAlertDialog())
    {
        return;
    }
    if (startUpAlert)
    {
        ShowStartUpAlert(*startUpAlert);
        return;
    }
    Logger.Error("Fatal error during initialization or update!");
    FatalErrorMessage();
}

void AppMain::ShowStartUpAlert(const StartUpAlerts::Alert& alert)
{
    NativePlugin::DesktopNativePlugin unregistered;
    INativePlugin* plugin = Container::TryGet<INativePlugin>();
    (plugin ? plugin : &unregistered)
        ->ShowFatalErrorDialog(alert.title, alert.message, alert.button, &QuitAfterFailure);
}

void AppMain::FatalErrorMessage()
{
    // Goes through the virtual method, so a game can replace the message while the quitting answer
    // is still supplied from here.
    ShowFatalErrorMessage(&QuitAfterFailure);
}

void AppMain::ShowFatalErrorMessage(Callback<void()> onComplete)
{
    ShowFatalErrorDialog("Fatal Error", "OK", std::move(onComplete));
}

void AppMain::ShowFatalErrorDialog(const std::string& message, const std::string& button, Callback<void()> onComplete)
{
    NativePlugin::DesktopNativePlugin unregistered;
    INativePlugin* plugin = Container::TryGet<INativePlugin>();
    (plugin ? plugin : &unregistered)->ShowFatalErrorDialog({}, message, button, std::move(onComplete));
}
} // namespace OrvelEngine

/*
 * Runs the game inside the test process, from launch to quit, and checks what start-up does with
 * the save, the logs, the content and the scripts. Tests in the first part prepare a database or
 * content while the game is down, launch it, and compare the script hooks it logged, the pending
 * alert and the stored values with what is expected. A console listener collects the hooks, so a
 * test clears the list between a preparing run and the run it examines. The later tests use the
 * general game fixture and reach real scenes, restarts and services. Files that the game holds
 * open are changed only after it has quit, or inside the restart handler.
 */
#include "game/app/game_main.h"

#include "engine/app/restart_engine_component.h"
#include "engine/core/app_info.h"
#include "engine/core/app_paths.h"
#include "engine/core/device/local_notification_provider.h"
#include "engine/core/time/orvel_time.h"
#include "engine/diagnostics/logs/log_folder.h"
#include "engine/diagnostics/logs/log_writer.h"
#include "engine/persistence/data_access.h"
#include "engine/persistence/data_requester_local.h"
#include "engine/persistence/sqlite/sqlite_connection.h"
#include "engine/resources/zip/zip_reader.h"
#include "engine/scenes/manager/fade_screen.h"
#include "engine/scenes/switching/i_scenes_manager.h"
#include "engine/scripting/lua_app_scripts.h"
#include "game/app/game_consent.h"
#include "game/economy/player_game.h"
#include "platform/core/console.h"
#include "platform/graphics/gpu/warm_up.h"
#include "platform/graphics/screen.h"
#include "platform/lua/lua_state.h"
#include "platform/objects/frame.h"
#include "platform/objects/scene.h"
#include "platform/os/alerts.h"
#include "platform/os/files.h"
#include "platform/os/folders.h"
#include "platform/os/settings.h"
#include "platform/services/notification_center.h"
#include "platform/time/clock.h"
#include "platform/ui/controls/button.h"
#include "tests/game/app/start_up_fixture.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sanitizer/allocator_interface.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace Game
{
namespace
{
using testing::ElementsAre;
using testing::HasSubstr;

// Records the hooks that scripts announce in the log and offers helpers that prepare or inspect
// the save between runs.
class GameMainTest : public StartUpFixture
{
protected:
    // The listener captures this object, so it has to be gone before the members it writes to are
    // destroyed.
    ~GameMainTest() override { Console::RemoveListener(listener); }

    /// Leaves a database with some progress, last used by `version`.
    void PlayAs(const std::string& version)
    {
        // The save stays on disk after QuitGame, so the next launch finds progress 7 and the given
        // version. A call after an earlier run keeps that run's other global values.
        StartGame();
        Data().GlobalValueSet("progress", 7);
        // Start-up stores the running version itself; this write has to follow it or it would be
        // overwritten.
        Data().GlobalValueSet("app_version", version);
        QuitGame();
        // Drops the hooks of the preparing run, so that a test's list begins with its own launch.
        hooks.clear();
    }

    static int Progress() { return Data().GlobalValueGetAs<int>("progress"); }
    static std::string StoredVersion() { return Data().GlobalValueGetAs<std::string>("app_version"); }

    /// Takes the stored version out of the save, which the game has left.
    static void ForgetStoredVersion()
    {
        // Opens a connection of its own, which is why the game must have quit first. Only the
        // version's row goes; other values, such as the progress, stay. A failed assertion leaves
        // this helper but not the test that called it.
        Database::SQLite::SqliteConnection connection;
        ASSERT_TRUE(connection.Open(AppPaths::DatabaseFile()));
        ASSERT_TRUE(connection.ExecuteQuery("DELETE FROM g_values WHERE name='app_version'"));
        ASSERT_TRUE(connection.Close());
    }

    static bool HasDatabaseBackup()
    {
        // The archives are made by background jobs; listing the folder before they end could miss
        // the newest one.
        LogFolder::WaitForJobs();
        // A zip archive keeps its entries' names uncompressed, so searching the raw bytes for the
        // name is enough and nothing has to be unpacked.
        return std::ranges::any_of(Files::ListFiles(LogWriter::LogFileFolder()), [](const auto& file) {
            return file.extension() == ".zip" && Files::ReadText(file)->find("database.bak.db") != std::string::npos;
        });
    }

    /// The database copy that the log archives hold, as its bytes.
    static std::string DatabaseBackup()
    {
        // Gives the first matching entry among the archives, or an empty text if there is none. A
        // caller that checks for the absence of something must therefore first check that
        // something expected is present.
        LogFolder::WaitForJobs();
        for (const auto& file : Files::ListFiles(LogWriter::LogFileFolder()))
        {
            DovaDiz::ZipReader reader;
            // The extension is tested first, so other log files are not opened as archives; an
            // archive that can't be opened is passed over.
            if (file.extension() != ".zip" || !reader.OpenFile(file.string()))
            {
                continue;
            }
            for (const auto& entry : reader.GetFiles())
            {
                if (entry.FileName == "database.bak.db")
                {
                    std::vector<std::uint8_t> bytes(entry.UnCompressedSize);
                    reader.ReadEntryToMemory(entry, bytes);
                    return {bytes.begin(), bytes.end()};
                }
            }
        }
        return {};
    }

    /// The dialog comes, the lifecycle does no harm while it is up, and its answer quits.
    void ExpectFatalDialog(const std::string& message)
    {
        // Earlier runs in the same test have logged this line too, so the count is compared with
        // its value on entry, not with zero.
        const int starts = LogCount("Application was initialized");
        ASSERT_TRUE(StepUntil([] { return Alerts::Pending().has_value(); }));
        EXPECT_THAT(Alerts::Pending()->message, HasSubstr(message));
        // A pause, a resume and a second of frames must neither quit the game nor carry the failed
        // start-up on to its end; the unchanged count below proves the latter.
        Lifecycle::SetPaused(true);
        Lifecycle::SetPaused(false);
        Wait(1);
        EXPECT_FALSE(Lifecycle::IsQuitRequested());

        // The answer takes the alert away, so a test that needs its title or text must copy it
        // before calling this method.
        Alerts::Answer(AlertAnswer::Positive);
        EXPECT_TRUE(Lifecycle::IsQuitRequested());
        EXPECT_FALSE(Alerts::Pending());
        EXPECT_EQ(LogCount("Application was initialized"), starts);
    }

    // The hooks in the order they were logged, each with its arguments: "hook OnInit" is kept as
    // "OnInit". Declared before the listener, so that it exists when the listener is added.
    std::vector<std::string> hooks;

private:
    // Only the first space ends the prefix. For "hook OnApplicationPause false" it is at index 4,
    // so the text from index 5 on, "OnApplicationPause false", is kept.
    Console::ListenerId listener = Console::AddListener([this](const LogEntry& entry) {
        if (const std::string_view text = entry.message; text.starts_with("hook "))
        {
            hooks.emplace_back(text.substr(text.find(' ') + 1));
        }
    });
};

// The second launch finds the version that the first one stored, so neither launch may run a
// version hook or archive the database. OnDestroy comes from Relaunch ending the first run.
TEST_F(GameMainTest, AFreshInstallationIsNoVersionChange)
{
    StartGame();
    EXPECT_EQ(StoredVersion(), AppInfo::Version());
    Relaunch();

    EXPECT_THAT(hooks, ElementsAre("OnInit", "OnGameInitialized", "OnDestroy", "OnInit", "OnGameInitialized"));
    EXPECT_FALSE(HasDatabaseBackup());
}

TEST_F(GameMainTest, AFirstStartEndedBeforeItStoredTheVersionIsStillAFreshInstallation)
{
    // As a kill leaves it between the making of the tables and the first write of the version.
    LaunchGame();
    // Stops the launch as soon as the database can be reached, well before the start-up is
    // complete.
    ASSERT_TRUE(StepUntil([] { return DataAccess::Instance() != nullptr; }));
    QuitGame();
    // The version may or may not have been written by then; deleting it gives the same state in
    // either case.
    ForgetStoredVersion();
    hooks.clear();

    StartGame();
    EXPECT_THAT(hooks, ElementsAre("OnInit", "OnGameInitialized"));
    EXPECT_EQ(LogCount("App version changed"), 0);
    EXPECT_EQ(StoredVersion(), AppInfo::Version());
    EXPECT_FALSE(HasDatabaseBackup());

    // A save that older versions made before they stored theirs is still theirs.
    Data().GlobalValueSet("progress", 7);
    QuitGame();
    ForgetStoredVersion();
    hooks.clear();
    StartGame();
    // The same missing row now counts as version 1.0, because this save comes from a completed
    // start and holds progress. Both version hooks get the old version and then the new.
    EXPECT_THAT(hooks, ElementsAre("OnAppVersionChanged 1.0 " + AppInfo::Version(), "OnInit",
                                   "OnAppVersionChangedAfterInit 1.0 " + AppInfo::Version(), "OnGameInitialized"));
    EXPECT_EQ(Progress(), 7);
}

TEST_F(GameMainTest, AnUpdateBacksTheDatabaseUpAndRunsBothHooks)
{
    // The tournaments' client keeps its token and session among the global values.
    StartGame();
    Data().GlobalValueSet("game_on",
                          std::string(R"({"playerToken":"tok-3c9d","sessionId":"ses-81b4","playerName":"Ann"})"));
    // PlayAs launches the game itself, so this run has to end first; its global values stay in the
    // same database.
    QuitGame();
    PlayAs("1.0.10");
    StartGame();

    // Begins with a space because it is appended to the hooks' names.
    const std::string versions = " 1.0.10 " + AppInfo::Version();
    EXPECT_THAT(hooks, ElementsAre("OnAppVersionChanged" + versions, "OnInit",
                                   "OnAppVersionChangedAfterInit" + versions, "OnGameInitialized"));
    EXPECT_TRUE(HasDatabaseBackup());
    // The copy goes with the logs when they are sent: it keeps the progress, but no token or session.
    const std::string backup = DatabaseBackup();
    // The player's name shows that the archived copy was found and holds this value; without it
    // the checks below would also pass on an empty text.
    EXPECT_THAT(backup, HasSubstr("Ann"));
    for (const char* secret : {"tok-3c9d", "ses-81b4"})
    {
        EXPECT_EQ(backup.find(secret), std::string::npos) << secret;
    }
    EXPECT_TRUE(Container::Get<IAppMain>()->LogBackupComplete());
    EXPECT_EQ(Progress(), 7);
    EXPECT_EQ(StoredVersion(), AppInfo::Version());
}

// Version 1.0.1 is too old to be carried over, while other tests here keep their progress from
// 1.0.9 and 1.0.10. After the replacement the start counts as a fresh installation: progress reads
// 0 and no version hook runs.
TEST_F(GameMainTest, AnIncompatibleDatabaseIsBackedUpAndReplaced)
{
    PlayAs("1.0.1");
    StartGame();

    EXPECT_TRUE(HasDatabaseBackup());
    EXPECT_EQ(Progress(), 0);
    EXPECT_THAT(hooks, ElementsAre("OnInit", "OnGameInitialized"));
}

TEST_F(GameMainTest, ADamagedSaveIsSetAsideUnchangedAndTheNextStartBeginsAnew)
{
    // These bytes lack the header of an SQLite file, so the integrity check fails at once.
    const std::string damaged(4096, 'x');
    ASSERT_TRUE(Files::Write(AppPaths::DatabaseFile(), damaged));
    ExpectError("can't be used: PRAGMA quick_check: [file is not a database]");

    LaunchGame();
    ASSERT_TRUE(StepUntil([] { return Alerts::Pending().has_value(); }));
    // Copied because ExpectFatalDialog answers the alert, after which it is no longer pending.
    const Alert alert = *Alerts::Pending();
    ExpectFatalDialog("It has been set aside, unchanged, as:");
    // Looked at before QuitGame: the failed start must by itself have taken its services out of
    // the container.
    EXPECT_TRUE(Container::Store().empty());
    QuitGame();

    std::vector<std::filesystem::path> kept;
    for (const auto& file : Files::ListFiles(AppPaths::PersistentData()))
    {
        if (file.filename().string().starts_with("data-"))
        {
            kept.push_back(file);
        }
    }
    // Exactly one copy may be kept, and the message must name that very file, since the player has
    // no other way to learn where the save went.
    ASSERT_EQ(kept.size(), 1U);
    EXPECT_EQ(alert.title, "Damaged save");
    EXPECT_THAT(alert.message, HasSubstr(kept[0].string()));
    EXPECT_EQ(*Files::ReadText(kept[0]), damaged);

    // The next start makes a new database and must leave the copy that was set aside as it is.
    StartGame();
    EXPECT_EQ(StoredVersion(), AppInfo::Version());
    EXPECT_EQ(*Files::ReadText(kept[0]), damaged);
}

/// While it lives, no file can be added to the folder, nor taken from it. The immutable flag holds for every user,
/// the owner's root among them; a user who may not set it is held by the folder's mode instead.
class FolderThatCannotBeWritten
{
public:
    // Tries the immutable flag, falls back on the folder's mode, and then finds out by trial
    // whether either worked.
    explicit FolderThatCannotBeWritten(const std::string& folder)
        : folder(folder), descriptor(open(folder.c_str(), O_RDONLY | O_DIRECTORY))
    {
        int flags = 0;
        // The present flags are read first so that the others survive the write. The comma
        // expression adds the bit and then gives the result of the write, so the member is true
        // only if both calls succeeded.
        immutable = descriptor >= 0 && ioctl(descriptor, FS_IOC_GETFLAGS, &flags) == 0 &&
                    (flags |= FS_IMMUTABLE_FL, ioctl(descriptor, FS_IOC_SETFLAGS, &flags) == 0);
        if (!immutable)
        {
            // The mode is read before it is changed, and remembered only once the change went
            // through. Read and execute remain, so the folder can still be listed and entered.
            const std::filesystem::perms mode = std::filesystem::status(folder).permissions();
            std::filesystem::permissions(folder,
                                         std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
            modeBefore = mode;
        }
        // Root is not bound by the mode, so only an attempt to make a file tells whether the
        // folder is locked. O_EXCL ensures that a file made here is the probe's own, which may
        // then be removed.
        const std::string probe = folder + "/.probe";
        const int written = open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
        locked = written < 0;
        if (!locked)
        {
            close(written);
            unlink(probe.c_str());
        }
    }
    ~FolderThatCannotBeWritten()
    {
        // Undoes only what the constructor did. The flags are read again and one bit is cleared,
        // so the folder's other flags stay.
        int flags = 0;
        if (immutable && ioctl(descriptor, FS_IOC_GETFLAGS, &flags) == 0)
        {
            flags &= ~FS_IMMUTABLE_FL;
            ioctl(descriptor, FS_IOC_SETFLAGS, &flags);
        }
        if (modeBefore)
        {
            std::filesystem::permissions(folder, *modeBefore);
        }
        close(descriptor);
    }
    // A copy would close the same descriptor and undo the lock a second time.
    FolderThatCannotBeWritten(const FolderThatCannotBeWritten&) = delete;
    FolderThatCannotBeWritten& operator=(const FolderThatCannotBeWritten&) = delete;

    /// Whether a file could not be made in it.
    bool Locked() const { return locked; }

private:
    std::string folder;
    // Stays open for the object's whole life, because the destructor clears the flag through it.
    int descriptor;
    bool immutable = false;
    // Empty when the immutable flag was used and the mode was left alone.
    std::optional<std::filesystem::perms> modeBefore;
    bool locked = false;
};

TEST_F(GameMainTest, AFolderThatCannotBeWrittenIsToldAsSuch)
{
    // The running version is used so that the launch under test has no update to make.
    PlayAs(AppInfo::Version());
    const std::string saved = *Files::ReadText(AppPaths::DatabaseFile());
    {
        // The block releases the lock before the last start, which has to write. The failed run
        // also quits inside it, so its shutdown can't touch the save either.
        const FolderThatCannotBeWritten folder(AppPaths::PersistentData());
        ASSERT_TRUE(folder.Locked()) << "the data folder could still be written";
        AllowError("");
        LaunchGame();
        ASSERT_TRUE(StepUntil([] { return Alerts::Pending().has_value(); }));
        EXPECT_EQ(Alerts::Pending()->title, "Can't save the game");
        EXPECT_THAT(Alerts::Pending()->message, HasSubstr(AppPaths::PersistentData()));
        Alerts::Answer(AlertAnswer::Positive);
        EXPECT_EQ(Lifecycle::ExitCode(), EXIT_FAILURE);
        QuitGame();
    }
    // The failed start must leave the file as it was, byte for byte, and the next one must read
    // the progress from it.
    EXPECT_EQ(*Files::ReadText(AppPaths::DatabaseFile()), saved);
    StartGame();
    EXPECT_EQ(Progress(), 7);
}

TEST_F(GameMainTest, TheSaveAndTheLogsAreTheirOwnersAlone)
{
    StartGame();
    // A write while the game runs, so that SQLite's write-ahead file is there to be checked; it
    // normally goes when the last connection closes.
    Data().GlobalValueSet("progress", 1);
    using std::filesystem::perms;
    std::vector<std::filesystem::path> files = Files::ListFiles(LogWriter::LogFileFolder());
    files.push_back(AppPaths::DatabaseFile());
    files.push_back(AppPaths::DatabaseFile() + "-wal");
    for (const auto& file : files)
    {
        // The mask keeps the bits of group and others: a mode of 0600 gives none, while 0644 would
        // give 0044 and fail.
        EXPECT_EQ(std::filesystem::status(file).permissions() & (perms::group_all | perms::others_all), perms::none)
            << file;
    }
    EXPECT_EQ(std::filesystem::status(LogWriter::LogFileFolder()).permissions(), perms::owner_all);
}

TEST_F(GameMainTest, DamagedContentIsFatalAndLosesNoProgress)
{
    PlayAs(AppInfo::Version());
    AllowError("");
    // The loop points contentPath at a damaged copy, so the original has to be remembered for the
    // later cases and the last start.
    const std::filesystem::path intact = contentPath;
    const std::string package = *Files::ReadText(intact / "application.zip");

    std::string withoutCatalogue = package;
    // Changes one letter of every occurrence and keeps the length, so the archive's offsets and
    // sizes still hold: it opens, but the entry can't be found by its name. The altered name no
    // longer matches, so the search moves on.
    for (std::size_t at = 0; (at = withoutCatalogue.find("__info.json", at)) != std::string::npos;)
    {
        withoutCatalogue[at] = 'x';
    }
    // Half an archive lacks the directory that a zip file keeps at its end, the second case opens
    // but has no catalogue, and the third is no archive at all. Each has its own message.
    const struct
    {
        const char* file;
        std::string bytes;
        const char* message;
    } cases[] = {
        {"application.zip", package.substr(0, package.size() / 2), "The game's content can't be read:"},
        {"application.zip", withoutCatalogue, "Try to restart"},
        {"builtin.bundle", "not an archive", "Please reinstall"},
    };
    for (const auto& [file, bytes, message] : cases)
    {
        // A new copy for each case, so that damage doesn't add up. It lasts for one pass, and the
        // game that reads it quits within that pass.
        const Testing::TempFolder copy;
        std::filesystem::copy(intact, copy.Path());
        ASSERT_TRUE(Files::Write(copy.Path() / file, bytes));
        contentPath = copy.Path();
        QuitGame();
        LaunchGame();
        ExpectFatalDialog(message);
        contentPath = intact;
        QuitGame();
    }

    StartGame();
    EXPECT_EQ(Progress(), 7);
}

TEST_F(GameMainTest, AFailingGameInitializedHookIsFatalAndTheUpdateRunsAgain)
{
    PlayAs("1.0.9");
    ExpectError("out of cheese");
    ExpectError("Fatal error during initialization or update!");

    LaunchGame();
    // The Lua state exists by now but the hook has not run yet, so its function can still be
    // replaced.
    ASSERT_TRUE(StepUntil([] { return LuaAppScriptReflection::LuaHelper() != nullptr; }));
    LuaAppScriptReflection::LuaHelper()->LuaObject()->Run(
        "function extern_OnGameInitialized() error('out of cheese') end", "test");
    // After the hook has failed, the event of the same name must not be raised.
    Container::Get<IAppMain>()->OnGameInitializedEvent.AddListener([] { ADD_FAILURE(); });
    ExpectFatalDialog("Try to restart the game.");
    // The new version is not stored until start-up succeeds; that is what makes the next launch
    // run the update again.
    EXPECT_EQ(StoredVersion(), "1.0.9");

    Relaunch();
    EXPECT_EQ(Progress(), 7);
    // One for the failed launch and one for the repeat.
    EXPECT_EQ(LogCount("App version changed"), 2);
}

TEST_F(GameMainTest, TheLifecycleReachesListenersAndScriptsOnlyAfterStartUp)
{
    LaunchGame();
    ASSERT_TRUE(StepUntil([] { return LuaAppScriptReflection::LuaHelper() != nullptr; }));
    IAppMain& root = *Container::Get<IAppMain>();
    root.OnApplicationPauseUnsafeEvent.AddListener([this](bool) { hooks.emplace_back("unsafe event"); });
    root.OnApplicationPauseEvent.AddListener([this](bool) { hooks.emplace_back("event"); });
    const auto frames = [] { return LuaAppScriptReflection::LuaHelper()->GetGlobal("Frames").Get<int>(); };

    // Pausing before the start is complete reaches the unsafe event only.
    Lifecycle::SetPaused(true);
    WaitForGame();
    // The game has finished its start by now but is still paused, so the scripts have counted no
    // frame.
    EXPECT_EQ(frames(), 0);
    Lifecycle::SetPaused(false);
    StepFrames(3);

    // The first entry is the early pause, then come the start-up's hooks. The last three are the
    // resume, which reaches both events and the script.
    EXPECT_THAT(hooks, ElementsAre("unsafe event", "OnInit", "OnGameInitialized", "unsafe event", "event",
                                   "OnApplicationPause false"));
    EXPECT_EQ(frames(), 3);
}

TEST_F(GameMainTest, LowMemoryIsHandledOnceInFifteenSeconds)
{
    StartGame();
    // The first is handled however soon after the launch it comes.
    ASSERT_LT(Clock::RealSeconds(), 15);
    // The reports come 0, 10 and 16 seconds after the start of the loop. The first is handled, the
    // second falls within fifteen seconds of it, and the third is past them, which makes two.
    for (const double seconds : {0, 10, 6})
    {
        Application::StepFrame(seconds);
        Lifecycle::ReportLowMemory();
    }
    EXPECT_EQ(LogCount("Low memory! Used memory: "), 2);
}

TEST_F(GameMainTest, FramesAreUncappedWhileLoadingButNotWhileThePlayerReads)
{
    // Without this key the consent window comes up, which is the screen the player reads.
    Settings::DeleteKey(GameConsent::PrivacyShownKey);
    LaunchGame();
    StepFrames(3);
    EXPECT_GT(Screen::TargetFrameRate(), 60);

    ASSERT_TRUE(StepUntil([] { return Scenes::FindNode("WinConsent") != nullptr; }));
    StepFrames();
    EXPECT_EQ(Screen::TargetFrameRate(), 60);
}

TEST_F(GameMainTest, TheRestartHandlerCanReplaceTheDatabase)
{
    PlayAs(AppInfo::Version());
    const std::filesystem::path saved = dataFolder.Path() / "saved.db";
    // Copied between runs, when the database is closed.
    ASSERT_TRUE(Files::Copy(AppPaths::DatabaseFile(), saved));
    StartGame();
    Data().GlobalValueSet("progress", 8);

    // The handler runs after the old game has been taken down and before the new one starts. The
    // empty container and the missing data requester show that nothing holds the database while it
    // is replaced.
    SoftRestart([saved] {
        EXPECT_TRUE(Container::Store().empty());
        EXPECT_EQ(DataRequesterLocal::Instance(), nullptr);
        EXPECT_TRUE(Files::Copy(saved, AppPaths::DatabaseFile()));
    });

    // The 8 written before the restart is gone with the replaced file.
    EXPECT_EQ(Progress(), 7);
}

TEST_F(GameMainTest, ASoftRestartBeforeTheLoadingScreenGoesDrawsEveryFrameAgain)
{
    // The second of two checks in a row holds its frame while the frames are held.
    const auto framesHeld = [] {
        Platform::RendererWarmUp::HoldsFrame();
        return Platform::RendererWarmUp::HoldsFrame();
    };
    StartGame();
    // This content opens no scene, so the loading screen that the warm-up waits for stays up.
    ASSERT_TRUE(framesHeld());

    // The reference turns false once the old root is destroyed. Asking the container alone would
    // not do, as it could still give the old root.
    const Ref<IAppMain> oldRoot = Container::Get<IAppMain>();
    RestartEngineComponent::Restart();
    ASSERT_TRUE(StepUntil([&] { return !oldRoot && Container::TryGet<IAppMain>(); }));
    // Checked before the new start is complete, so that a hold left over from the old run can't
    // end unnoticed.
    EXPECT_FALSE(framesHeld());
    WaitForGame();
}

using WholeGameTest = Testing::GameTest;

// With the frame count rising by one, restarts hit start-up at successive points until a run
// reaches a scene within its frames. Every third pass quits and launches; the others restart
// softly.
TEST_F(WholeGameTest, StartUpCanBeRestartedOrQuitInAnyFrame)
{
    // Each attempt gets one frame further than the one before.
    const auto isOnMainScreen = [] {
        // The name stays empty until a scene is open, and the container has no scenes manager
        // early in the start.
        const auto* scenes = Container::TryGet<IScenesManager>();
        return scenes && !scenes->CurSceneName().empty();
    };
    LaunchGame();
    StepFrames();
    for (int frames = 1; !isOnMainScreen() && !HasFailure(); ++frames)
    {
        SCOPED_TRACE(frames);
        const Ref<IAppMain> oldRoot = Container::Get<IAppMain>();
        if (frames % 3 == 0)
        {
            QuitGame();
            LaunchGame();
        }
        else
        {
            RestartEngineComponent::Restart();
        }
        // Waits until the new root has replaced the old one, so that the frames below count from
        // the same point in both kinds of pass.
        ASSERT_TRUE(StepUntil([&] { return !oldRoot && Container::TryGet<IAppMain>(); }));
        StepFrames(frames);
        ASSERT_FALSE(Alerts::Pending());
    }
}

TEST_F(WholeGameTest, TheTestStoreEndsWithItsRunAndTheNextSellsItsOwnContentsListing)
{
    // A run of content that lists nothing to sell, then one of the game's: the store of the first must not outlive it.
    const std::filesystem::path shipped = contentPath;
    // The path is read by a launch, so the running game has to quit before the change takes
    // effect.
    contentPath = Folders::Program() / "test-content/start_up";
    QuitGame();
    StartGame();
    contentPath = shipped;
    QuitGame();

    StartGame();
    EXPECT_TRUE(StepUntil([] { return LogCount("Products added:") > 0; }));
    EXPECT_EQ(LogCount("\" is not found."), 0);
}

TEST_F(WholeGameTest, AModuleThatFailsToInitialiseIsFatal)
{
    ExpectError("out of cheese");
    ExpectError("a module failed to initialise");
    ExpectError("Fatal error during initialization or update!");

    LaunchGame();
    ASSERT_TRUE(StepUntil([] { return LuaAppScriptReflection::LuaHelper() != nullptr; }));
    // Replaced once the scripts are loaded but before the modules are initialised.
    LuaAppScriptReflection::LuaHelper()->LuaObject()->Run(
        "require('foundation').OnInit = function() error('out of cheese') end", "test");

    EXPECT_TRUE(StepUntil([] { return Alerts::Pending().has_value(); }));
    EXPECT_EQ(Container::Get<IScenesManager>()->CurSceneName(), "");
}

TEST_F(WholeGameTest, AStartRemovesWhatEndedRunsLeftInTheCacheForThemselvesAndKeepsTheRest)
{
    const std::filesystem::path cache = Folders::Cache();
    // The names below pair this with several endings. The kept ones show that neither the
    // identifier nor the extension condemns a file by itself: the identifier with ".txt" stays,
    // and so does "notes.zip".
    const std::string guid = "0f1e2d3c-4b5a-4978-8695-a4b3c2d1e0f9";
    // An upload's archive, a download, a restore's database and its unpacked download, the copies of the save that
    // an upload and a report pack, and the picture's replacement by a process that has ended.
    const std::vector<std::string> left = {
        guid + ".zip",    guid + ".bin",         guid + ".db",
        guid + ".db-wal", guid + "-download.db", guid + "-download.db-shm",
        "data.db",        "data.db-journal",     "facebook_user_picture.jpg.2147483-1.aside.tmp"};
    // The cached picture, a report that waits to be sent, and what the game does not know.
    const std::vector<std::string> kept = {"facebook_user_picture.jpg", "report_support_" + guid + ".zip",
                                           guid + ".txt", "data.db.bak", "notes.zip"};
    for (const std::string& name : left)
    {
        ASSERT_TRUE(Files::Write(cache / name, "left"));
    }
    for (const std::string& name : kept)
    {
        ASSERT_TRUE(Files::Write(cache / name, "kept"));
    }
    StartGame();
    for (const std::string& name : left)
    {
        EXPECT_FALSE(Files::IsFile(cache / name)) << name;
    }
    for (const std::string& name : kept)
    {
        EXPECT_TRUE(Files::IsFile(cache / name)) << name;
    }
}

TEST_F(WholeGameTest, LeavingWithLittleEnergySchedulesBothReminders)
{
    StartGame();
    IPlayerGame& player = *Container::Get<IPlayerGame>();
    // Adds the difference, so the energy ends at 10 whatever it was: from 100, the change is -90.
    player.ModifyCurrency(CurrencyType::Energy, 10 - player.GetCurrencyValue(CurrencyType::Energy));
    const INotificationCenter& center =
        dynamic_cast<LocalNotificationProvider&>(*Container::Get<ILocalNotificationProvider>()).Center();
    // A reference to the centre's own list, so it also shows the changes made by the pause and the
    // resume below.
    const auto& scheduled = dynamic_cast<const DesktopNotificationCenter&>(center).Scheduled();

    Lifecycle::SetPaused(true);
    ASSERT_EQ(scheduled.size(), 2u);
    // 90 * 120 is 10800 seconds, or three hours; the tolerance of one second allows for the time
    // that passes between scheduling and checking.
    EXPECT_NEAR((scheduled[0].fireTime - OrvelTime::Now()).TotalSeconds(), 90 * 120, 1);
    Lifecycle::SetPaused(false);
    EXPECT_TRUE(scheduled.empty());
}

TEST_F(WholeGameTest, ASoftRestartFromASearchLeavesTheStoryItsTextsWhileTheMainScreenComesBack)
{
    // The main screen, which the search's chapter gives way to as it goes, readies the conversation of level 18.
    StartGame();
    Container::Get<IPlayerGame>()->SetLevel(18);
    DataAccess::Instance()->GlobalValueSet("story_progress", 34);
    auto* scenes = Container::Get<IScenesManager>();
    scenes->CurSceneRoot()->FindDescendant("Search")->GetComponent<Button>()->OnClick.Invoke();
    // Also waits for the fade to end, so that the restart comes from a settled search and not from
    // the switch of scenes.
    ASSERT_TRUE(StepUntil([&] { return scenes->CurSceneName() == "garden_shed" && !FadeScreen::Fading(); }));

    SoftRestart();

    EXPECT_EQ(LogCount("There is no conversation"), 0);
}

TEST_F(WholeGameTest, TwentySoftRestartsKeepMemoryFlat)
{
    // The first restarts may still fill caches, so the baseline is taken after the third.
    constexpr int WarmUpRestarts = 3;
    // The fixture keeps every log line.
    constexpr std::size_t AllowedGrowth = 1024 * 1024;
    // Without the address sanitizer this gives 0, and the comparison at the end holds trivially;
    // memory is measured only in builds that have it.
    const auto allocatedBytes = []() -> std::size_t {
#if __has_feature(address_sanitizer)
        return __sanitizer_get_current_allocated_bytes();
#else
        return 0;
#endif
    };

    StartGame();
    std::size_t warm = 0;
    for (int restart = 1; restart <= 20 && !HasFailure(); ++restart)
    {
        SoftRestart();
        // Set once, at the third restart, and kept from then on. The remaining 17 restarts share
        // the allowed 1 MiB, about 60 KiB each.
        warm = restart == WarmUpRestarts ? allocatedBytes() : warm;
    }

    // Shows that the restarts really led back to the main screen, so the memory compared is that
    // of a fully started game.
    EXPECT_EQ(Container::Get<IScenesManager>()->CurSceneName(), "main_screen");
    EXPECT_LT(allocatedBytes(), warm + AllowedGrowth);
}
} // namespace
} // namespace Game

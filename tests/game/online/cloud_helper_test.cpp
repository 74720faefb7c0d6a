/*
 * Checks cloud saves at three depths: the whole game against a local copy of the services, the
 * helper alone against fake log-ins and a recording asset service, and the database file functions
 * by themselves. A typical full test marks its progress with the global value `progress_marker`,
 * signs in so that the marked save is uploaded, empties the data folder to stand for another
 * device, signs in again and looks at which marker is in play. The services keep their store in a
 * folder of their own, so the cloud's copy outlives that wipe. Log-ins and choices are answered
 * through the game's windows, which turn up while frames are stepped, so a log-in has to be begun
 * before its windows can be answered. An error that a test provokes is announced before the step
 * that logs it.
 */
#include "engine/core/app_paths.h"
#include "engine/core/container.h"
#include "engine/core/player_id_holder.h"
#include "engine/core/routine_starter.h"
#include "engine/online/player_asset_service.h"
#include "engine/online/services_endpoint.h"
#include "engine/online/social/authentication_system.h"
#include "engine/online/social/facebook.h"
#include "engine/online/social/google_sign_in.h"
#include "engine/persistence/data_access.h"
#include "engine/resources/zip/zip_writer.h"
#include "engine/ui/windows/i_windows_manager.h"
#include "game/economy/player_game.h"
#include "game/online/cloud_database.h"
#include "game/online/cloud_helper.h"
#include "game/screens/cloud/cloud_helper.h"
#include "game/screens/cloud/win_local_sign_in.h"
#include "game/screens/cloud/win_sync_progress.h"
#include "platform/json/json_mapper.h"
#include "platform/os/device.h"
#include "platform/os/files.h"
#include "platform/os/settings.h"
#include "platform/ui/text/text.h"
#include "tests/support/fake_social_sdk.h"
#include "tests/support/game_test.h"
#include "tests/support/log_watch.h"
#include "tools/services/local_services.h"

#include <gmock/gmock.h>

#include <sqlite3.h>

namespace Game
{
namespace
{
using namespace Helpers;

/// The whole game against a real copy of the local services, whose store outlives the data folders.
class CloudSaveTest : public Testing::GameTest
{
protected:
    // Port 0 leaves the choice of a free port to the system, so a test that needs the address asks
    // `services.Port()` once the server has started.
    CloudSaveTest() : services(::Services::Options{.store = store.Path(), .port = 0, .country = "NL"})
    {
        EXPECT_TRUE(services.Start());
        // The endpoint is static state, so it is set here, before a test can start the game, and
        // cleared in the destructor's body, which runs while `services` still exists. Without the
        // clearing, a later test would inherit the address of a server that is gone.
        OrvelEngine::Services::ServicesEndpoint::SetCurrent(
            *OrvelEngine::Services::ServicesEndpoint::Parse(services.ClientValues().dump()));
    }
    ~CloudSaveTest() override { OrvelEngine::Services::ServicesEndpoint::SetCurrent(std::nullopt); }

    template <class T>
    static T Run(Routine<T> routine)
    {
        // Real time is needed here because the routines wait for a live server and for workers,
        // which do not follow the game's stepped frames.
        EXPECT_TRUE(StepUntilInRealTime([&] { return routine.IsDone(); }, 30));
        return routine.Result();
    }

    static ICloudHelper& Cloud() { return *Container::Get<ICloudHelper>(); }
    // Fetched anew on each call, because a restart replaces the instance. While the game is down
    // there is none to dereference, so code that steps through a restart tests `Instance()` for
    // null first.
    static DataAccess& Data() { return *DataAccess::Instance(); }

    /// Answers the local sign-in window that is not `answered` with `text`, and gives that window.
    static Windows::WinLocalSignIn* Answer(const std::string& text, const Windows::WinLocalSignIn* answered = nullptr)
    {
        // The pointer handed back serves only as an identity for the next call to compare with.
        // Its window has been closed by then, so it must not be dereferenced.
        Windows::WinLocalSignIn* window = nullptr;
        if (!StepUntil([&] {
                window = Container::Get<IWindowsManager>()->GetWindow<Windows::WinLocalSignIn>();
                // The name and the password are asked for by two windows of the same type, and the
                // first may still be found after it was closed. Comparing with `answered` keeps
                // the password from being given to the name's window.
                return window != nullptr && window != answered;
            }))
        {
            return nullptr;
        }
        // The callback is taken out before the window closes, because closing a prompt that still
        // holds its callback ends the log-in as a failure. Emptied first, the close reports
        // nothing, and the text is then the only answer given.
        const auto answer = std::exchange(window->onAnswer, {});
        window->Close();
        answer(text);
        return window;
    }

    /// Answers the local sign-in's two windows with a name and its password.
    static bool SignInAs(const std::string& name, const std::string& password)
    {
        // The order is fixed: the password's window comes only after the name was answered. False
        // means that one of the two windows did not come in time.
        const Windows::WinLocalSignIn* named = Answer(name);
        return named != nullptr && Answer(password, named) != nullptr;
    }

    /// Signs in with Google as `name`, and gives the log-in's result once it has called back.
    std::optional<bool> LogInGoogle(const std::string& name, const std::function<void()>& whileSyncing = {},
                                    const std::string& password = "secret")
    {
        // Held by a shared pointer that the callback copies, so a log-in that calls back after
        // this function has given up still writes to live memory.
        const auto result = std::make_shared<std::optional<bool>>();
        Cloud().LogInGoogle([result](bool ok) { *result = ok; });
        EXPECT_TRUE(SignInAs(name, password));
        if (whileSyncing)
        {
            // Runs after both windows are answered and before the result is awaited. When the
            // cloud already holds a copy, the log-in stops at the choice window and calls back
            // only after it is closed, so the choice has to be answered from here.
            whileSyncing();
        }
        EXPECT_TRUE(StepUntilInRealTime([&] { return result->has_value(); }, 30));
        // Stays empty if the log-in did not call back. An empty result equals neither true nor
        // false, so a caller's comparison fails in both directions instead of taking silence for a
        // refusal.
        return *result;
    }

    /// Waits for the choice between this device's progress and the cloud's, and closes it with the cloud's chosen or
    /// not, or with neither touched.
    static void AnswerTheChoice(std::optional<bool> cloudProgress)
    {
        // Assigned inside the predicate, whose value is the pointer itself: the wait ends on the
        // first frame that finds the window, and the pointer is already stored.
        Windows::WinSyncProgress* choice = nullptr;
        ASSERT_TRUE(StepUntil(
            [&] { return (choice = Container::Get<IWindowsManager>()->GetWindow<Windows::WinSyncProgress>()); }, 30));
        if (cloudProgress)
        {
            // With no value given the flag is left as the window set it up, which is how a player
            // closes the window without choosing. The log-in then ends with false and the player
            // signed out.
            choice->SelectCloudProgressFlag = *cloudProgress;
        }
        choice->Close();
    }

    /// Whether the progress in play comes to hold `marker`, once the game is back after a restore.
    static bool ProgressMarkerBecomes(const std::string& marker)
    {
        // A restore restarts the game, so for some frames neither the data nor the helper exists.
        // Both null tests stand before the read because `Data()` dereferences the instance, and
        // the `&&` stops at the first one that fails.
        return StepUntil(
            [&] {
                return DataAccess::Instance() && Container::TryGet<ICloudHelper>() &&
                       Data().GlobalValueGetAs<std::string>("progress_marker") == marker;
            },
            30);
    }

    /// Leaves the progress, the settings and the sign-in sessions behind, as another device would.
    void UseAnotherDevice()
    {
        // The game quits first, so that it neither holds the save open during the wipe nor writes
        // anything back after it. The folder itself stays and only its contents go. The next start
        // finds no save, no settings and no session, and so gets a player id of its own.
        QuitGame();
        for (const auto& entry : std::filesystem::directory_iterator(dataFolder.Path()))
        {
            std::filesystem::remove_all(entry.path());
        }
        StartGame();
    }

    /// The save goes, as a damaged one is set aside, while the settings and the sign-in stay.
    static void RemoveSave()
    {
        // The empty suffix is the database itself, and the other two are the files that SQLite
        // keeps beside it in WAL mode. They hold parts of the same save, so they go together.
        // Removing a file that is not there is no error. The callers quit the game before this.
        for (const char* suffix : {"", "-wal", "-shm"})
        {
            std::filesystem::remove(AppPaths::DatabaseFile() + suffix);
        }
    }

    /// Signed out by the start, the player's cloud copy is left as it was until they sign in again and take it back.
    void ExpectTheCopyKeptUntilTakenBack(const std::string& name, const std::string& marker, const char* why)
    {
        // The upload is tried before the log-in on purpose: it is the step that could overwrite
        // the cloud's copy, and the marker that comes back afterwards shows that it did not. In
        // the other order the restored progress would be uploaded over itself and prove nothing.
        EXPECT_FALSE(Cloud().HasLogin()) << why;
        EXPECT_FALSE(Run(Cloud().UploadProgress())) << "nothing goes over the cloud's copy: " << why;
        EXPECT_EQ(LogInGoogle(name, [] { AnswerTheChoice(true); }), true);
        EXPECT_TRUE(ProgressMarkerBecomes(marker)) << "the player takes the cloud's copy back: " << why;
        // The marker can be read as soon as the data and the helper exist, which may be before the
        // start has ended. Callers go on to quit or relaunch, so the start is waited out here.
        WaitForGame();
    }

    // Declared before `services`, whose initialiser takes this folder's path. Members are
    // destroyed in reverse order, so the server goes before the folder that it writes to.
    Testing::TempFolder store;
    ::Services::LocalServices services;
};

TEST_F(CloudSaveTest, AnotherDeviceTakesTheCloudCopyUnderItsOwnPlayer)
{
    StartGame();
    EXPECT_FALSE(Cloud().HasLogin());
    EXPECT_FALSE(Run(Cloud().UploadProgress())) << "not signed in: nothing is packed or sent";

    // Two values with different fates: the marker belongs to the progress and has to travel, while
    // the leaderboard id belongs to device A's player and must not.
    Data().GlobalValueSet("progress_marker", std::string("device A"));
    Data().GlobalValueSet("leaderboard_reg_id", std::int64_t{77});
    EXPECT_EQ(LogInGoogle("ann"), true) << "nothing in the cloud yet: the sync uploads";
    EXPECT_TRUE(Cloud().HasGoogleLogin());

    UseAnotherDevice();
    // Read after the wipe, so this is the new device's own id. The restored save arrives with
    // device A's `user_id` row, and the checks below expect that row to be rewritten to this
    // value.
    const std::string deviceB = Container::Get<IPlayerIdHolder>()->Id();
    EXPECT_EQ(LogInGoogle("ann", [] { AnswerTheChoice(true); }), true);
    ASSERT_TRUE(ProgressMarkerBecomes("device A")) << "the restart brings device A's progress";
    WaitForGame();
    EXPECT_EQ(Data().GlobalValueGetAs<std::string>("user_id"), deviceB);
    EXPECT_FALSE(Data().GlobalValueIsExists("leaderboard_reg_id")) << "its scores go to its own entry";
    EXPECT_EQ(Container::Get<IPlayerIdHolder>()->Id(), deviceB);
}

TEST_F(CloudSaveTest, APlayerWhoKnowsAnotherOnesNameButNotThePasswordTakesNothing)
{
    StartGame();
    Data().GlobalValueSet("progress_marker", std::string("kim's"));
    EXPECT_EQ(LogInGoogle("kim", {}, "kim's secret"), true);
    // Counts the uploads in the server's own journal. The log-in found nothing in the cloud and so
    // made exactly one by itself, which means that the copy to be protected is known to exist
    // before the other player tries.
    const int uploads = static_cast<int>(std::ranges::count_if(services.Journal(), [](const auto& entry) {
        return entry.method == "PUT" && entry.target.starts_with("/prod/asset");
    }));
    ASSERT_EQ(uploads, 1);

    UseAnotherDevice();
    Data().GlobalValueSet("progress_marker", std::string("mallory's"));
    Testing::ExpectError("SignIn failed: The password is not this local account's");
    EXPECT_EQ(LogInGoogle("kim", {}, "a guess"), false) << "the wrong password signs nobody in";
    // A copy is offered only after a successful sign-in, so an open choice window here would mean
    // that the lookup was made for a name whose password was wrong.
    EXPECT_FALSE(Container::Get<IWindowsManager>()->GetWindow<Windows::WinSyncProgress>()) << "no cloud copy offered";

    // Signed in as themselves, they find nothing of kim's, and their upload goes under their own id.
    EXPECT_EQ(LogInGoogle("mallory", {}, "mallory's secret"), true) << "nothing in mallory's cloud: the sync uploads";
    // Copies are found by the account's id and not by the device, so the second account sees an
    // empty cloud and keeps the progress in play. Had its upload landed on the first account's
    // entry, the last marker check would read "mallory's".
    EXPECT_EQ(Data().GlobalValueGetAs<std::string>("progress_marker"), "mallory's");

    UseAnotherDevice();
    EXPECT_EQ(LogInGoogle("kim", [] { AnswerTheChoice(true); }, "kim's secret"), true);
    ASSERT_TRUE(ProgressMarkerBecomes("kim's")) << "kim's own next device still finds kim's copy, and only it";
    WaitForGame();
}

TEST_F(CloudSaveTest, ASignInThatALaterOneOvertookSignsNobodyIn)
{
    StartGame();
    Data().GlobalValueSet("progress_marker", std::string("ann's"));
    EXPECT_EQ(LogInGoogle("ann"), true);
    // Signing out first keeps the change to bob's marker below from belonging to ann's account,
    // whose copy in the cloud still reads "ann's".
    Cloud().SignOut();

    // Bob signs in on ann's device, and ann's answer is late: its log-in is taken over by bob's, which gets through
    // first. Her answer, when it comes, must not sign her in behind the choice that bob made.
    Data().GlobalValueSet("progress_marker", std::string("bob's"));
    // Armed before ann's sign-in, because it is her request that has to meet the delay. Bob's
    // log-in starts while hers is still waiting for its answer.
    ASSERT_TRUE(services.Switches().Arm("stall,seconds=2,path=/google/login"));
    const auto overtaken = std::make_shared<std::optional<bool>>();
    Cloud().LogInGoogle([overtaken](bool ok) { *overtaken = ok; });
    ASSERT_TRUE(SignInAs("ann", "secret"));
    EXPECT_EQ(LogInGoogle("bob"), true);
    // The value is an optional, so this fails both when the callback was not made and when it was
    // made with true.
    EXPECT_EQ(*overtaken, false) << "the log-in taken over learns its end once";
    // Bob's id is noted before a wait whose predicate stays false, so that it lasts its full 3
    // seconds. That outlives the 2 second stall, and an id still unchanged afterwards shows that
    // ann's late answer had no effect.
    const std::optional<std::string> bob = Container::Get<OrvelEngine::Social::IGoogleSignIn>()->UserId();
    (void)StepUntilInRealTime([] { return false; }, 3);
    EXPECT_EQ(Container::Get<OrvelEngine::Social::IGoogleSignIn>()->UserId(), bob);
    // Uploads only after the late answer has had its time. If that answer had switched the
    // account, bob's progress would now go over ann's copy, and the last check would find the
    // marker "bob's".
    ASSERT_TRUE(Run(Cloud().UploadProgress()));

    // Ann's copy is still hers, never overwritten by bob's progress.
    UseAnotherDevice();
    EXPECT_EQ(LogInGoogle("ann", [] { AnswerTheChoice(true); }), true);
    EXPECT_TRUE(ProgressMarkerBecomes("ann's"));
    WaitForGame();
}

TEST_F(CloudSaveTest, AStartAfterASynchronisationCutShortSignsOutAndUploadsNothing)
{
    StartGame();
    Data().GlobalValueSet("progress_marker", std::string("device A"));
    EXPECT_EQ(LogInGoogle("di"), true);

    // The game goes away while the choice is open, as when the player leaves it or the system ends it there.
    UseAnotherDevice();
    Data().GlobalValueSet("progress_marker", std::string("device B"));
    // The callback's result is of no interest, since the game quits before the choice is made.
    Cloud().LogInGoogle([](bool) {});
    ASSERT_TRUE(SignInAs("di", "secret"));
    // Waiting for the choice window puts the quit at the one moment that matters: the account is
    // signed in, but which progress it stands for is still undecided.
    ASSERT_TRUE(StepUntil([] { return Container::Get<IWindowsManager>()->GetWindow<Windows::WinSyncProgress>(); }, 30));
    QuitGame();

    StartGame();
    // The stored session alone would let this start count as signed in and upload "device B" over
    // "device A". The start has to notice that the synchronisation did not finish and sign out.
    ExpectTheCopyKeptUntilTakenBack("di", "device A", "a log-in whose choice was never made does not count");
    EXPECT_TRUE(Cloud().HasGoogleLogin()) << "a restore that got through keeps the log-in";
}

TEST_F(CloudSaveTest, AGameBegunAnewWhileSignedInPutsNothingOverTheCloudCopy)
{
    StartGame();
    Data().GlobalValueSet("progress_marker", std::string("played for months"));
    EXPECT_EQ(LogInGoogle("eve"), true);

    QuitGame();
    // Only the save goes. The settings and the session stay, so a start that looked at those alone
    // would think itself signed in and could send an empty game over months of progress.
    RemoveSave();
    StartGame();
    ExpectTheCopyKeptUntilTakenBack("eve", "played for months",
                                    "the new game is not the progress that the sign-in kept in the cloud");
    EXPECT_TRUE(Cloud().HasGoogleLogin()) << "a start on the save that it restored keeps the sign-in";
}

TEST_F(CloudSaveTest, AGameBegunAnewStaysNewUntilAStartOnItHasEnded)
{
    StartGame();
    Data().GlobalValueSet("progress_marker", std::string("played for months"));
    EXPECT_EQ(LogInGoogle("eve"), true);
    // `LaunchGame` is used in place of `StartGame` so that the start can be caught half way. The
    // new save exists by then, and a later start that judged only by the file being there would
    // take it for the old progress and keep the sign-in.
    const auto beginAnew = [this] {
        QuitGame();
        RemoveSave();
        LaunchGame();
        // The new save is on the disk, and the start ends before the game is up.
        ASSERT_TRUE(StepUntil([] { return DataAccess::Instance() != nullptr; }));
        // Without the helper no sign-out can have happened yet, so each case below really
        // interrupts the first start before it has dealt with the session.
        ASSERT_EQ(Container::TryGet<ICloudHelper>(), nullptr);
    };

    beginAnew();
    // The restart finds the save that the interrupted start made, and still has to treat the game
    // as new and sign out.
    SoftRestart();
    ExpectTheCopyKeptUntilTakenBack("eve", "played for months", "a soft restart that the first start asked for");
    beginAnew();
    QuitGame();
    StartGame();
    ExpectTheCopyKeptUntilTakenBack("eve", "played for months", "a first start that was ended");
    // The counterpart to the two sign-outs: the save is now the restored one and its start had
    // ended, so one more start must leave the sign-in alone.
    Relaunch();
    EXPECT_TRUE(Cloud().HasGoogleLogin()) << "a start on the restored save";
}

TEST_F(CloudSaveTest, ALogInThatNothingHereCanAnswerLeavesTheNextStartSignedIn)
{
    StartGame();
    Testing::ExpectError("Feature is not available (needed iOS >= 13)");
    // This log-in is turned away at once for want of system support. If it left a mark of being
    // under way, the relaunch below would take the later Google log-in for one cut short and sign
    // it out.
    Cloud().LogInApple([](bool) {});
    EXPECT_EQ(LogInGoogle("fay"), true);
    Relaunch();
    EXPECT_TRUE(Cloud().HasGoogleLogin()) << "the log-in that its system ignored was never under way";
}

TEST_F(CloudSaveTest, ClosingTheChoiceWithoutAnswerSignsOut)
{
    StartGame();
    EXPECT_EQ(LogInGoogle("bo"), true);
    UseAnotherDevice();
    // Two refusals in one: leaving the choice open decides for neither copy, so the log-in reports
    // false, and the account is dropped so that no later upload can decide for the player.
    EXPECT_EQ(LogInGoogle("bo", [] { AnswerTheChoice(std::nullopt); }), false);
    EXPECT_FALSE(Cloud().HasLogin());
}

TEST_F(CloudSaveTest, ATaskFinishedBehindTheChoicePutsNothingOverTheCloudCopy)
{
    StartGame();
    Data().GlobalValueSet("progress_marker", std::string("device A"));
    EXPECT_EQ(LogInGoogle("gus"), true);

    UseAnotherDevice();
    Data().GlobalValueSet("progress_marker", std::string("device B"));
    // Starts empty, so that a lambda which left early at its failed assertion is caught below: an
    // empty value is not equal to false.
    std::optional<bool> uploaded;
    EXPECT_EQ(LogInGoogle(
                  "gus",
                  [&uploaded] {
                      // A task's completion ends while the choice stands in front of the board.
                      ASSERT_TRUE(StepUntil(
                          [] { return Container::Get<IWindowsManager>()->GetWindow<Windows::WinSyncProgress>(); }, 30));
                      // At this moment the account is signed in and could send. The upload is
                      // refused only because the choice is pending, since going through would put
                      // "device B" over the copy that the player is being asked about.
                      uploaded = Run(Cloud().UploadProgress());
                      AnswerTheChoice(std::nullopt);
                  }),
              false);
    EXPECT_EQ(uploaded, false);
    ExpectTheCopyKeptUntilTakenBack("gus", "device A", "the player turned down neither copy");
}

TEST_F(CloudSaveTest, ADamagedDownloadRestoresNothingAndLogsNoAddress)
{
    StartGame();
    EXPECT_EQ(LogInGoogle("cy"), true);
    UseAnotherDevice();
    Data().GlobalValueSet("progress_marker", std::string("device B"));
    // Armed for several downloads and not just one, so that asking for the blob again would be
    // answered with garbage too.
    services.Switches().Arm("garbage,path=/prod/asset/blob,count=5");
    // The expected text gives scheme, host and port and leaves out the path of the blob. The count
    // of zero for that path below covers the other lines of the log as well.
    Testing::ExpectError("Incorrect asset \"http://127.0.0.1:" + std::to_string(services.Port()) + "\" hash");
    EXPECT_EQ(LogInGoogle("cy", [] { AnswerTheChoice(true); }), false);
    EXPECT_EQ(Testing::LogCount("/prod/asset/blob/"), 0);
    // The hash is compared before anything is put in place, so a mismatch leaves the device's own
    // progress in play, without a restart.
    EXPECT_EQ(Data().GlobalValueGetAs<std::string>("progress_marker"), "device B");
    EXPECT_FALSE(Cloud().HasLogin());
}

TEST_F(CloudSaveTest, ACopyOlderThanTheOneOfferedRestoresNothing)
{
    StartGame();
    // Two uploads are needed with different levels: the log-in sends the save at level 3, and the
    // explicit upload after the change sends it at level 5. The level is set in the game itself,
    // so that it is inside the save and not only in the metadata.
    Container::Get<IPlayerGame>()->SetLevel(3);
    Data().GlobalValueSet("progress_marker", std::string("level 3"));
    EXPECT_EQ(LogInGoogle("hal"), true);
    Container::Get<IPlayerGame>()->SetLevel(5);
    Data().GlobalValueSet("progress_marker", std::string("level 5"));
    ASSERT_TRUE(Run(Cloud().UploadProgress()));

    // The service offers the newer copy's record with the older copy's archive, and that archive's own hash.
    sqlite3* db = nullptr;
    // The server has the same file open, so this second connection is given 5000 ms to wait for a
    // lock and does not fail at the first clash.
    ASSERT_EQ(sqlite3_open((store / "services.db").c_str(), &db), SQLITE_OK);
    sqlite3_busy_timeout(db, 5000);
    // The lowest id is the level 3 upload and the highest the level 5 one. Bytes and hash are
    // moved together, so the hash check passes, while the untouched metadata still offers level 5.
    // Only comparing the level inside the archive with the level offered can tell that the copy is
    // old.
    EXPECT_EQ(sqlite3_exec(db,
                           "UPDATE assets SET bytes = (SELECT bytes FROM assets ORDER BY id LIMIT 1), "
                           "hash = (SELECT hash FROM assets ORDER BY id LIMIT 1) "
                           "WHERE id = (SELECT max(id) FROM assets)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    // Exactly one changed row shows that the swap took place. With none, the download would be the
    // proper level 5 copy and the test would be about something else.
    EXPECT_EQ(sqlite3_changes(db), 1);
    sqlite3_close(db);

    UseAnotherDevice();
    Data().GlobalValueSet("progress_marker", std::string("device B"));
    Testing::ExpectError("The cloud's copy is at level 3, below the level 5 that it was offered at");
    EXPECT_EQ(LogInGoogle("hal", [] { AnswerTheChoice(true); }), false);
    // A check that something does not happen has to last: the frames run on to the limit, long
    // enough for a restart to begin, and the marker must not change meanwhile.
    EXPECT_FALSE(StepUntil(
        [] {
            return DataAccess::Instance() && Container::TryGet<ICloudHelper>() &&
                   Data().GlobalValueGetAs<std::string>("progress_marker") != "device B";
        },
        10))
        << "the older copy never replaces the progress";
    EXPECT_FALSE(Cloud().HasLogin());
}

TEST_F(CloudSaveTest, ADownloadCutShortAsksAgainAndRestoresOnlyAWholeCopy)
{
    StartGame();
    Data().GlobalValueSet("progress_marker", std::string("device A"));
    EXPECT_EQ(LogInGoogle("fay"), true);
    // Errors about the blob are allowed and not expected, because the number and wording of the
    // log lines differ between a cut, a refused connection and a server error.
    Testing::AllowError("/prod/asset/blob");
    // Each link fails once: half the copy and a closed connection, a connection refused, a server error.
    for (const auto& [fault, retry] : std::vector<std::pair<std::string, bool>>{
             {"cut,path=/prod/asset/blob", true},
             {"refuse,path=/prod/asset/blob", false},
             {"error,path=/prod/asset/blob,status=500", true},
         })
    {
        SCOPED_TRACE(fault);
        UseAnotherDevice();
        Data().GlobalValueSet("progress_marker", std::string("device B"));
        // Armed only once the new device is up. It is spent on the first download, so a retry
        // reaches a healthy server, which is what lets the second attempt succeed.
        ASSERT_TRUE(services.Switches().Arm(fault));
        // The order follows the screens: the choice has to be made before there is a download that
        // can fail, and the failure then opens the two-button dialog. `retry` is copied, as the
        // lambda is handed on to `LogInGoogle`.
        const auto answerTheRetry = [retry] {
            AnswerTheChoice(true);
            Windows::Win2BtnDlg* dialog = nullptr;
            ASSERT_TRUE(StepUntilInRealTime(
                [&] { return (dialog = Container::Get<IWindowsManager>()->GetWindow<Windows::Win2BtnDlg>()); }, 30))
                << "the player is asked, not left at the waiting window";
            if (retry)
            {
                dialog->onOkButton();
            }
            else
            {
                // Closing the dialog is the player's refusal to try again, which has to end the
                // log-in and not leave it waiting.
                dialog->Close();
            }
        };
        // The log-in's result is the same as the player's decision: true for the two faults that
        // are retried, false for the refused connection, whose dialog is closed.
        EXPECT_EQ(LogInGoogle("fay", answerTheRetry), retry);
        if (retry)
        {
            ASSERT_TRUE(ProgressMarkerBecomes("device A")) << "the copy taken again is whole";
            WaitForGame();
        }
        else
        {
            EXPECT_EQ(Data().GlobalValueGetAs<std::string>("progress_marker"), "device B");
            EXPECT_FALSE(Cloud().HasLogin());
        }
    }
}

/// A copy of the cloud's save that was put under the player's own entry by hand, as a hostile client could.
class CloudRefusalTest : public CloudSaveTest
{
protected:
    // Compared with the whole text of the dialog, so a change of the wording in the game has to be
    // made here too.
    static constexpr const char* Unusable =
        "The copy of your progress in the cloud could not be used. Nothing has changed.";

    /// Puts `archive` in the cloud as the signed-in player's progress, offered at the first level, which is where
    /// the saves made here stand.
    void PutCloudCopy(const std::string& archive)
    {
        // Needs a player who is signed in, since the id is dereferenced. The `google_id` is what
        // the later lookup goes by. The level has to agree with the save inside the archive, or
        // the level check could refuse the copy before the check under test is reached.
        OrvelEngine::Services::Models::Metadata metadata;
        metadata.Set("asset", {{"level", 1}, {"diamonds", 1}, {"gold", 1}})
            .Set("google_id", *Container::Get<OrvelEngine::Social::IGoogleSignIn>()->UserId());
        ASSERT_TRUE(
            Run(Container::Get<OrvelEngine::Services::IPlayerAssetService>()->PutAsset("mg", "zip", metadata, archive))
                .IsSuccess());
    }

    /// The archive of one file, under the name `entry`.
    std::string Archive(const std::string& file, const std::string& entry)
    {
        // Each call uses the same path, so an archive from an earlier call is removed before the
        // writer opens it.
        const std::string path = (dataFolder / "crafted" / "up.zip").string();
        EXPECT_TRUE(Files::CreateFolder(dataFolder / "crafted"));
        (void)Files::Remove(path);
        DovaDiz::ZipWriter writer(path);
        // A zip archive's directory is written at its end, so the writer must be disposed of
        // before the file is read back. If adding the entry fails, `Dispose` is not called and the
        // expectation reports it.
        EXPECT_TRUE(writer.AddFile(file, entry) && writer.Dispose());
        return Files::ReadText(path).ValueOr("");
    }

    /// A consistent copy of this device's own progress, changed by `sql`.
    std::string OwnSaveWith(const std::string& sql)
    {
        // Works on a copy, so that the SQL changes what is put in the cloud and leaves the running
        // game's own save alone.
        const std::string copy = (dataFolder / "crafted" / "data.db").string();
        (void)Files::Remove(copy);
        EXPECT_TRUE(CloudDatabase::Backup(AppPaths::DatabaseFile(), copy));
        sqlite3* handle = nullptr;
        EXPECT_EQ(sqlite3_open(copy.c_str(), &handle), SQLITE_OK);
        char* error = nullptr;
        // The SQL has to succeed, or the copy would still be an acceptable save and the refusal
        // would be tested against nothing. SQLite's message is printed when there is one.
        EXPECT_EQ(sqlite3_exec(handle, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
        sqlite3_free(error);
        // Leaving WAL mode writes the log into the main file. Only that one file is archived, so
        // changes still waiting in a `-wal` file would be left out of the cloud's copy.
        sqlite3_exec(handle, "PRAGMA journal_mode = DELETE", nullptr, nullptr, nullptr);
        sqlite3_close(handle);
        return copy;
    }

    /// Takes the cloud's copy on another device, and expects it refused with the player told, their progress kept
    /// and nothing of the download left.
    void ExpectRefusedOnAnotherDevice(const std::string& player, const std::vector<std::string>& errors)
    {
        // The marker is set on the fresh device before the log-in, so that "progress kept" has
        // something to be read from.
        UseAnotherDevice();
        Data().GlobalValueSet("progress_marker", std::string("device B"));
        for (const std::string& error : errors)
        {
            Testing::ExpectError(error);
        }
        EXPECT_EQ(LogInGoogle(player, [] { AnswerTheChoice(true); }), false);
        EXPECT_EQ(Data().GlobalValueGetAs<std::string>("progress_marker"), "device B");
        // The dialog may open some frames after the log-in has called back, so it is waited for.
        EXPECT_TRUE(StepUntil([] { return ShownMessage() == Unusable; }, 30))
            << "the player is told, not just put back: " << ShownMessage();
        // Covers the refusals that come after unpacking, when a database file has already been
        // written to the cache.
        for (const auto& entry : std::filesystem::directory_iterator(AppPaths::TemporaryCache()))
        {
            EXPECT_NE(entry.path().extension(), ".db") << "nothing of the download is left: " << entry.path();
        }
        EXPECT_FALSE(Cloud().HasLogin()) << "signed out, as after any damaged download";
    }

    static std::string ShownMessage()
    {
        // Tolerates an empty container, because it is polled while a restart may be under way.
        // Without a manager or a dialog the result is an empty text, which a caller can compare
        // like any other.
        auto* windows = Container::TryGet<IWindowsManager>();
        const auto* dialog = windows ? windows->GetWindow<Windows::Win1BtnDlg>() : nullptr;
        std::string shown;
        for (Text* text : dialog ? dialog->GetNode().GetComponentsInChildren<Text>() : std::vector<Text*>())
        {
            // The button's label is a text component of the dialog too, so "OK" is skipped and
            // what remains is the message alone.
            shown += text->GetText() == "OK" ? "" : text->GetText();
        }
        return shown;
    }
};

TEST_F(CloudRefusalTest, ACloudCopyThatUnpacksTooLargeIsRefusedBeforeItFillsTheDisk)
{
    StartGame();
    EXPECT_EQ(LogInGoogle("eve"), true);
    // A few kilobytes of archive, under the player's own entry, that would unpack to 2 MiB.
    const std::string bomb = (dataFolder / "bomb" / "data.db").string();
    // 2 * 1024 * 1024 is 2097152 bytes, twice the limit of 1048576 that the expected error names.
    // Zeros compress to almost nothing, which gives a tiny archive with a large content.
    ASSERT_TRUE(Files::Write(bomb, std::string(2 * 1024 * 1024, '\0')));
    const auto archive = CloudDatabase::Zip(bomb, (dataFolder / "bomb" / "up.zip").string());
    ASSERT_TRUE(archive);
    // Keeps the test about the unpacked size: an archive below 16 KiB gives no reason for refusal
    // by its own length.
    ASSERT_LT(archive->size(), 16U * 1024);
    PutCloudCopy(*archive);
    // One refusal is logged three times, on its way from the entry that is too large through
    // saving the file to unpacking the archive, so all three lines have to be expected.
    ExpectRefusedOnAnotherDevice("eve", {"[FileTooLarge] Entry data.db unpacks to more than 1048576 bytes",
                                         "Can't save entry to file data.db", "Can't decompress zip entry data.db"});
}

TEST_F(CloudRefusalTest, AnArchiveThatHoldsNoSaveIsRefusedAndThePlayerTold)
{
    const struct
    {
        // The first case is a sound save under a wrong name: the unpacker looks for exactly
        // `data.db`, so an entry called `../data.db` is not found and nothing is written. The
        // second has the right name but 4096 letters for content, which passes the unpacking and
        // fails the database's quick check.
        const char* what;
        std::string entry;
        std::string bytes;
        std::string error;
    } cases[] = {
        {"a name that climbs out", "../data.db", "", "Entry data.db not found"},
        {"no database", "data.db", std::string(4096, 'x'),
         "The downloaded progress is refused: it fails the quick check"},
    };
    StartGame();
    EXPECT_EQ(LogInGoogle("fay"), true);
    for (const auto& refused : cases)
    {
        SCOPED_TRACE(refused.what);
        // Empty `bytes` stands for a real save, changed by a harmless query, so that only the
        // entry's name can be the reason for the refusal.
        std::string file = refused.bytes.empty() ? OwnSaveWith("SELECT 1") : (dataFolder / "junk").string();
        if (!refused.bytes.empty())
        {
            ASSERT_TRUE(Files::Write(file, refused.bytes));
        }
        PutCloudCopy(Archive(file, refused.entry));
        ExpectRefusedOnAnotherDevice("fay", {refused.error});
        // A refusal signs the player out, while the next turn's `PutCloudCopy` needs the account's
        // id. Choosing the device's own progress signs in again and puts a usable copy over the
        // refused one.
        EXPECT_EQ(LogInGoogle("fay", [] { AnswerTheChoice(false); }), true) << "signed in again, keeping B's";
    }
}

TEST_F(CloudRefusalTest, ACloudCopyThatCannotReplaceTheSaveAsTheGameRestartsKeepsTheOldOneAndTellsThePlayer)
{
    StartGame();
    Data().GlobalValueSet("progress_marker", std::string("device A"));
    EXPECT_EQ(LogInGoogle("gil"), true);
    UseAnotherDevice();
    Data().GlobalValueSet("progress_marker", std::string("device B"));

    // Another reader of the save keeps its log from being emptied, so the save can't be replaced at the restart.
    sqlite3* reader = nullptr;
    // A second connection to the running game's own save plays the other reader.
    ASSERT_EQ(sqlite3_open(AppPaths::DatabaseFile().c_str(), &reader), SQLITE_OK);
    // The count finishes, but the transaction that `BEGIN` opened stays, and with it the reader's
    // hold on its state of the log. It lasts until the `COMMIT` below.
    ASSERT_EQ(sqlite3_exec(reader, "BEGIN; SELECT COUNT(*) FROM g_values;", nullptr, nullptr, nullptr), SQLITE_OK);
    Testing::ExpectError("The progress in place can't be made whole before its replacement");
    Testing::ExpectError("RestartHandler. The progress in place is kept");
    // True although the replacement fails: the download was found good and the log-in ended before
    // the restart, and the save is exchanged only during that restart. The failure can therefore
    // be told only by the game that comes up afterwards.
    EXPECT_EQ(LogInGoogle("gil", [] { AnswerTheChoice(true); }), true);
    EXPECT_TRUE(StepUntil([] { return ShownMessage() == Unusable; }, 30))
        << "the game that comes up tells the player: " << ShownMessage();
    EXPECT_EQ(Data().GlobalValueGetAs<std::string>("progress_marker"), "device B");
    // The reader lets go before the next quit and start, so that what follows is an ordinary start
    // with nothing in its way.
    sqlite3_exec(reader, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(reader);

    // Told once: the next start shows nothing.
    QuitGame();
    // The message has to be stored to survive the restart, so this second start makes sure that it
    // was cleared once shown.
    StartGame();
    EXPECT_EQ(Data().GlobalValueGetAs<std::string>("progress_marker"), "device B");
    EXPECT_EQ(ShownMessage(), "");
}

TEST_F(CloudRefusalTest, ASaveThatWouldRunItsOwnSqlOrIsNotTheGamesIsRefused)
{
    // Each a sound SQLite file that passes the quick check and holds the global values.
    const struct
    {
        // Run on a copy of a real save, so that in each case the one change is the only thing
        // wrong. The altered table text differs by a single blank, 'calls' to 'calls ', which
        // shows that the text is compared exactly and not by meaning.
        const char* sql;
        // The end of the log line. For the dropped `g_values` table, for example, the whole line
        // reads "The downloaded progress is refused: it holds no global values". The reasons
        // differ so that a case refused by the wrong check is noticed.
        const char* error;
    } cases[] = {
        // Every write of a global value would double the table, filling the disk while a frame waits.
        {"CREATE TRIGGER grow AFTER INSERT ON g_values BEGIN INSERT INTO g_values (name, value, type) "
         "SELECT name || 'x', value, type FROM g_values; END",
         "it holds the trigger 'grow'"},
        {"CREATE VIEW seen AS SELECT * FROM g_values", "it holds the view 'seen'"},
        {"CREATE VIRTUAL TABLE found USING fts5(text)", "it holds the virtual table 'found'"},
        // The schema's rows are the file's own: one that names a view a table, hides the word that makes a table
        // virtual, or changes a table's text, is judged by what SQLite builds of it and by the game's own text.
        {"DROP TABLE timer_handlers; CREATE VIEW timer_handlers AS SELECT * FROM g_values; "
         "PRAGMA writable_schema = ON; UPDATE sqlite_schema SET type = 'table' WHERE name = 'timer_handlers'",
         "it fails the quick check"},
        {"CREATE VIRTUAL TABLE found USING fts5(text); PRAGMA writable_schema = ON; "
         "UPDATE sqlite_schema SET sql = 'CREATE /**/ VIRTUAL TABLE found USING fts5(text)' WHERE name = 'found'",
         "it holds the virtual table 'found'"},
        {"PRAGMA writable_schema = ON; UPDATE sqlite_schema SET sql = replace(sql, 'calls', 'calls ') "
         "WHERE name = 'timer_handlers'",
         "it holds the table 'timer_handlers', which is not the game's"},
        {"CREATE TABLE extra (x)", "it holds the table 'extra', which is not the game's"},
        {"CREATE INDEX by_value ON g_values (value)", "it holds the index 'by_value', which is not the game's"},
        {"UPDATE schema SET value = value + 50 WHERE key = 'engine_version'",
         "it records no schema version that this game knows"},
        {"UPDATE schema SET value = 15 WHERE key = 'game_version'",
         "it records no schema version that this game knows"},
        {"DELETE FROM schema", "it records no schema version that this game knows"},
        {"DROP TABLE g_values", "it holds no global values"},
    };
    // One account serves the whole table of cases. Each turn replaces its copy in the cloud and
    // then takes it on a wiped device.
    StartGame();
    EXPECT_EQ(LogInGoogle("gus"), true);
    for (const auto& refused : cases)
    {
        SCOPED_TRACE(refused.sql);
        // Made from the save of the device in use at this turn, which
        // `ExpectRefusedOnAnotherDevice` wipes afterwards, so no case builds on the changes of an
        // earlier one.
        const std::string file = OwnSaveWith(refused.sql);
        PutCloudCopy(Archive(file, "data.db"));
        ExpectRefusedOnAnotherDevice("gus", {std::string("The downloaded progress is refused: ") + refused.error});
        // Restores what the next turn relies on: a signed-in account, with the sound save of this
        // device as the progress in play.
        EXPECT_EQ(LogInGoogle("gus", [] { AnswerTheChoice(false); }), true);
    }
}

TEST_F(CloudRefusalTest, ARestoredSaveKeepsItsRowsButNotItsQueries)
{
    StartGame();
    Data().GlobalValueSet("progress_marker", std::string("device A"));
    // The log-in comes before the copy is replaced, since `PutCloudCopy` files it under the
    // signed-in account.
    EXPECT_EQ(LogInGoogle("hal"), true);
    // Queries are content: the game runs them by name, so a save must not bring its own.
    // An offer that was made and ended leaves only its counter: its id is not handed out again after a restore.
    PutCloudCopy(Archive(OwnSaveWith("UPDATE querys SET query = 'DELETE FROM g_values' WHERE name = "
                                     "(SELECT name FROM querys LIMIT 1);"
                                     "INSERT INTO offers (id, offer_id) VALUES (900, 'gone'); DELETE FROM offers "
                                     "WHERE id = 900"),
                         "data.db"));
    // The replaced copy still holds "device A", so that marker tells that the altered save was
    // accepted and restored, and not refused as in the tests above.
    UseAnotherDevice();
    EXPECT_EQ(LogInGoogle("hal", [] { AnswerTheChoice(true); }), true);
    ASSERT_TRUE(ProgressMarkerBecomes("device A"));
    WaitForGame();
    sqlite3* own = nullptr;
    // Reads the file on the disk and not through the game, so the checks see what the restore
    // really stored.
    ASSERT_EQ(sqlite3_open(AppPaths::DatabaseFile().c_str(), &own), SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(own, "SELECT count(*) FROM querys WHERE query = 'DELETE FROM g_values'", -1, &statement,
                       nullptr);
    // A count gives one row even when nothing matches, so a missing row means that the statement
    // itself failed.
    ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(statement, 0), 0);
    sqlite3_finalize(statement);
    // SQLite keeps the highest id that an AUTOINCREMENT table has handed out in `sqlite_sequence`,
    // and deleting the row does not lower it. Inserting offer 900 and deleting it left 900 there,
    // a number that copying rows alone would lose.
    sqlite3_prepare_v2(own, "SELECT seq FROM sqlite_sequence WHERE name = 'offers'", -1, &statement, nullptr);
    ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
    // At least 900 and not exactly, because the running game may have added offers since the
    // restore.
    EXPECT_GE(sqlite3_column_int(statement, 0), 900);
    // A connection with an open statement refuses to close, so each statement is finalised before
    // `sqlite3_close`.
    sqlite3_finalize(statement);
    sqlite3_close(own);
}

TEST_F(CloudSaveTest, AFailedQueryOffersARetryAndUploadsDoNotOverlap)
{
    StartGame();
    EXPECT_EQ(LogInGoogle("di"), true);
    // The log-in has already uploaded once, so the count is taken as a base and the two uploads
    // are measured against it.
    const std::size_t puts = std::ranges::count_if(services.Journal(), [](const auto& entry) {
        return entry.method == "PUT" && entry.target.starts_with("/prod/asset");
    });
    // Both routines are asked for before either is waited for. Each has to end with true and a PUT
    // of its own, giving the base plus 2: the second is neither dropped nor merged into the first.
    auto first = Cloud().UploadProgress();
    auto second = Cloud().UploadProgress();
    EXPECT_TRUE(Run(std::move(first)));
    EXPECT_TRUE(Run(std::move(second)));
    EXPECT_EQ(std::ranges::count_if(
                  services.Journal(),
                  [](const auto& entry) { return entry.method == "PUT" && entry.target.starts_with("/prod/asset"); }),
              puts + 2);

    // Limited to GET, so that only the lookup fails and the upload at the end is not touched. No
    // count is given, and the retry is expected to reach a working service.
    services.Switches().Arm("error,method=GET,path=/prod/asset,status=503,body=no");
    Testing::AllowError("Request [503]");
    std::optional<bool> synced;
    Cloud().SyncProgress([&synced](bool ok) { synced = ok; });
    Windows::Win2BtnDlg* retry = nullptr;
    ASSERT_TRUE(
        StepUntil([&] { return (retry = Container::Get<IWindowsManager>()->GetWindow<Windows::Win2BtnDlg>()); }));
    // Pressing the button repeats the lookup. It now finds the copy that the earlier uploads left,
    // and that is why a choice follows.
    retry->onOkButton();
    AnswerTheChoice(false);
    EXPECT_TRUE(StepUntilInRealTime([&] { return synced.has_value(); }, 30));
    EXPECT_EQ(synced, true) << "keeping this device's progress uploads it over the cloud copy";
}

TEST_F(CloudSaveTest, EveryLogInAndSyncCallsBackExactlyOnce)
{
    StartGame();
    std::vector<std::string> calls;
    Testing::ExpectError("Social Ids is not provided");
    // Nobody is signed in, so this fails inside the call. No frame is stepped before the check of
    // `calls`, which proves that both this callback and the replaced log-in's were made at once.
    Cloud().SyncProgress([&calls](bool ok) { calls.push_back(ok ? "sync ok" : "sync failed"); });
    Cloud().LogInGoogle([&calls](bool ok) { calls.push_back(ok ? "first ok" : "first failed"); });
    Cloud().LogInGoogle([&calls](bool ok) { calls.push_back(ok ? "second ok" : "second failed"); });
    EXPECT_THAT(calls, testing::ElementsAre("sync failed", "first failed")) << "a replaced log-in ends at once";

    ASSERT_TRUE(StepUntil([] { return Container::Get<IWindowsManager>()->GetWindow<Windows::WinLocalSignIn>(); }));
    // The log-in that was replaced may have left its prompt open beside the second one's, so all
    // of them are closed. Closed with their callbacks in place, they count as turned down.
    for (Windows::WinLocalSignIn* prompt : Container::Get<IWindowsManager>()->GetWindows<Windows::WinLocalSignIn>())
    {
        prompt->Close();
    }
    EXPECT_TRUE(StepUntil([&] { return calls.size() == 3; }));
    // Gives a callback made twice the time to show up. The check before it stops at the third
    // entry and would not notice a fourth.
    Wait(1);
    EXPECT_THAT(calls, testing::ElementsAre("sync failed", "first failed", "second failed"));
    EXPECT_FALSE(Cloud().HasLogin());
}

/// An asset service that notes the lookups and uploads it is asked for, and answers each lookup with `answer`: a
/// successful one read from that text, or one with nothing in it.
struct LookupJournal final : OrvelEngine::Services::IPlayerAssetService
{
    Routine<OrvelEngine::Services::Models::Response> PutAsset(std::string, std::string,
                                                              OrvelEngine::Services::Models::Metadata metadata,
                                                              std::string) override
    {
        // Each upload succeeds at once, without waiting for a frame, so a test that finds zero
        // knows that the helper did not ask.
        ++uploads;
        uploaded.push_back(metadata.Entries().dump());
        OrvelEngine::Services::Models::Response response;
        response.RequestResult = OrvelEngine::Services::RequestResult::Success;
        co_return response;
    }
    Routine<std::shared_ptr<OrvelEngine::Services::Models::Response>> GetAssetAs(
        std::string, std::string, OrvelEngine::Services::Models::Metadata metadata,
        OrvelEngine::Services::ResponseFactory make) override
    {
        lookups.push_back(metadata.Entries().dump());
        // The caller's factory makes the response, so the object has the type that the caller
        // reads, while this fake fills it through the base class.
        std::shared_ptr<OrvelEngine::Services::Models::Response> response = make();
        // Without an answer the response goes back just as it was made, with neither content nor
        // the mark of success.
        if (answer)
        {
            EXPECT_TRUE(FillFromJsonText(*answer, *response));
            response->RequestResult = OrvelEngine::Services::RequestResult::Success;
        }
        co_return response;
    }
    // Set by the test before the sync. It is used for every lookup until it is changed.
    std::optional<std::string> answer;
    std::vector<std::string> lookups;
    int uploads = 0;
    /// The metadata of each upload.
    std::vector<std::string> uploaded;
};

using CloudIdsTest = Testing::PlatformTest;

TEST_F(CloudIdsTest, ALogInThatKnowsNoIdLooksNothingUp)
{
    // The social session survives while the id it was filed under is lost, or was stored empty.
    for (const std::optional<std::string>& storedId : {std::optional<std::string>(), std::optional<std::string>("")})
    {
        // The first turn leaves the key unset, and the second stores an empty text. Both must be
        // treated as no id.
        if (storedId)
        {
            Settings::SetString(OrvelEngine::Social::Facebook::UserIdPrefsKey, *storedId);
        }
        auto sdk = std::make_shared<Testing::FakeSocialSdk>();
        // The fake reports a live session, so `HasFacebookLogin` is true although there is no id
        // to look anything up by. The gap between the two is what the test is about.
        sdk->loggedIn = true;
        auto facebook = std::make_shared<OrvelEngine::Social::Facebook>(sdk, false);
        auto assets = std::make_shared<LookupJournal>();
        Container::Register<OrvelEngine::Social::IFacebook>(facebook);
        Container::Register<OrvelEngine::Services::IPlayerAssetService>(assets);
        {
            // The helper lives in an inner scope so that it is gone before the container gives up
            // the services that it uses.
            CloudHelper cloud;
            EXPECT_TRUE(cloud.HasFacebookLogin());
            std::vector<bool> results;
            Testing::ExpectError("Social Ids is not provided");
            cloud.SyncProgress([&results](bool ok) { results.push_back(ok); });
            // The failure may arrive at once or a frame later. Exactly one result is accepted
            // after two frames, so a second call would be seen as well.
            StepFrames(2);
            EXPECT_THAT(results, testing::ElementsAre(false));
            EXPECT_THAT(assets->lookups, testing::IsEmpty()) << "an empty id would find other players' copies";
        }
        Container::Dispose();
    }
}

TEST_F(CloudIdsTest, AnAnswerThatLacksItsPartsEndsTheSyncAndUploadsNothing)
{
    // The id is stored this time, so the sync gets as far as the lookup and it is the answer that
    // decides.
    Settings::SetString(OrvelEngine::Social::Facebook::UserIdPrefsKey, "1234567890123456");
    auto sdk = std::make_shared<Testing::FakeSocialSdk>();
    sdk->loggedIn = true;
    Container::Register<OrvelEngine::Social::IFacebook>(std::make_shared<OrvelEngine::Social::Facebook>(sdk, false));
    // Three answers that are valid JSON but incomplete: no list of items, an item without an
    // address, and an item without metadata. The last two share one error.
    const std::vector<std::pair<std::string, std::string>> answers{
        {R"({"status":"ok"})", "The cloud's answer holds no items"},
        {R"({"items":[{"ver":"1.0.0","time":1,"hash":"00","meta":{"level":3}}]})", "no address or no metadata"},
        {R"({"items":[{"ver":"1.0.0","time":1,"hash":"00","getUrl":"http://127.0.0.1:9/b"}]})",
         "no address or no metadata"},
    };
    auto assets = std::make_shared<LookupJournal>();
    Container::Register<OrvelEngine::Services::IPlayerAssetService>(assets);
    for (const auto& [answer, error] : answers)
    {
        SCOPED_TRACE(answer);
        *assets = LookupJournal{};
        // The journal was emptied in place by assignment, so the container goes on using the same
        // object and the counts of each turn start at zero.
        assets->answer = answer;
        CloudHelper cloud;
        Testing::ExpectError(error);
        std::vector<bool> results;
        cloud.SyncProgress([&results](bool ok) { results.push_back(ok); });
        StepFrames(3);
        EXPECT_THAT(results, testing::ElementsAre(false));
        // One lookup means that a malformed answer is not asked for again.
        EXPECT_EQ(assets->lookups.size(), 1U);
        // A malformed answer must not be read as an empty cloud. A list that is present and empty
        // does lead to an upload, and confusing the two would overwrite a copy that merely could
        // not be read.
        EXPECT_EQ(assets->uploads, 0) << "the cloud's copy, whatever it is, is not overwritten";
    }
}

using CloudDatabaseTest = Testing::PlatformTest;

TEST_F(CloudDatabaseTest, OnlyAGameDatabaseIsBoundAndTheBindingIsWhole)
{
    const std::string notADatabase = (dataFolder / "junk.db").string();
    // Not in SQLite's format at all, so reading it as a database fails. The next file covers the
    // other way to be wrong: a sound database that has no `g_values` table.
    ASSERT_TRUE(Files::Write(notADatabase, "this is no database at all, but a long enough text to look like a file"));
    Testing::ExpectError("The downloaded progress is no game database");
    EXPECT_FALSE(CloudDatabase::BindToPlayer(notADatabase, "p"));

    const std::string empty = (dataFolder / "empty.db").string();
    sqlite3* handle = nullptr;
    ASSERT_EQ(sqlite3_open(empty.c_str(), &handle), SQLITE_OK);
    sqlite3_exec(handle, "CREATE TABLE other (x)", nullptr, nullptr, nullptr);
    sqlite3_close(handle);
    Testing::ExpectError("The downloaded progress is no game database");
    EXPECT_FALSE(CloudDatabase::BindToPlayer(empty, "p"));

    const std::string game = (dataFolder / "game.db").string();
    ASSERT_EQ(sqlite3_open(game.c_str(), &handle), SQLITE_OK);
    sqlite3_exec(handle,
                 "CREATE TABLE g_values (id INTEGER PRIMARY KEY, name TEXT NOT NULL UNIQUE, value TEXT NOT NULL, "
                 "type TEXT NOT NULL);"
                 "INSERT INTO g_values VALUES (5, 'user_id', 'old', 'System.String'), "
                 "(6, 'leaderboard_reg_id', '77', 'System.Int64')",
                 nullptr, nullptr, nullptr);
    sqlite3_close(handle);
    // The quotes in the id show that it is stored as a value. Put into the SQL text as it stands,
    // the first quote would end the string.
    EXPECT_TRUE(CloudDatabase::BindToPlayer(game, "it's 'quoted'"));
    ASSERT_EQ(sqlite3_open(game.c_str(), &handle), SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    // Joins the whole table into one text, so a row too many shows as well as a wrong one. The
    // rows 5 and 6 become `5:user_id=it's 'quoted'`: row 5 keeps its id and gets the new value,
    // and row 6 with the leaderboard id is gone.
    sqlite3_prepare_v2(handle, "SELECT group_concat(id || ':' || name || '=' || value, ';') FROM g_values", -1,
                       &statement, nullptr);
    ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)), "5:user_id=it's 'quoted'");
    sqlite3_finalize(statement);
    sqlite3_close(handle);
}

/// The rows of `table` in the database at `path`, joined; empty when it can't be read.
std::string RowsOf(const std::string& path, const std::string& table)
{
    sqlite3* handle = nullptr;
    std::string rows;
    sqlite3_stmt* statement = nullptr;
    // The table's name is joined into the SQL because SQLite binds values and not names. An empty
    // table makes `group_concat` give NULL, for which the text is a null pointer, so it is tested
    // before it is read.
    if (sqlite3_open(path.c_str(), &handle) == SQLITE_OK &&
        sqlite3_prepare_v2(handle, ("SELECT group_concat(x, ',') FROM " + table).c_str(), -1, &statement, nullptr) ==
            SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW && sqlite3_column_text(statement, 0))
    {
        rows = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    }
    // Both calls accept a null pointer and are made on each path, because a connection has to be
    // closed even when opening it failed.
    sqlite3_finalize(statement);
    sqlite3_close(handle);
    return rows;
}

TEST_F(CloudDatabaseTest, AReplacementKeepsTheOldSaveWholeUntilTheNewOneIsInItsPlace)
{
    const std::string target = (dataFolder / "data.db").string();
    const std::string source = (dataFolder / "new.db").string();
    // The old save as a run cut short leaves it: its last commit is only in the log.
    sqlite3* game = nullptr;
    ASSERT_EQ(sqlite3_open(target.c_str(), &game), SQLITE_OK);
    // Automatic checkpoints are turned off and the connection stays open, so the row 'old' is only
    // in the log. Replacing or copying the main file alone would lose it.
    ASSERT_EQ(sqlite3_exec(game,
                           "PRAGMA journal_mode = WAL; PRAGMA wal_autocheckpoint = 0; CREATE TABLE t (x); "
                           "INSERT INTO t VALUES ('old')",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    // Confirms the set-up: the log is really there with something in it.
    ASSERT_GT(Files::ReadText(target + "-wal").ValueOr("").size(), 0U);

    // While the game still reads it, the log can't be emptied, and the save is not replaced.
    sqlite3_stmt* reading = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(game, "SELECT x FROM t", -1, &reading, nullptr), SQLITE_OK);
    // Stepped to its first row and not finished, the statement keeps a read transaction open until
    // it is finalised below.
    ASSERT_EQ(sqlite3_step(reading), SQLITE_ROW);
    ASSERT_TRUE(Files::Write(source, "new"));
    Testing::ExpectError("The progress in place can't be made whole before its replacement");
    EXPECT_FALSE(CloudDatabase::Replace(source, target));
    sqlite3_finalize(reading);
    // A refused replacement must leave the save readable with its last commit. The source is left
    // where it was too, as its removal further down has to succeed.
    EXPECT_EQ(RowsOf(target, "t"), "old");

    Testing::ExpectError("new.db");
    ASSERT_TRUE(Files::Remove(source));
    // The reader is gone now, so the missing source is the only reason to fail, and the save must
    // survive that as well.
    EXPECT_FALSE(CloudDatabase::Replace(source, target)) << "no download";
    EXPECT_EQ(RowsOf(target, "t"), "old");

    // Closing the last connection lets SQLite write the log into the main file. A stale rollback
    // journal is then put beside it, because SQLite could play such a journal back into whatever
    // database it finds under that name.
    sqlite3_close(game);
    ASSERT_TRUE(Files::Write(target + "-journal", "stale"));
    ASSERT_TRUE(Files::Write(source, "new"));
    // The source holds just the text "new", so `Replace` moves files without judging what is in
    // them. Whether a download is acceptable has to be settled before it is called.
    EXPECT_TRUE(CloudDatabase::Replace(source, target));
    EXPECT_EQ(*Files::ReadText(target), "new");
    for (const char* suffix : {"-wal", "-shm", "-journal"})
    {
        EXPECT_FALSE(Files::IsFile(target + suffix)) << suffix;
    }
    // The source is used up by the replacement, so no second copy of the download stays behind.
    EXPECT_FALSE(Files::IsFile(source));
}

/// Makes the game's database file with what the statements put in it.
void WriteDatabase(const char* statements)
{
    // The bare platform tests start no game that would have made this folder. The assertions only
    // leave this function, so callers wrap it in `ASSERT_NO_FATAL_FAILURE` to stop as well.
    ASSERT_TRUE(Files::CreateFolder(std::filesystem::path(AppPaths::DatabaseFile()).parent_path()));
    sqlite3* handle = nullptr;
    ASSERT_EQ(sqlite3_open(AppPaths::DatabaseFile().c_str(), &handle), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(handle, statements, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(handle);
}

TEST_F(CloudIdsTest, AGameEndedAsTheAccountIsKeptBeforeTheChoiceComesUpSignedOut)
{
    // Gives an upload something to pack, so that the zero uploads at the end come from the
    // sign-out and not from an absent save.
    ASSERT_NO_FATAL_FAILURE(WriteDatabase("CREATE TABLE g_values (name, value)"));
    // Makes the device count as online, for the same reason: an upload must not be skipped for
    // want of a network. The override is static, so it is taken back at the end.
    Device::OverrideReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
    auto sdk = std::make_shared<Testing::FakeSocialSdk>();
    sdk->loginAnswer.accessToken = Platform::SocialAccessToken{"1234567890123456", "token"};
    // The account is kept as the log-in succeeds; the profile, and with it the synchronisation, waits for the network.
    sdk->holdGraphAnswers = true;
    Container::Register<OrvelEngine::Social::IFacebook>(std::make_shared<OrvelEngine::Social::Facebook>(sdk, false));
    auto assets = std::make_shared<LookupJournal>();
    Container::Register<OrvelEngine::Services::IPlayerAssetService>(assets);
    {
        CloudHelper cloud;
        cloud.LogInFacebook([](bool) {});
        // Together with the empty list of lookups this fixes the moment: the account is stored,
        // and the synchronisation has not begun.
        ASSERT_TRUE(cloud.HasFacebookLogin());
        ASSERT_THAT(assets->lookups, testing::IsEmpty());
    }
    Container::Dispose();

    // The next start, on the settings that the end left.
    Container::Register<OrvelEngine::Social::IFacebook>(std::make_shared<OrvelEngine::Social::Facebook>(sdk, false));
    // The same `sdk` and `assets` serve both starts, as the session and the cloud outlive the
    // game. Only the helper and the wrappers around them are new.
    Container::Register<OrvelEngine::Services::IPlayerAssetService>(assets);
    {
        CloudHelper cloud;
        EXPECT_FALSE(cloud.HasLogin()) << "the player never chose between this device's progress and the cloud's";
        const auto upload = RoutineStarter::StartRoutine(cloud.UploadProgress());
        // Waits until the routine stops running, whatever its result, so the count is read when
        // nothing more can be sent.
        ASSERT_TRUE(StepUntilInRealTime([&] { return !upload.Routine.IsRunning(); }, 10));
        EXPECT_EQ(assets->uploads, 0) << "nothing goes over the cloud's copy";
    }
    Container::Dispose();
    Device::OverrideReachability(std::nullopt);
}

TEST_F(CloudIdsTest, ASignOutEndsALogInThatWaitsForItsProfileSoALaterSyncStaysSignedIn)
{
    ASSERT_NO_FATAL_FAILURE(WriteDatabase("CREATE TABLE g_values (name, value)"));
    Device::OverrideReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
    auto sdk = std::make_shared<Testing::FakeSocialSdk>();
    sdk->loginAnswer.accessToken = Platform::SocialAccessToken{"1234567890123456", "token"};
    sdk->holdGraphAnswers = true;
    auto google = std::make_shared<Testing::FakeGoogleClient>();
    google->answer.userId = "g-1";
    auto assets = std::make_shared<LookupJournal>();
    // A list that is present and empty means that the cloud holds nothing, so the Google log-in
    // uploads without asking for a choice.
    assets->answer = R"({"items":[]})";
    // Used for both starts. The fakes are captured by reference and stay the same, while each
    // start gets new wrappers around them.
    const auto registerServices = [&] {
        Container::Register<OrvelEngine::Social::IFacebook>(
            std::make_shared<OrvelEngine::Social::Facebook>(sdk, false));
        Container::Register<OrvelEngine::Social::IGoogleSignIn>(
            std::make_shared<OrvelEngine::Social::GoogleSignIn>(google));
        Container::Register<OrvelEngine::Services::IPlayerAssetService>(assets);
    };
    registerServices();
    std::vector<bool> facebook;
    std::optional<bool> synced;
    {
        CloudHelper cloud;
        // The account is kept and its profile is on its way when the player signs out: the profile that comes is
        // dropped, being of a log-in that has ended.
        cloud.LogInFacebook([&facebook](bool ok) { facebook.push_back(ok); });
        ASSERT_TRUE(cloud.HasFacebookLogin());
        cloud.SignOut();
        // Released only after the sign-out, so the profile arrives for a log-in that no longer
        // exists. Without that rule it would go on to a second callback or to a synchronisation of
        // the wrong account.
        sdk->ReleaseGraphAnswers();
        StepFrames(2);
        EXPECT_THAT(facebook, testing::ElementsAre(false)) << "the log-in learns its end once";

        cloud.LogInGoogle([&synced](bool ok) { synced = ok; });
        ASSERT_TRUE(StepUntilInRealTime([&] { return synced.has_value(); }, 10));
        ASSERT_EQ(synced, true);
        // One upload, from the Google log-in alone. A second would mean that the dropped Facebook
        // log-in had synchronised too.
        EXPECT_EQ(assets->uploads, 1);
    }
    Container::Dispose();

    registerServices();
    {
        CloudHelper cloud;
        // The abandoned Facebook log-in must clear its mark of being under way when it ends. Left
        // behind, the mark would make this start sign the Google account out.
        EXPECT_TRUE(cloud.HasGoogleLogin()) << "the log-in synchronised, and nothing was under way as the game ended";
    }
    Container::Dispose();
    Device::OverrideReachability(std::nullopt);
}

TEST_F(CloudIdsTest, AnUploadOnTheGlobalStarterEndsWhenItsHelperGoesMidWay)
{
    Settings::SetString(OrvelEngine::Social::Facebook::UserIdPrefsKey, "1234567890123456");
    auto sdk = std::make_shared<Testing::FakeSocialSdk>();
    sdk->loggedIn = true;
    Container::Register<OrvelEngine::Social::IFacebook>(std::make_shared<OrvelEngine::Social::Facebook>(sdk, false));
    auto assets = std::make_shared<LookupJournal>();
    Container::Register<OrvelEngine::Services::IPlayerAssetService>(assets);
    ASSERT_NO_FATAL_FAILURE(WriteDatabase("CREATE TABLE g_values (name, value)"));

    // As after a task: the upload runs on the starter, and a soft restart takes the helper away while the copy is
    // being packed on a worker. A routine of a member function stops with its object, wherever it was started.
    Device::OverrideReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
    // Held by a pointer so that the helper can be destroyed in the middle of the test while its
    // routine is still known to the starter.
    auto cloud = std::make_unique<CloudHelper>();
    ASSERT_TRUE(cloud->HasLogin());
    const auto upload = RoutineStarter::StartRoutine(cloud->UploadProgress());
    // No frame is stepped between starting the upload and this line, so the routine cannot have
    // got past the packing.
    cloud.reset();
    ASSERT_TRUE(StepUntilInRealTime([&] { return !upload.Routine.IsRunning(); }, 10));
    // A routine that was stopped has no success to report, and the caller reads that as an upload
    // that did not happen.
    EXPECT_FALSE(upload.ReturnVal());
    EXPECT_EQ(assets->uploads, 0) << "nothing is sent for a helper that is gone";
    Device::OverrideReachability(std::nullopt);
}

TEST_F(CloudIdsTest, AnUploadWhoseAccountGoesWhileItIsPackedSendsNothing)
{
    Settings::SetString(OrvelEngine::Social::Facebook::UserIdPrefsKey, "1234567890123456");
    ASSERT_NO_FATAL_FAILURE(WriteDatabase("CREATE TABLE g_values (name, value)"));
    Device::OverrideReachability(NetworkReachability::ReachableViaLocalAreaNetwork);

    // The copy is packed on a worker, and the upload goes on only on a later frame: whatever the player does in the
    // meantime happens before the upload would be sent.
    for (const bool signOut : {false, true})
    {
        // The turn in which the account stays is the control: the same set-up does upload, so the
        // empty list in the other turn can only come from the sign-out.
        SCOPED_TRACE(signOut ? "signed out while packing" : "signed in throughout");
        auto sdk = std::make_shared<Testing::FakeSocialSdk>();
        sdk->loggedIn = true;
        Container::Register<OrvelEngine::Social::IFacebook>(
            std::make_shared<OrvelEngine::Social::Facebook>(sdk, false));
        auto assets = std::make_shared<LookupJournal>();
        Container::Register<OrvelEngine::Services::IPlayerAssetService>(assets);
        {
            CloudHelper cloud;
            ASSERT_TRUE(cloud.HasLogin());
            const auto upload = RoutineStarter::StartRoutine(cloud.UploadProgress());
            if (signOut)
            {
                // Comes right after the start, with no frame between, so the account was there
                // when the upload began and is gone when it would be sent. One check at the
                // beginning is therefore not enough.
                cloud.SignOut();
            }
            ASSERT_TRUE(StepUntilInRealTime([&] { return !upload.Routine.IsRunning(); }, 10));
            EXPECT_EQ(upload.ReturnVal(), !signOut);
            if (signOut)
            {
                EXPECT_THAT(assets->uploaded, testing::IsEmpty()) << "a copy with no account's id is found by nobody";
            }
            else
            {
                ASSERT_EQ(assets->uploaded.size(), 1U);
                // The metadata has to carry the account's id, since that is what a later lookup
                // searches by.
                EXPECT_THAT(assets->uploaded[0], testing::HasSubstr(R"("facebook_id":"1234567890123456")"));
            }
        }
        Container::Dispose();
        // Stored again for the next turn, so that each begins with the same id on file, whatever
        // the turn before did to the settings.
        Settings::SetString(OrvelEngine::Social::Facebook::UserIdPrefsKey, "1234567890123456");
    }
    Device::OverrideReachability(std::nullopt);
}

} // namespace
} // namespace Game

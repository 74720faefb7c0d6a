/*
 * Takes a game event through activation, start, time-out, stop and completion against a save
 * database and a timer scheduler, with the clock moved by hand. TestInfo supplies the settings of
 * a concrete event, and RecordingAnalytics turns what is sent into lines of text to compare. State
 * is saved as JSON under the name "ev"; RestartAfter drops the objects and builds a new info from
 * that row, which tells saved state from state in memory. A run ends by time when the scheduler is
 * updated after the clock has moved, or at initialisation if its time has already passed.
 */
#include "engine/events/game_event_info_abstract.h"

#include "engine/core/container.h"
#include "engine/diagnostics/analytics/analytics_event.h"
#include "engine/diagnostics/analytics/analytics_manager.h"
#include "engine/events/game_event_db_access.h"
#include "engine/persistence/data_requester_local.h"
#include "engine/persistence/timers/timers_scheduler.h"
#include "engine/persistence/transaction_scope.h"
#include "engine/scripting/lua_script_helper.h"
#include "engine/scripting/lua_scripts_file_systems.h"
#include "platform/json/json.h"
#include "platform/time/clock.h"
#include "tests/support/log_watch.h"
#include "tests/support/test_database.h"

#include <gmock/gmock.h>

namespace OrvelEngine::GameEvents
{
namespace
{

using testing::ElementsAre;
using Testing::ExpectError;

enum class TestEventType
{
    Plain = 1,
};

class RecordingAnalytics final : public Analytics::IAnalyticsManager
{
public:
    void Register(std::shared_ptr<Analytics::IAnalyticsProvider>) override {}
    void Send(const Analytics::BaseAnalyticsEvent& event) override
    {
        const auto& metrics = event.Metrics();
        const auto value = metrics.find(std::string("entity_value"));
        // Gives "game_event_finish ev 0", or "game_event_activate ev" when there is no
        // entity_value. The cast throws if an event of another class is sent, and at() throws if
        // entity_name is missing, so either shows up as a test failure.
        events.push_back(dynamic_cast<const Analytics::AnalyticsEvent&>(event).Name() + " " +
                         std::string(event.Attributes().at("entity_name")) +
                         (value == metrics.end() ? "" : " " + std::to_string(static_cast<int>(value->second))));
    }
    void SetLogLevel(Analytics::LogLevel) override {}
    void Dispose() override {}

    std::vector<std::string> events;
};

// Refuses to start, to show that the info takes back a start its runtime object does not agree to.
class VetoingEvent final : public IGameEvent
{
public:
    const std::string& Name() const override { return name; }
    const std::string& ScriptsPath() const override { return name; }
    bool Initialize(const std::string&, IGameEventInfoBase&) override { return true; }
    bool Start() override { return false; }
    void Stop() override {}
    void Complete() override {}
    void OnMainButtonClickAction() override {}
    void OnTimeFinished() override {}

    std::string name = "veto";
};

class TestInfo final : public GameEventInfoAbstract<TestEventType>
{
public:
    TestEventType Type() const override { return TestEventType::Plain; }
    bool Single() const override { return false; }
    TimeSpan Duration() const override { return duration; }
    TimeSpan CoolDown() const override { return {}; }
    // Null unless a test sets a runtime, so most tests run an event that has no object behind it.
    IGameEvent* GameEvent() const override { return runtime.get(); }

    std::unique_ptr<IGameEvent> runtime;
    // Public and not constant, so that a test can change the length between two runs of the same
    // info.
    TimeSpan duration = TimeSpan::FromSeconds(100);

protected:
    void DestroyGameEventObject() override { runtime.reset(); }
    std::string_view ClassName() const override { return "TestInfo"; }
};

class GameEventInfoTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Comes first, so that everything built below already reads the stepped clock and the
        // finish times are exact.
        Clock::UseSteppedTime(DateTime(2030, 1, 1, 0, 0, 0, DateTimeKind::Utc));
        StartGame();
        lua = std::make_unique<LuaScriptHelper>();
        lua->DoScript("data = {} disabled = {Disabled = true}", "test");
    }

    void TearDown() override
    {
        // The info goes before the scheduler and the Lua state it was built with, and the
        // container last. The clock is shared by the whole process, so it is set back for the
        // tests that follow.
        info.reset();
        scheduler.reset();
        lua.reset();
        Container::Dispose();
        Clock::UseSystemTime();
    }

    void StartGame()
    {
        Container::Register<ILuaFileSystem>(std::make_shared<NativeLuaScriptsFileSystem>());
        // The same recorder is registered again after each restart, so events from before it stay
        // in the list.
        Container::Register<Analytics::IAnalyticsManager>(analytics);
        scheduler = std::make_shared<TimersScheduler>();
        Container::Register<ITimersScheduler>(scheduler);
    }

    // Whether this makes a fresh event or reloads a saved one depends only on the row "ev" in the
    // database; the table supplies the event's settings.
    std::unique_ptr<TestInfo> MakeInfo(const char* table = "data")
    {
        auto made = std::make_unique<TestInfo>();
        EXPECT_TRUE(made->Initialize("ev", *lua->GetGlobal(table).Get<std::shared_ptr<LuaTable>>()));
        return made;
    }

    // The clock moves while neither info nor scheduler exists, so the time passes as if the game
    // were closed. StartGame must come before MakeInfo, because the container has just been
    // emptied.
    void RestartAfter(double seconds)
    {
        info.reset();
        scheduler.reset();
        Container::Dispose();
        database.Reopen();
        Clock::SkipWallTime(TimeSpan::FromSeconds(seconds));
        StartGame();
        info = MakeInfo();
    }

    // Declared first and therefore destroyed last, after everything that may still write to it.
    Testing::TestDatabase database;
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
    std::shared_ptr<TimersScheduler> scheduler;
    std::unique_ptr<LuaScriptHelper> lua;
    std::unique_ptr<TestInfo> info;
};

TEST_F(GameEventInfoTest, SavesARowOnTheFirstChangeAndReloadsEveryField)
{
    info = MakeInfo();
    EXPECT_FALSE(info->Serialized());
    // Initialising alone writes nothing; the row appears with the first change.
    EXPECT_EQ(GameEventDbAccess::GetData("ev"), std::nullopt);
    EXPECT_EQ(info->ToJson(), R"({"_state":0,"_activateN":0,"_startN":0,"_finishN":0,"_new":true,)"
                              R"("_ltCompleted":false,"_fTime":0})");

    info->MarkAsViewed();
    info->Activate();
    // Both kinds of quotes are used, so that a slip in the escaping for SQL or for JSON would
    // break the reload.
    info->SetCustomContent("stage", "it's \"two\"");
    EXPECT_TRUE(info->Start());
    const DateTime finish = info->FinishTime();

    RestartAfter(30);
    EXPECT_TRUE(info->Serialized());
    EXPECT_EQ(info->State(), EventState::Started);
    EXPECT_FALSE(info->IsNew());
    EXPECT_EQ(info->StartsNumber(), 1);
    EXPECT_EQ(info->FinishTime(), finish);
    EXPECT_EQ(info->GetCustomContent("stage"), "it's \"two\"");
    // A run of 100 seconds with 30 spent while closed leaves 70.
    EXPECT_DOUBLE_EQ(info->CurTime().TotalSeconds(), 70);
    ASSERT_EQ(GameEventDbAccess::GetAllFromGroup().size(), 1u);
    EXPECT_EQ(GameEventDbAccess::GetAllFromGroup().front().Name, "ev");

    ExpectError("TestInfo: Game event 'ev' already marked as viewed!");
    info->MarkAsViewed();
}

TEST_F(GameEventInfoTest, AChangeAfterTheSaveHasClosedIsLeftUnwrittenWithAnError)
{
    // As the game shuts down, a handler can still change an event after the database has gone.
    info = MakeInfo();
    database.Close();
    ExpectError("GameEventDbAccess: No database for the event 'ev'.");
    info->MarkAsViewed();
    info->Activate();
    // Neither change has reached the database, but both calls return normally with the error
    // logged.
    EXPECT_EQ(GameEventDbAccess::GetData("ev"), std::nullopt);
    database.Open();
}

TEST_F(GameEventInfoTest, AnUndoneEndLeavesTheRunToEndAtItsTime)
{
    info = MakeInfo();
    info->Activate();
    ASSERT_TRUE(info->Start());
    {
        TransactionScope scope;
        info->Stop();
        scope.Rollback();
    }
    EXPECT_EQ(info->State(), EventState::Started);

    // One second past the length of the run. The rollback must bring back the timer along with the
    // state, or the run would stay started for good.
    Clock::SkipWallTime(TimeSpan::FromSeconds(101));
    scheduler->Update();
    EXPECT_EQ(info->State(), EventState::Inactive);
}

TEST_F(GameEventInfoTest, ASaveAfterAFirstSaveThatWasRolledBackStillReachesTheDatabase)
{
    info = MakeInfo();
    {
        // The first save's insert is undone with the action it was written in, and there is no record to read back.
        ExpectError("TestInfo: Game event 'ev' has no saved state to read back after a rollback; the state in memory "
                    "is kept");
        TransactionScope scope;
        info->MarkAsViewed();
        scope.Rollback();
    }
    EXPECT_EQ(GameEventDbAccess::GetData("ev"), std::nullopt);

    // The info must know that its row is gone. If it took the row for present, this save would
    // update nothing and the restart would find no event.
    info->Activate();
    EXPECT_TRUE(info->Start());
    RestartAfter(30);
    EXPECT_EQ(info->State(), EventState::Started);
    EXPECT_FALSE(info->IsNew());
    EXPECT_EQ(info->StartsNumber(), 1);
}

TEST_F(GameEventInfoTest, ARunThatEndedWhileClosedTimesOutAtStartUp)
{
    info = MakeInfo();
    info->Activate();
    info->Start();
    const DateTime finish = info->FinishTime();
    // The run ended 400 seconds before this start-up, yet the finish time must stay the planned
    // one and not become the moment of loading.
    RestartAfter(500);
    EXPECT_EQ(info->State(), EventState::Inactive);
    EXPECT_FALSE(info->IsCompletedLastTime());
    EXPECT_EQ(info->CompletionNumber(), 0);
    EXPECT_EQ(info->FinishTime(), finish);
    EXPECT_EQ(analytics->events.back(), "game_event_finish ev 0");
}

TEST_F(GameEventInfoTest, ATimeOutWhileRunningFinishesOnceAndKeepsTheFinishTime)
{
    info = MakeInfo();
    int finishes = 0;
    int timerFinishes = 0;
    info->OnFinish().AddListener(info.get(), [&](IGameEventInfo<TestEventType>*, bool completed) {
        EXPECT_FALSE(completed);
        ++finishes;
    });
    info->TimerFinishEvent().AddListener(info.get(), [&] { ++timerFinishes; });
    info->Activate();
    info->Start();
    Clock::SkipWallTime(TimeSpan::FromSeconds(100.5));
    // The remaining time is read from the clock and goes below zero, here to -0.5, while the state
    // waits for the scheduler's update.
    EXPECT_LT(info->CurTime().TotalSeconds(), 0);
    scheduler->Update();
    EXPECT_EQ(info->State(), EventState::Inactive);
    EXPECT_EQ(finishes, 1);
    EXPECT_EQ(timerFinishes, 1);
}

TEST_F(GameEventInfoTest, ARunLongerThanTheTimerCountsLastsTheLongestItCountsNotTheLastRunsLength)
{
    // A first run of 100 seconds is played to its end so that the timer holds an old length that
    // could leak into the next run.
    info = MakeInfo();
    info->Activate();
    info->Start();
    Clock::SkipWallTime(TimeSpan::FromSeconds(101));
    scheduler->Update();
    ASSERT_EQ(info->State(), EventState::Inactive);

    // A hundred thousand days are more seconds than the timer holds.
    info->duration = TimeSpan::FromDays(100000);
    info->Activate();
    ASSERT_TRUE(info->Start());
    // If the timer had kept the old 100 seconds, the second run would end here.
    Clock::SkipWallTime(TimeSpan::FromSeconds(101));
    scheduler->Update();
    EXPECT_EQ(info->State(), EventState::Started);
    // 100000 days are 8.64 billion seconds. The bound of 24000 days, about 2.07 billion, lies a
    // little below the 24855 days that a signed 32-bit count of seconds can reach.
    EXPECT_GT(info->CurTime(), TimeSpan::FromDays(24000));
}

TEST_F(GameEventInfoTest, RefusedTransitionsChangeNothingAndStopAlwaysFinishes)
{
    info = MakeInfo();
    ExpectError("TestInfo.Start(): Game event 'ev' has 'Inactive' state!");
    EXPECT_FALSE(info->Start());
    info->Activate();
    ExpectError("TestInfo.Activate(): Game event 'ev' has 'Active' state!");
    info->Activate();
    EXPECT_EQ(info->ActivationNumber(), 1);

    info->runtime = std::make_unique<VetoingEvent>();
    EXPECT_FALSE(info->Start());
    // The refused start leaves no trace: the event is active as before, no start is counted and
    // the timer does not run.
    EXPECT_EQ(info->State(), EventState::Active);
    EXPECT_EQ(info->StartsNumber(), 0);
    EXPECT_FALSE(scheduler->GetTimer("ev_timer")->IsActive());
    info->runtime.reset();

    // Stop also works on an event that is not started, and even on one already finished; each call
    // sends an event and moves the finish time to the present, here 5 seconds on.
    info->Stop();
    Clock::SkipWallTime(TimeSpan::FromSeconds(5));
    info->Stop();
    EXPECT_EQ(info->FinishTime(), Clock::UtcNow());
    info->Complete();
    EXPECT_EQ(info->CompletionNumber(), 1);
    // The number tells how a run ended: 2 for a stop, 1 for a completion, and 0, in other tests,
    // for a time-out. The vetoed start sends nothing.
    EXPECT_THAT(analytics->events, ElementsAre("game_event_activate ev", "game_event_finish ev 2",
                                               "game_event_finish ev 2", "game_event_finish ev 1"));
}

TEST_F(GameEventInfoTest, ActivationClearsTheLastRunsContentAndDisabledComesFromTheTable)
{
    info = MakeInfo();
    info->SetCustomContent("k", "v");
    info->Activate();
    EXPECT_EQ(info->GetCustomContent("k"), std::nullopt);
    EXPECT_TRUE(info->IsAvailable());
    // The name and the saved row are the same as above; only the table differs, so availability is
    // not taken from the save.
    EXPECT_FALSE(MakeInfo("disabled")->IsAvailable());
}

TEST_F(GameEventInfoTest, AnUnknownSavedStateIsARunThatTheRestartSettles)
{
    info = MakeInfo();
    for (const int damaged : {3, -1})
    {
        // The second round starts from the first's settled run: the event is not held.
        info->Activate();
        ASSERT_TRUE(info->Start());
        Json saved = *ParseJson(info->ToJson());
        saved["_state"] = damaged;
        // Replaces the row directly while the info in memory still holds the proper state, so the
        // damage is met only on reloading.
        GameEventDbAccess::SetData(*info, saved.dump());

        ExpectError("TestInfo: Game event 'ev' has the unknown saved state " + std::to_string(damaged) +
                    ", taken as 'Started'!");
        RestartAfter(500);
        EXPECT_EQ(info->State(), EventState::Inactive) << damaged;
        EXPECT_FALSE(info->IsCompletedLastTime()) << damaged;
        EXPECT_EQ(analytics->events.back(), "game_event_finish ev 0") << damaged;
        // The settled state has been written back, so the next start does not meet the unknown
        // number again.
        EXPECT_EQ(ParseJson(*GameEventDbAccess::GetData("ev"))->at("_state"), 0) << damaged;
    }
    // One start for each round: the counters survive the damaged state.
    EXPECT_EQ(info->StartsNumber(), 2);
    EXPECT_EQ(info->CompletionNumber(), 0);
}

TEST_F(GameEventInfoTest, ABrokenSaveFailsInitialisation)
{
    // Inserted through the named query, since an info would only write well-formed JSON.
    DataRequesterLocal::Instance()->ExecuteNamed("GameEventAdd", "ev", "{not json");
    ExpectError("TestInfo 'ev': ");
    // Made by hand because MakeInfo expects initialisation to succeed.
    TestInfo broken;
    EXPECT_FALSE(broken.Initialize("ev", *lua->GetGlobal("data").Get<std::shared_ptr<LuaTable>>()));
}

} // namespace
} // namespace OrvelEngine::GameEvents

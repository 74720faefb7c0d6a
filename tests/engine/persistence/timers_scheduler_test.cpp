/*
 * Runs the timers scheduler against a real test database and a clock that moves only when told to.
 * Pass moves the clock and updates once, while RestartAfter drops the scheduler, reopens the
 * database and loads the timers again, which shows what was really stored. Handlers are registered
 * by name, apart from the timers, so a finish may come before anyone listens and is then counted
 * until it can be delivered. Most tests compare the calls noted in order, each as a name and a
 * count.
 */
#include "engine/persistence/timers/timers_scheduler.h"

#include "engine/persistence/data_requester_local.h"
#include "engine/persistence/timers/event_timer_helper.h"
#include "engine/persistence/timers/handlers_holder.h"
#include "platform/time/clock.h"
#include "tests/support/log_watch.h"
#include "tests/support/test_database.h"

#include <gmock/gmock.h>

#include <map>
#include <utility>

namespace OrvelEngine
{
namespace
{

using testing::ElementsAre;
using Testing::ExpectError;
using testing::IsEmpty;
using testing::Pair;

// An Object itself, so that it can stand as the owner of the callbacks it registers.
class TimersSchedulerTest : public testing::Test, public virtual Object
{
protected:
    void SetUp() override
    {
        // Set before the scheduler is made, so that its timers run from a known time.
        Clock::UseSteppedTime(DateTime(2030, 1, 1));
        timers = std::make_unique<TimersScheduler>();
    }

    // The clock is shared by the whole process, so it is given back for the tests that follow.
    void TearDown() override { Clock::UseSystemTime(); }

    // The time passes in one jump with a single update, so one call may have to settle several
    // finishes: 35 seconds hold three of a 10-second period.
    void Pass(double seconds)
    {
        Clock::SkipWallTime(TimeSpan::FromSeconds(seconds));
        timers->Update();
    }

    // The old scheduler goes before the database is reopened and the new one comes after the time
    // has passed. No update follows, so whatever the tests then see was settled by the loading
    // itself.
    void RestartAfter(double seconds)
    {
        timers.reset();
        database.Reopen();
        Clock::SkipWallTime(TimeSpan::FromSeconds(seconds));
        timers = std::make_unique<TimersScheduler>();
    }

    /// Registers a handler that notes its name and count in `calls`.
    void Listen(const std::string& name)
    {
        // A call of "refill" with a count of 3 is noted as "refill:3".
        HandlersHolder::Instance()->AddHandler(
            name, {this, [this, name](int count) { calls.push_back(name + ":" + std::to_string(count)); }});
    }

    // The timer must exist, as the result of GetTimer is used unchecked.
    double SecondsLeft(const std::string& name) { return timers->GetTimer(name)->GetTimeRemains().TotalSeconds(); }

    // Declared ahead of the scheduler, so it is built first and destroyed last, and the scheduler
    // has its database for its whole life.
    Testing::TestDatabase database;
    std::unique_ptr<TimersScheduler> timers;
    std::vector<std::string> calls;
};

TEST_F(TimersSchedulerTest, SettlesTheTimeThatTheGameWasClosed)
{
    timers->GetOrCreateTimer("energy", "refill", 60, true);
    timers->GetOrCreateTimer("offer", "expire", 100);

    // After 190.5 seconds the 60-second timer has finished at 60, 120 and 180 and is next due at
    // 240, which leaves 49.5. The other finished at 100, once, and stopped.
    RestartAfter(60 + 130.5);
    EXPECT_EQ(SecondsLeft("energy"), 49.5);
    EXPECT_FALSE(timers->GetTimer("offer")->IsActive());

    RestartAfter(50);
    // The clock stands at 240.5, so the finish at 240 makes four that nobody has heard.
    EXPECT_EQ(timers->GetTimer("energy")->GetHandlerCallsCount("refill"), 4);
    EXPECT_EQ(timers->GetTimer("offer")->GetAndResetHandlerCallsCount("expire"), 1);
    Listen("refill");
    Pass(60);
    // The finish at 300 is delivered together with the four that waited, in one call.
    EXPECT_THAT(calls, ElementsAre("refill:5"));

    RestartAfter(0);
    // Both ways of taking the count, by a call and by GetAndReset, must have been stored, or the
    // finishes would come back here.
    EXPECT_EQ(timers->GetTimer("energy")->GetHandlerCallsCount("refill"), 0);
    EXPECT_EQ(timers->GetTimer("offer")->GetHandlerCallsCount("expire"), 0);
}

TEST_F(TimersSchedulerTest, ATimerThatLostItsHandlersRowGetsItBackFromItsOwner)
{
    timers->GetOrCreateTimer("energy", "refill", 60, true);
    // As a save that lost the handler's row: the finishes go to the default handler meanwhile.
    timers->GetTimer("energy")->RemoveFinishHandler("refill");
    RestartAfter(61);

    ExpectError("Timer 'energy' had lost its handler 'refill': it is added again");
    timers->GetOrCreateTimer("energy", "refill", 60, true);
    Listen("refill");
    Pass(60);
    // The finish at 60 came while the handler was missing and is not made up to it; only the one
    // at 120 counts.
    EXPECT_THAT(calls, ElementsAre("refill:1"));

    RestartAfter(0);
    timers->GetOrCreateTimer("energy", "refill", 60, true);
    Listen("refill");
    Pass(60);
    EXPECT_THAT(calls, ElementsAre("refill:1", "refill:1")) << "the handler is stored again, and added once";
}

TEST_F(TimersSchedulerTest, AHandlerStoredTwiceIsCalledOnce)
{
    timers->GetOrCreateTimer("energy", "refill", 60, true);
    // A damaged save whose table of handlers lost its key, and holds the handler twice.
    ASSERT_TRUE(DataRequesterLocal::Instance()->ExecuteQuery(
        "DROP TABLE timer_handlers; CREATE TABLE timer_handlers (id INTEGER PRIMARY KEY, timer TEXT, name TEXT, "
        "calls INTEGER NOT NULL DEFAULT 0); INSERT INTO timer_handlers (timer, name) VALUES ('energy', 'refill'), "
        "('energy', 'refill')"));
    // Announced before the restart, because the error is logged while the timers load.
    ExpectError("Handler 'refill' is stored twice: it is called once");
    RestartAfter(0);
    Listen("refill");
    Pass(60);
    EXPECT_THAT(calls, ElementsAre("refill:1"));
}

TEST_F(TimersSchedulerTest, CallsForgottenByAStartStayForgotten)
{
    const auto timer = timers->GetOrCreateTimer("wheel", "spin", 10);
    Pass(10);
    // The finish at 10 seconds waits unheard, and starting the timer again drops it. The stored
    // count must drop as well, or the restart would bring it back.
    timer->Start();
    RestartAfter(1);
    EXPECT_EQ(timers->GetTimer("wheel")->GetHandlerCallsCount("spin"), 0);
    EXPECT_EQ(SecondsLeft("wheel"), 9);
}

TEST_F(TimersSchedulerTest, FinishesNobodyHeardAreCounted)
{
    const auto unheard = timers->CreateTimer("unheard", 10, true);
    const auto orphaned = timers->GetOrCreateTimer("orphaned", "window", 10, true);
    {
        // The owner ends with this block, so its handler must not be called any more: the finishes
        // are kept as if no one had registered.
        const Object window;
        HandlersHolder::Instance()->AddHandler("window", {&window, [](int) { FAIL(); }});
    }
    Pass(35);
    EXPECT_EQ(unheard->GetAndResetDefaultHandlerCallsCount(), 3);

    Listen("window");
    Pass(5);
    // Three finishes waited from the first 35 seconds, and the one at 40 makes four.
    EXPECT_THAT(calls, ElementsAre("window:4"));
    // The handler takes a count, so calling it without one does not match its type.
    EXPECT_THROW(HandlersHolder::Instance()->CallAction("window"), std::bad_cast);
}

TEST_F(TimersSchedulerTest, DueTimersFinishEarliestFirstAndHandlersLastAddedFirst)
{
    timers->GetOrCreateTimer("late", "c", 20);
    timers->GetOrCreateTimer("early", "b", 10)->AddFinishHandler("a");
    // Shares the handler "a" and would be due first; a finish of it would show as a further call
    // or a higher count.
    timers->GetOrCreateTimer("stopped", "a", 5)->Stop();
    for (const char* name : {"a", "b", "c"})
    {
        Listen(name);
    }
    Pass(9.999);
    EXPECT_THAT(calls, IsEmpty());
    // Both timers are overdue in the same update. The one due at 10 goes first, with "a" ahead of
    // "b" since it was added later, and the one due at 20 follows.
    Pass(30);
    EXPECT_THAT(calls, ElementsAre("a:1", "b:1", "c:1"));
}

TEST_F(TimersSchedulerTest, HandlersMayRestartAndDeleteTimers)
{
    timers->GetOrCreateTimer("again", "restart", 10);
    timers->GetOrCreateTimer("doomed", "delete", 11, true);
    timers->GetOrCreateTimer("victim", "never", 12);
    Listen("never");
    // The handlers change the set of timers while the update goes through it: one starts its own
    // timer again, the other deletes its own and one that is due a second later, before that one
    // has had its turn.
    HandlersHolder::Instance()->AddHandler("restart", {this, [this](int) { timers->GetTimer("again")->Start(100); }});
    HandlersHolder::Instance()->AddHandler("delete", {this, [this](int) {
                                                          timers->DeleteTimer("doomed");
                                                          timers->DeleteTimer("victim");
                                                      }});
    // The same from a tick: the timer is deleted by a listener of its own event.
    timers->CreateTimer("ticker", 50)->SubtimerEvent().AddListener(this, [this](TimeSpan) {
        timers->DeleteTimer("ticker");
    });
    Pass(20);
    EXPECT_THAT(calls, IsEmpty());

    RestartAfter(0);
    EXPECT_EQ(timers->AllTimers().size(), 1u);
    // The full 100 seconds are left, so the new start counts from the time of the update at 20 and
    // not from the due time at 10.
    EXPECT_EQ(SecondsLeft("again"), 100);
    // A new timer under a deleted one's name must not inherit its finishes.
    EXPECT_EQ(timers->CreateTimer("doomed")->GetAndResetDefaultHandlerCallsCount(), 0);
}

TEST_F(TimersSchedulerTest, AFinishThatAFailedWriteUndoesIsTriedAgainAtTheNextUpdate)
{
    timers->GetOrCreateTimer("offer", "expire", 10);
    // As a disk that is full for a moment: the first finish's writes are refused, and it is read back as still due.
    bool refuse = true;
    HandlersHolder::Instance()->AddHandler("expire", {this, [&](int count) {
                                                          calls.push_back("expire:" + std::to_string(count));
                                                          // True for the first call only, so the second finish
                                                          // finds its writes accepted.
                                                          if (std::exchange(refuse, false))
                                                          {
                                                              DataRequesterLocal::Instance()->ExecuteQuery(
                                                                  "UPDATE no_such_table SET value = 1");
                                                          }
                                                      }});
    ExpectError("no such table: no_such_table");
    Pass(10);
    EXPECT_THAT(calls, ElementsAre("expire:1")) << "the update would finish it over and over while writes fail";
    EXPECT_TRUE(timers->GetTimer("offer")->IsActive());

    // No time passes; the update alone finds the timer still due. The count is 1 again, since the
    // first finish was undone and not added up.
    Pass(0);
    EXPECT_THAT(calls, ElementsAre("expire:1", "expire:1"));
    RestartAfter(0);
    EXPECT_FALSE(timers->GetTimer("offer")->IsActive());
}

TEST_F(TimersSchedulerTest, ChangingThePeriod)
{
    const auto timer = timers->GetOrCreateTimer("t", "h", 60, true);
    // Due at 55, ahead of the other's 60, so the changes below must also move that timer to the
    // front of the order.
    timers->CreateTimer("nearer", 55);
    Listen("h");
    Pass(50);

    timer->ChangeTime(120, true);
    // With true the time already run counts: 120 less 50 leaves 70. For 30 nothing would be left,
    // so the timer gets a last 0.1 seconds and finishes in the next update instead of at once.
    EXPECT_EQ(SecondsLeft("t"), 70);
    timer->ChangeTime(30, true);
    EXPECT_EQ(SecondsLeft("t"), 0.1);
    // With false the current run keeps its end and the new period begins after it, hence one
    // finish now and 40 seconds left afterwards.
    timer->ChangeTime(40, false);
    Pass(0.1);
    EXPECT_THAT(calls, ElementsAre("h:1"));

    RestartAfter(0);
    EXPECT_EQ(SecondsLeft("t"), 40);
}

TEST_F(TimersSchedulerTest, WrongRequestsChangeNothing)
{
    const auto idle = timers->CreateTimer("idle");
    const auto running = timers->CreateTimer("running", 10);
    ExpectError("ScheduledTimer (idle): Argument 'seconds' must be setted!");
    idle->Start();
    ExpectError("Timer already started!");
    running->Start(99);
    ExpectError("Argument out of range! (seconds=0)");
    running->ChangeTime(0, true);
    ExpectError("Event with name 'running' already exists!");
    EXPECT_EQ(timers->CreateTimer("running", 5), nullptr);

    EXPECT_FALSE(idle->IsActive());
    EXPECT_EQ(SecondsLeft("running"), 10);
}

TEST_F(TimersSchedulerTest, ARelayTicksOnWholeSecondsBeforeTheFinishWhileSomeoneListens)
{
    const auto timer = timers->CreateTimer("t", 4);
    // Leaves 3.4 seconds, so the first tick is due at 3 left, not a full second after the listener
    // joins.
    Pass(0.6);
    EventTimerHelper relay(std::make_shared<EventScheduler::Event>(timer));
    EXPECT_FALSE(timer->IsSubtimerActive());

    std::vector<double> ticks;
    const Callback<void(TimeSpan)> listener{this, [&](TimeSpan left) { ticks.push_back(left.TotalSeconds()); }};
    relay.AddListener(listener);
    // The frames cover 5 seconds and so run past the finish, which shows that no tick follows the
    // one at 0.
    for (int frame = 0; frame < 50; ++frame)
    {
        Pass(0.1);
    }
    EXPECT_THAT(ticks, ElementsAre(3, 2, 1, 0));

    relay.RemoveListener(listener);
    EXPECT_FALSE(timer->IsSubtimerActive());
}

TEST_F(TimersSchedulerTest, TicksGoOnWhenTheClockIsSetBack)
{
    const auto timer = timers->CreateTimer("t", 100);
    std::vector<double> ticks;
    timer->SubtimerEvent().AddListener(this, [&](TimeSpan left) { ticks.push_back(left.TotalSeconds()); });
    Pass(1);
    // An hour back turns the 99 seconds left into 3699. The next ticks must come at 3698 and 3697
    // and not wait until the old 98 is reached.
    Clock::SkipWallTime(TimeSpan::FromHours(-1));
    for (int frame = 0; frame < 20; ++frame)
    {
        Pass(0.1);
    }
    EXPECT_THAT(ticks, ElementsAre(99, 3698, 3697));
}

TEST_F(TimersSchedulerTest, DamagedStoredTimesLoadAndFinishAtMostOnce)
{
    // Each timer's row is damaged as a broken save may hold it; none may finish more than once for it.
    const std::vector<std::pair<std::string, std::string>> damages = {
        {"before_year_one", "finish_time = -5"},
        {"far_ahead", "finish_time = 9223372036854775807"},
        {"text", "finish_time = 'NaN'"},
        {"past_the_range", "finish_time = 1e300"},
        {"negative_period", "seconds = -3"},
        {"longest_period", "seconds = 2147483647, finish_time = 0"},
        {"blob", "seconds = 'x', finish_time = x'0102'"},
    };
    // Timer and handler share a name, so each call tells which damaged row it came from.
    for (const auto& [name, damage] : damages)
    {
        timers->GetOrCreateTimer(name, name, 60, true);
        ASSERT_TRUE(DataRequesterLocal::Instance()->ExecuteQuery("UPDATE timers SET " + damage + " WHERE name = '" +
                                                                 name + "'"));
    }
    timers->GetOrCreateTimer("one_shot", "one_shot", 60);
    DataRequesterLocal::Instance()->ExecuteQuery(
        "UPDATE timers SET finish_time = -9223372036854775808 WHERE name = 'one_shot'");
    Testing::AllowError("does not fit the requested type");

    // The steps of RestartAfter are taken one by one, because the handlers must be registered
    // before the new scheduler loads the damaged rows.
    timers.reset();
    database.Reopen();
    for (const auto& [name, damage] : damages)
    {
        Listen(name);
    }
    Listen("one_shot");
    timers = std::make_unique<TimersScheduler>();
    for (int frame = 0; frame < 3; ++frame)
    {
        Pass(1);
    }
    // Unreadable times count as the earliest, so those timers finish at once, and once.
    std::map<std::string, int> finishes;
    for (const std::string& call : calls)
    {
        // Counts calls and leaves out the number after the colon, so "text:1" adds one to "text".
        // The map sorts by name, which gives the order expected below.
        ++finishes[call.substr(0, call.find(':'))];
    }
    EXPECT_THAT(finishes, ElementsAre(Pair("before_year_one", 1), Pair("longest_period", 1), Pair("one_shot", 1),
                                      Pair("past_the_range", 1), Pair("text", 1)));
    EXPECT_FALSE(timers->GetTimer("negative_period")->IsActive() || timers->GetTimer("blob")->IsActive());
    EXPECT_FALSE(timers->GetTimer("one_shot")->IsActive());
}

} // namespace
} // namespace OrvelEngine

/*
 * Plays short scenarios against the player's wallet, level, energy refill, reminders and daily
 * events, on a clock that the tests move themselves. A typical one changes the player, passes time
 * with Skip or RestartAfter, and compares the balance in memory with what the save gives back, as
 * the two must agree after a failure too. Script calls run inside a surrounding TransactionScope
 * to show that a failed call loses its own changes while the action goes on. The numbers rest on a
 * start of 100 energy and 50 gold, an energy cap of 100 and one unit per 180 seconds. Recording
 * doubles go into the Container before the step they observe.
 */
#include "engine/core/device/local_notification_provider.h"
#include "engine/core/i_app_main.h"
#include "engine/online/leaderboard_service.h"
#include "engine/persistence/data_access.h"
#include "engine/persistence/data_requester_local.h"
#include "engine/persistence/locale/locale_manager.h"
#include "engine/persistence/timers/handlers_holder.h"
#include "engine/persistence/timers/timers_scheduler.h"
#include "engine/persistence/transaction_scope.h"
#include "engine/scripting/lua_app_scripts.h"
#include "engine/scripting/lua_script_helper.h"
#include "game/data/balance_info_provider.h"
#include "game/economy/constants.h"
#include "game/economy/every_day_event.h"
#include "game/economy/local_notifications.h"
#include "platform/os/settings.h"
#include "platform/time/clock.h"
#include "tests/game/economy/economy_test.h"
#include "tests/support/log_watch.h"
#include "tests/support/test_leaderboard.h"
#include "tests/support/time_zone.h"

#include <limits>

namespace Game
{
namespace
{

using testing::ElementsAre;
using enum CurrencyType;

// Times are in seconds, the unit in which Skip and RestartAfter count, so 31 * Minute is 1860.
constexpr double Minute = 60;
constexpr double Hour = 60 * Minute;

using PlayerTest = EconomyTest;

TEST_F(PlayerTest, StartBalancesAreGivenOnceAndProgressSurvivesARestart)
{
    EXPECT_EQ(Balance(Energy), 100);
    EXPECT_EQ(Balance(Diamonds), 0);
    EXPECT_EQ(player->Name(), "Player");
    EXPECT_EQ(player->Level(), 1);

    // Spends the whole start gold. A grant repeated at the restart would bring the balance back to
    // 50, where 0 is expected.
    EXPECT_TRUE(player->ModifyCurrency(Gold, -50));
    // The apostrophe would end a quoted SQL text if the name were put into the statement
    // unescaped.
    player->SetName("O'Hara");
    player->SetLevel(7);
    RestartAfter(0);

    EXPECT_EQ(Balance(Gold), 0);
    EXPECT_EQ(player->Name(), "O'Hara");
    EXPECT_EQ(player->Level(), 7);
}

/// The count of levels that the content's balance gives.
struct ContentLevels final : IBalanceInfoProvider
{
    BalanceName GetBalanceName(BalanceEntity) const override { return BalanceName::A; }
    bool SetActualBalanceName(BalanceEntity) override { return false; }
    int BalanceVersion() const override { return 1; }
    int MergeGameLevelsCount() const override { return count; }
    std::string GetBalanceNames() const override { return "aa"; }

    // Set by each case before the restart that registers the object.
    int count = 30;
};

TEST_F(PlayerTest, AStoredLevelPastTheContentsLastIsKeptAndOneBelowTheFirstIsPlayedAsItUntilItEnds)
{
    using Limits = std::numeric_limits<int>;
    struct Case
    {
        int count;
        int stored;
        // What the player reports after the restart; it differs from the stored level for the
        // values below 1.
        int played;
    };
    // A balance script that does not load counts 0 levels, and one whose count is no integer 1.
    for (const auto& [count, stored, played] : std::vector<Case>{{30, 31, 31},
                                                                 {30, 32, 32},
                                                                 {30, 40, 40},
                                                                 {0, 31, 31},
                                                                 {1, 1000, 1000},
                                                                 {30, Limits::max(), Limits::max()},
                                                                 {30, 0, 1},
                                                                 {30, -3, 1},
                                                                 {30, Limits::min(), 1}})
    {
        SCOPED_TRACE(Format("{0} levels, level {1} stored", count, stored));
        ContentLevels content;
        content.count = count;
        // Written straight into the save, so that the player meets the value at its start and not
        // through SetLevel.
        DataAccess::Instance()->GlobalValueSet(Constants::PlayerLevelDbKeyName, stored);
        if (played != stored)
        {
            Testing::ExpectError("The stored level");
        }
        RestartAfter(0, [&] { Container::Register<IBalanceInfoProvider>(&content); });
        EXPECT_EQ(player->Level(), played);
        // Playing a low level as 1 must not rewrite the save: with -3 stored the player reports 1
        // while the save still holds -3.
        EXPECT_EQ(DataAccess::Instance()->GlobalValueGetAs(Constants::PlayerLevelDbKeyName, 0), stored);

        // At the largest int, played + 1 would overflow, which is undefined behaviour, so that
        // case ends without a next level.
        if (played < Limits::max())
        {
            // The level completed next is the first that the save takes.
            player->SetLevel(played + 1);
            EXPECT_EQ(DataAccess::Instance()->GlobalValueGetAs(Constants::PlayerLevelDbKeyName, 0), played + 1);
        }
        // The content object lives for one pass of the loop and was registered by its address, so
        // the game is started again without it before it goes out of scope.
        RestartAfter(0);
    }
}

TEST_F(PlayerTest, ABalanceNeitherGoesBelowZeroNorOverflows)
{
    using Limits = std::numeric_limits<std::int64_t>;
    std::vector<std::pair<std::int64_t, std::int64_t>> changes;
    player->OnCurrencyChanged.AddListener(
        [&](CurrencyType, std::int64_t before, std::int64_t after) { changes.emplace_back(before, after); });

    EXPECT_FALSE(player->ModifyCurrency(Gold, -51));
    // The smallest 64-bit value has no positive counterpart, so a check that negates the change
    // would overflow here.
    EXPECT_FALSE(player->ModifyCurrency(Gold, Limits::min()));
    // 50 plus the largest value does not fit, so the balance stops at the largest value and the
    // gain still counts as accepted.
    EXPECT_TRUE(player->ModifyCurrency(Gold, Limits::max()));
    // The two refused spends raise no event; the listener hears the single accepted change, with
    // the clamped result as its new value.
    EXPECT_THAT(changes, ElementsAre(std::pair(50, Limits::max())));
    EXPECT_THROW(Balance(Unknown), std::logic_error);
}

TEST_F(PlayerTest, AStoredBalanceOfAnotherTypeCountsAsZeroAndIsKept)
{
    DataAccess::Instance()->GlobalValueSet("gold", "plenty");
    Testing::ExpectError("Invalid value type 'String'! (Currency gold)");
    RestartAfter(0);

    EXPECT_EQ(Balance(Gold), 0);
    EXPECT_EQ(DataAccess::Instance()->GlobalValueGet("gold"), DbValue("plenty"));
}

TEST_F(PlayerTest, AStoredDebtCountsAsZeroSoThatGainsAreNotRefused)
{
    // Counted as stored, the debt would leave -480 after a gain of 20, still below zero and so
    // refused. Counted from 0, the gain gives 20.
    DataAccess::Instance()->GlobalValueSet("gold", std::int64_t{-500});
    RestartAfter(0);

    EXPECT_TRUE(player->ModifyCurrency(Gold, 20));
    EXPECT_EQ(Balance(Gold), 20);
}

// Keeps scores and attributes in one list, so that a test can check their order among each other
// as well as their text.
struct PostsLeaderboard final : Testing::TestLeaderboard
{
    void SchedulePostScore(const std::string& id, double score) override
    {
        posts.push_back(Format("{0} {1}", id, score));
    }
    void SchedulePostAttributes(const std::string& attributes) override { posts.push_back(attributes); }

    std::vector<std::string> posts;
};

TEST_F(PlayerTest, StarsOnlyGrowAndReachTheLeaderboardWithTheLevel)
{
    const auto leaderboard = std::make_shared<PostsLeaderboard>();
    Container::Register<Services::ILeaderboardService>(leaderboard);

    EXPECT_TRUE(player->ModifyCurrency(Stars, 10));
    // Taking a star away reports success but changes nothing: the total stays 10 and no second
    // score is queued.
    EXPECT_TRUE(player->ModifyCurrency(Stars, -1));
    // The player is at level 1 already, so this queues nothing; the step to 2 is the one that is
    // posted.
    player->SetLevel(1);
    player->SetLevel(2);

    EXPECT_EQ(Balance(Stars), 10);
    EXPECT_THAT(leaderboard->posts, ElementsAre("merge.stars 10", R"({"l":2})"));
}

TEST_F(PlayerTest, AStarsTotalAndALevelAreQueuedForTheLeaderboardOnlyOnceTheSaveHoldsThem)
{
    // The queue lies in the settings, apart from the save: queued before the commit, a game ended in between would
    // post stars or a level that the save never got.
    const auto leaderboard = std::make_shared<PostsLeaderboard>();
    Container::Register<Services::ILeaderboardService>(leaderboard);
    {
        // Commits at the closing brace, which is when the leaderboard may first hear of the
        // changes made inside.
        const OrvelEngine::TransactionScope reward;
        EXPECT_TRUE(player->ModifyCurrency(Stars, 3));
        EXPECT_TRUE(player->ModifyCurrency(Stars, 4));
        player->SetLevel(2);
        player->SetLevel(3);
        EXPECT_TRUE(leaderboard->posts.empty());
    }
    EXPECT_TRUE(player->ModifyCurrency(Stars, 1));
    // The gains of 3 and 4 make one post of 7, and the two levels one post of 3, since the state
    // at the commit is what counts. The star gained outside a scope follows by itself as 8.
    EXPECT_THAT(leaderboard->posts, ElementsAre("merge.stars 7", R"({"l":3})", "merge.stars 8"));
}

/// A content script whose calls run inside a player action, each of them a scope of its own.
class ScriptInActionTest : public EconomyTest
{
protected:
    // The script looks up the player while it loads, which works because the base fixture is
    // constructed before this body runs.
    ScriptInActionTest()
    {
        script.DoScript(R"(
            local player = import("OrvelEngine.Container").Get("Game.IPlayerGame")
            local database = import("OrvelEngine.DataAccess").Instance
            local Currency = import("CurrencyType")

            --- Spends diamonds on a shed that lives only in the database, and fails before the call returns.
            function BuyShed(fault)
                player:ModifyCurrency(Currency.Diamonds, -5)
                database:GlobalValueSet("shed_bought", true)
                if fault then error("the shed cannot be shown") end
            end

            --- Pays a search's gold once, unless the call fails before the search is marked paid.
            function PaySearch(fault)
                if database:GlobalValueGet("search_paid", 0) > 0 then return end
                player:ModifyCurrency(Currency.Gold, 10)
                if fault then error("the search cannot be marked") end
                database:GlobalValueSet("search_paid", 1)
            end

            function ChangeEnergy(change)
                player:ModifyCurrency(Currency.Energy, change)
                error("the board cannot be refilled")
            end

            local Container = import("OrvelEngine.Container")

            function RaiseLevel()
                local raised = Container.Get("Game.IPlayerGame")
                raised.Level = raised.Level + 1
                error("the next level cannot be built")
            end

            --- Buys a boost of free energy and takes the refills missed meanwhile, making and deleting timers on
            --- the way, and fails before the boost is shown.
            function BuyBoost()
                local timers = Container.Get("OrvelEngine.ITimersScheduler")
                player:ModifyCurrency(Currency.Diamonds, -5)
                timers:GetTimer("boost"):Start(600)
                local missed = timers:GetTimer("refill"):GetAndResetHandlerCallsCount("refilled")
                player:ModifyCurrency(Currency.Gold, missed)
                timers:CreateTimer("made", 60)
                timers:DeleteTimer("gone")
                error("the boost cannot be shown")
            end
        )",
                        "wallet_test");
    }

    /// Calls the script inside an action that goes on and commits, as the game's actions do after a failed call.
    template <class... Args>
    void CallInAction(const std::string& function, const Args&... args)
    {
        // Spans the call and commits when the function returns, after the script's own changes
        // have been kept or undone.
        const OrvelEngine::TransactionScope action;
        script.CallFunction(function, args...);
    }

    // Reads the save past the player's memory. A missing key gives -1, which cannot be mistaken
    // for a balance of 0.
    static std::int64_t Stored(const std::string& key)
    {
        return OrvelEngine::DataAccess::Instance()->GlobalValueGetAs<std::int64_t>(key, -1);
    }

    OrvelEngine::LuaScriptHelper script;
};

TEST_F(ScriptInActionTest, ASpendUndoneWithWhatItBoughtIsNotStoredAtTheNextChangeAndTheHudHearsOfIt)
{
    std::vector<std::pair<std::int64_t, std::int64_t>> changes;
    ASSERT_TRUE(player->ModifyCurrency(Diamonds, 10));
    // Added after the grant of 10, so the recorded changes begin with the spend.
    player->OnCurrencyChanged.AddListener([&](CurrencyType currency, std::int64_t before, std::int64_t after) {
        if (currency == Diamonds)
        {
            changes.emplace_back(before, after);
        }
    });

    Testing::ExpectError("the shed cannot be shown");
    // The spend is heard as 10 to 5 and its undoing as 5 to 10, so a display that follows the
    // event ends at the right amount.
    CallInAction("BuyShed", true);
    EXPECT_EQ(Balance(Diamonds), 10);
    EXPECT_FALSE(OrvelEngine::DataAccess::Instance()->GlobalValueIsExists("shed_bought"));

    ASSERT_TRUE(player->ModifyCurrency(Diamonds, 1));
    // A balance left at 5 in memory would be stored as 6 now; read back as 10, it gives 11.
    EXPECT_EQ(Stored("diamonds"), 11) << "the undone spend was stored with the next change";
    EXPECT_THAT(changes, ElementsAre(std::pair(10, 5), std::pair(5, 10), std::pair(10, 11)));

    // Without the fault the same call keeps both its changes, and 11 - 5 leaves 6 in memory and in
    // the save.
    CallInAction("BuyShed", false);
    EXPECT_EQ(Stored("diamonds"), 6);
    EXPECT_EQ(Balance(Diamonds), 6);
}

TEST_F(ScriptInActionTest, AGrantUndoneBeforeItsMarkIsPaidOnceWhenTheCallSucceeds)
{
    Testing::ExpectError("the search cannot be marked");
    // The gold is added before the mark is set. If the failed call left its 10 behind, the next
    // one would pay on top of it and end at 70 instead of 60.
    CallInAction("PaySearch", true);
    EXPECT_EQ(Balance(Gold), 50);
    CallInAction("PaySearch", false);
    // Finds search_paid at 1 and returns before the gold is touched.
    CallInAction("PaySearch", false);

    EXPECT_EQ(Balance(Gold), 60);
    EXPECT_EQ(Stored("gold"), 60) << "the undone grant was stored with the next one";
    EXPECT_EQ(Stored("search_paid"), 1);
}

TEST_F(ScriptInActionTest, TheRefillFollowsTheBalanceReadBack)
{
    // From full, the undone spend leaves nothing to refill; below the cap, the undone grant leaves the refill running.
    Testing::ExpectError("the board cannot be refilled");
    // Inside the call energy drops to 90, which calls for a refill; once the spend is undone, a
    // refill left running would have nothing to fill.
    CallInAction("ChangeEnergy", -10);
    EXPECT_EQ(Balance(Energy), 100);
    EXPECT_FALSE(player->EnergyHandler()->EnergyTimer()->IsActive());

    ASSERT_TRUE(player->ModifyCurrency(Energy, -10));
    // The reverse case: 90 + 10 reaches the cap for a moment, where the refill stops. After the
    // undoing it has to run again, or the balance would stay at 90.
    CallInAction("ChangeEnergy", 10);
    EXPECT_EQ(Balance(Energy), 90);
    EXPECT_TRUE(player->EnergyHandler()->EnergyTimer()->IsActive());
    // The running refill must be in the save as well, not just in memory.
    RestartAfter(0);
    EXPECT_EQ(Balance(Energy), 90);
    EXPECT_TRUE(player->EnergyHandler()->EnergyTimer()->IsActive());
}

TEST_F(ScriptInActionTest, ALevelRaisedByAnUndoneCallIsNeitherPlayedNorPostedAndTheNextRaiseIsStored)
{
    const auto leaderboard = std::make_shared<PostsLeaderboard>();
    Container::Register<Services::ILeaderboardService>(leaderboard);
    std::vector<int> heard;
    player->OnLevelChanged.AddListener([&heard](int level) { heard.push_back(level); });

    Testing::ExpectError("the next level cannot be built");
    CallInAction("RaiseLevel");
    EXPECT_EQ(player->Level(), 1);
    // Listeners hear the raise to 2 and then the return to 1, so they do not go on showing a level
    // that was undone.
    EXPECT_THAT(heard, ElementsAre(2, 1));

    // Has to count as a change. Were the undone 2 still remembered, this call would look like
    // setting the current level again and would be neither posted nor stored.
    player->SetLevel(2);
    // The first post comes from the action that held the failed call and carries the level as read
    // back, 1.
    EXPECT_THAT(leaderboard->posts, ElementsAre(R"({"l":1})", R"({"l":2})")) << "the undone level is never posted";
    RestartAfter(0);
    EXPECT_EQ(player->Level(), 2) << "the level that the player reached after the undone one was never stored";
}

TEST_F(ScriptInActionTest, TimersStartedResetMadeOrDeletedByAnUndoneCallAreAsStored)
{
    auto& timers = *Container::Get<OrvelEngine::ITimersScheduler>();
    ASSERT_TRUE(player->ModifyCurrency(Diamonds, 10));
    // Made but not started; BuyBoost starts it for 600 seconds.
    timers.CreateTimer("boost");
    // Nothing in this test listens for "refilled", so the ends of the 60 second periods add up:
    // 130 seconds make 2, with 10 seconds of the third gone.
    timers.GetOrCreateTimer("refill", "refilled", 60, true);
    timers.CreateTimer("gone", 600);
    Skip(130);
    ASSERT_EQ(timers.GetTimer("refill")->GetHandlerCallsCount("refilled"), 2);

    Testing::ExpectError("the boost cannot be shown");
    // The call takes the 2 missed refills, resets their count and pays them as 2 gold before it
    // fails. Count and gold must go back together, or the refills would be lost or paid twice.
    CallInAction("BuyBoost");
    EXPECT_EQ(Balance(Diamonds), 10);
    EXPECT_EQ(Balance(Gold), 50);
    EXPECT_FALSE(timers.GetTimer("boost")->IsActive()) << "the boost would run without its price";
    EXPECT_EQ(timers.GetTimer("refill")->GetHandlerCallsCount("refilled"), 2) << "the missed refills would be lost";
    EXPECT_EQ(timers.TryGetTimer("made"), nullptr);
    ASSERT_NE(timers.TryGetTimer("gone"), nullptr);
    EXPECT_TRUE(timers.TryGetTimer("gone")->IsActive());

    // The undone creation must leave the name free, so that a timer can be made under it for real.
    EXPECT_NE(timers.CreateTimer("made", 60), nullptr);
    Skip(600);
    RestartAfter(0);
    auto& restarted = *Container::Get<OrvelEngine::ITimersScheduler>();
    EXPECT_FALSE(restarted.GetTimer("boost")->IsActive());
    // 130 + 600 seconds hold 12 whole periods of 60, so the two earlier ones still count and the
    // timer kept running through the undone reset.
    EXPECT_EQ(restarted.GetTimer("refill")->GetHandlerCallsCount("refilled"), 12);
    EXPECT_FALSE(restarted.GetTimer("made")->IsActive());
}

TEST_F(PlayerTest, AFailedWriteUndoesTheActionsBalancesInMemoryToo)
{
    {
        // One failed statement spoils the whole scope: the spend of 20 before it and the spend of
        // 10 after it both return true, yet neither is left when the scope ends.
        const OrvelEngine::TransactionScope action;
        ASSERT_TRUE(player->ModifyCurrency(Gold, -20));
        Testing::ExpectError("no such table");
        EXPECT_FALSE(OrvelEngine::DataRequesterLocal::Instance()->ExecuteQuery("UPDATE missing SET a = 1;"));
        ASSERT_TRUE(player->ModifyCurrency(Gold, -10));
    }
    EXPECT_EQ(Balance(Gold), 50);
    // A stale balance of 20 would be stored as 21 here. The restart shows that 51 is what reached
    // the save.
    ASSERT_TRUE(player->ModifyCurrency(Gold, 1));
    RestartAfter(0);
    EXPECT_EQ(Balance(Gold), 51);
}

class EnergyTest : public EconomyTest
{
protected:
    // Goes through the player at each call, so that no reference to a handler is held across a
    // restart.
    Currencies::IEnergyHandler& Handler() const { return *player->EnergyHandler(); }
    bool Refilling() const { return Handler().EnergyTimer()->IsActive(); }
    // Sets a global of the app's Lua configuration. The test that changes the cap calls
    // UpdateEnergyCap afterwards to have the handler take it over.
    static void Configure(std::string_view name, int value)
    {
        LuaAppConfig::LuaHelper()->LuaObject()->SetGlobal(name, value);
    }
};

TEST_F(EnergyTest, RefillKeepsItsPhaseAcrossSpendsAndRestartsAndStopsAtTheCap)
{
    player->ModifyCurrency(Energy, -1);
    Skip(100);
    // A spend while the refill runs must not start the period over, or frequent spending would put
    // off the next unit again and again.
    player->ModifyCurrency(Energy, -4);
    // 600 seconds after the first spend, three periods of 180 are over and 60 seconds of the
    // fourth have run: 95 + 3 gives 98, with 120 seconds to go.
    RestartAfter(500);
    EXPECT_EQ(Balance(Energy), 98);
    EXPECT_NEAR(Handler().EnergyTimer()->GetTimeRemains().TotalSeconds(), 120, 0.5);

    RestartAfter(0);
    EXPECT_EQ(Balance(Energy), 98) << "The missed periods were paid twice";

    // The time would be worth seven units, one after 120 seconds and six more at 180 each, but the
    // cap lets in two.
    RestartAfter(20 * Minute);
    EXPECT_EQ(Balance(Energy), 100);
    EXPECT_FALSE(Refilling());
}

TEST_F(EnergyTest, ABalanceAboveTheCapIsKeptAndTheRefillFollowsTheCap)
{
    player->ModifyCurrency(Energy, -10);
    // 90 + 150 gives 240. A grant may pass the cap, and the refill then stops without cutting the
    // balance down.
    player->ModifyCurrency(Energy, 150);
    Skip(Hour);
    EXPECT_EQ(Balance(Energy), 240);
    EXPECT_FALSE(Refilling());

    // A cap one above the balance starts the refill again. The hour holds twenty periods, of which
    // the first fills the gap.
    Configure("energy_cap", 241);
    Handler().UpdateEnergyCap();
    Skip(Hour);
    EXPECT_EQ(Balance(Energy), 241);
}

TEST_F(EnergyTest, InfiniteEnergyStacksIsFreeAndHandsOverToAFullPeriod)
{
    std::vector<int> changes;
    Handler().OnInfiniteEnergyChanged.AddListener([&](int seconds) { changes.push_back(seconds); });
    player->ModifyCurrency(Energy, -60);
    Testing::ExpectError("'seconds' out of range! (0)");
    // Zero seconds are refused with an error and raise no event, so the recorded changes begin
    // with 3600.
    Handler().AddInfiniteEnergyTime(0);
    Handler().AddInfiniteEnergyTime(3600);
    Skip(1000);
    // Comes on top of the 2600 seconds still left, which makes 4400.
    Handler().AddInfiniteEnergyTime(1800);

    Skip(4399);
    // One second before the end, a spend far above the balance is still accepted and takes nothing
    // from the 40.
    EXPECT_TRUE(player->ModifyCurrency(Energy, -500));
    EXPECT_EQ(Balance(Energy), 40);

    Skip(1);
    // The event carries the seconds added, not the new total, and 0 when the time is over.
    EXPECT_THAT(changes, ElementsAre(3600, 1800, 0));
    EXPECT_NEAR(Handler().EnergyTimer()->GetTimeRemains().TotalSeconds(), 180, 0.1);
}

TEST_F(EnergyTest, TheTimeSinceInfiniteEnergyEndedIsPaidOnceAtTheNextStartOrFrame)
{
    // The refill has never run, so there is no period to divide by.
    Handler().AddInfiniteEnergyTime(60);
    RestartAfter(Hour);
    EXPECT_EQ(Balance(Energy), 100);

    player->ModifyCurrency(Energy, -60);
    Handler().AddInfiniteEnergyTime(60);
    // Of the 1860 seconds, 60 were infinite energy. The other 1800 are ten periods, so 40 becomes
    // 50.
    RestartAfter(31 * Minute);
    EXPECT_EQ(Balance(Energy), 50);
    EXPECT_TRUE(Refilling());
    // A second start must not pay the same ten periods again.
    RestartAfter(0);
    EXPECT_EQ(Balance(Energy), 50);

    // No frame runs while the game is in the background, so the end is heard only on the return.
    player->ModifyCurrency(Energy, -10);
    Handler().AddInfiniteEnergyTime(60);
    // 1860 seconds after the end hold ten whole periods and 60 seconds more. The rest is not
    // carried over: the next unit is a full 180 seconds from the return.
    Skip(60 + 31 * Minute);
    EXPECT_EQ(Balance(Energy), 50);
    EXPECT_NEAR(Handler().EnergyTimer()->GetTimeRemains().TotalSeconds(), 180, 0.5);
    RestartAfter(0);
    EXPECT_EQ(Balance(Energy), 50);
}

TEST_F(EnergyTest, AGrantBeforeAnUnheardEndOfInfiniteEnergyRunsWholeAfterThePeriodsSinceThatEnd)
{
    // No frame runs while the game is in the background, so a grant on the return, as by a link that brought the game
    // back, may come before the end that it slept through is heard.
    player->ModifyCurrency(Energy, -60);
    Handler().AddInfiniteEnergyTime(60);
    // Moves the clock without running a frame, so the timer that ended 1800 seconds ago is still
    // unhandled when the grant comes.
    Clock::SkipWallTime(TimeSpan::FromSeconds(31 * Minute));
    // The new hour must neither swallow the ten periods owed nor be shortened by the time since
    // the old end.
    Handler().AddInfiniteEnergyTime(3600);
    StepFrames(2);
    EXPECT_EQ(Balance(Energy), 50) << "the ten periods since the end";
    EXPECT_TRUE(Handler().InfiniteEnergy());
    EXPECT_NEAR(Handler().InfEnergyTimer()->GetTimeRemains().TotalSeconds(), Hour, 0.5);

    Skip(Hour);
    RestartAfter(0);
    EXPECT_EQ(Balance(Energy), 50);
    EXPECT_TRUE(Refilling());
}

TEST_F(EnergyTest, AClockSetBeforeTheEndOfInfiniteEnergyPaysNothingForIt)
{
    // The end was counted while nobody listened, as when the game ends between its timers and its player, and the
    // clock is then set back before that end.
    player->ModifyCurrency(Energy, -60);
    Handler().AddInfiniteEnergyTime(60);
    // With its handler gone the end is just counted, as the check below confirms, and is left for
    // the restart to deal with.
    HandlersHolder::Instance()->RemoveHandler("InfEnergyTimerEvent");
    Skip(61);
    ASSERT_EQ(Handler().InfEnergyTimer()->GetHandlerCallsCount("InfEnergyTimerEvent"), 1);

    // The clock lands 3599 seconds before the recorded end. The time since then is negative, and
    // it must neither take energy away nor pay for any, so the balance stays 40.
    RestartAfter(-Hour);
    EXPECT_EQ(Balance(Energy), 40);
    EXPECT_TRUE(Refilling());
}

TEST_F(EnergyTest, AClockSetBackDelaysTheNextUnitByAPeriodAtMost)
{
    player->ModifyCurrency(Energy, -2);
    Skip(100);
    // Taken as it is, the time since the last unit would be negative and the wait over an hour. It
    // is held to one period of 180 seconds.
    RestartAfter(-Hour);
    EXPECT_EQ(Balance(Energy), 98);
    EXPECT_NEAR(Handler().EnergyTimer()->GetTimeRemains().TotalSeconds(), 180, 0.5);

    RestartAfter(180.5);
    EXPECT_EQ(Balance(Energy), 99);

    // The same while the game is away in the background.
    Skip(-Hour);
    // The value false reports the return to the front, where the refill compares itself with the
    // clock once more.
    Container::Get<IAppMain>()->OnApplicationPauseEvent.Invoke(false);
    EXPECT_NEAR(Handler().EnergyTimer()->GetTimeRemains().TotalSeconds(), 180, 0.5);
    Skip(180.5);
    EXPECT_EQ(Balance(Energy), 100);
}

// Cancelling leaves the list alone, so reminders add up until a test takes them out.
struct RemindersProvider final : ILocalNotificationProvider
{
    void SetupNotificationSettings() override {}
    void CancelAllNotifications() override {}
    void Schedule(const std::string& title, const std::string& body, int seconds) override
    {
        scheduled.push_back(Format("{0}: {1} in {2}", title, body, seconds));
    }

    std::vector<std::string> scheduled;
};

TEST_F(EnergyTest, AClockSetBackWhileInFrontDelaysNeitherTheReminderNorTheRefillAway)
{
    const auto provider = std::make_shared<RemindersProvider>();
    Container::Register<ILocalNotificationProvider>(provider);
    LocaleManager::Instance()->LoadStrings("common", "common");
    player->ModifyCurrency(Energy, -60);
    Skip(100);
    Skip(-Hour);

    // The reminders are planned before the refill hears of the leaving, as in the game, whose provider is made first.
    NotificationEvent();
    Container::Get<IAppMain>()->OnApplicationPauseEvent.Invoke(true);
    EXPECT_THAT(provider->scheduled, ElementsAre("energy: full in 10800", "Orvel Merge: return in 259200"));
    // The hour away holds twenty periods, which takes 40 to 60. Measured from the time before the
    // clock was set back, it would pay next to nothing.
    Skip(Hour);
    Container::Get<IAppMain>()->OnApplicationPauseEvent.Invoke(false);
    EXPECT_EQ(Balance(Energy), 60);
}

TEST_F(EnergyTest, RemindersAreScheduledBelowHalfTheCapAndForTheReturn)
{
    const auto provider = std::make_shared<RemindersProvider>();
    Container::Register<ILocalNotificationProvider>(provider);
    // Hands over what one event planned and empties the list, so the next check does not see it
    // again.
    const auto reminders = [&] {
        NotificationEvent();
        return std::exchange(provider->scheduled, {});
    };
    EXPECT_THAT(reminders(), ElementsAre()) << "without the strings";

    LocaleManager::Instance()->LoadStrings("common", "common");
    const std::string comeBack = "Orvel Merge: return in 259200";
    // 50 is exactly half the cap and not below it, so just the return in three days is planned.
    player->ModifyCurrency(Energy, -50);
    EXPECT_THAT(reminders(), ElementsAre(comeBack));

    player->ModifyCurrency(Energy, -1);
    // At 49 there are 51 units missing: 51 * 180 = 9180 seconds, less the 134.5 already run, gives
    // 9045.5, passed on as 9045.
    Clock::SkipWallTime(TimeSpan::FromSeconds(134.5));
    EXPECT_THAT(reminders(), ElementsAre("energy: full in 9045", comeBack));

    // While energy is free there is no refill to wait for, so its reminder is left out although
    // the balance is still 49.
    Handler().AddInfiniteEnergyTime(60);
    EXPECT_THAT(reminders(), ElementsAre(comeBack));
}

class EveryDayEventTest : public EconomyTest
{
protected:
    void Subscribe(const std::string& id)
    {
        if (!daily)
        {
            daily = std::make_shared<Helpers::EveryDayEvent>();
        }
        daily->AddListener(id, [this] { ++calls; });
        // Lets frames run, so that a call due today has arrived before the test looks at the
        // count.
        StepFrames();
    }

    void RestartAndSubscribe(double seconds)
    {
        // Released first, so that the event object of the old run does not live on beside the one
        // that Subscribe makes after the restart.
        daily = nullptr;
        RestartAfter(seconds);
        Subscribe("Bank");
    }

    std::shared_ptr<Helpers::EveryDayEvent> daily;
    int calls = 0;
};

TEST_F(EveryDayEventTest, ASubscriberIsCalledOnceADayWhateverHappensInBetween)
{
    Subscribe("Bank");
    Subscribe("BANK");
    // Ids are compared without regard to case, and the mark of a served day outlasts the removal,
    // so three subscriptions on one day make one call.
    daily->RemoveListener("bank");
    Subscribe("Bank");
    RestartAndSubscribe(0);
    EXPECT_EQ(calls, 1);

    Skip(24 * Hour);
    EXPECT_EQ(calls, 2);
    // Three days pass while the game is closed, yet the subscriber is called once and not once for
    // each.
    RestartAndSubscribe(72 * Hour);
    EXPECT_EQ(calls, 3);

    // A list that is lost, damaged or no list, while the day's timer runs: the day was served, and is not served
    // again before the next midnight.
    for (const char* damaged : {"[oops", "null", "{}", ""})
    {
        OrvelEngine::DataAccess::Instance()->GlobalValueSet("every_day_event_received_list", std::string(damaged));
        Testing::AllowError("Couldn't read 'every_day_event_received_list'");
        RestartAndSubscribe(0);
        EXPECT_EQ(calls, 3) << damaged;
    }
    // A damaged list must not block the following days: the next midnight calls again as usual.
    Skip(24 * Hour);
    EXPECT_EQ(calls, 4);
    RestartAndSubscribe(0);
    EXPECT_EQ(calls, 4);
}

TEST_F(EveryDayEventTest, TheDaysMarksTravelWithTheSaveAndAnOlderGamesListIsKept)
{
    // The marks lie in the save beside what the subscribers reset: the same save on a device whose settings are new
    // is not served the day again.
    Subscribe("Bank");
    Settings::DeleteKey("every_day_event_received_list");
    RestartAndSubscribe(0);
    EXPECT_EQ(calls, 1);

    // A game that kept the day's list in the settings has it moved into the save.
    OrvelEngine::DataAccess::Instance()->GlobalValueSet("every_day_event_received_list", "");
    Settings::SetString("every_day_event_received_list", R"(["bank"])");
    RestartAndSubscribe(0);
    EXPECT_EQ(calls, 1);
    // The old key goes away with the move, so the restart below has to find the mark in the save.
    EXPECT_FALSE(Settings::HasKey("every_day_event_received_list"));
    RestartAndSubscribe(0);
    EXPECT_EQ(calls, 1);
}

TEST_F(EveryDayEventTest, ADayOf25HoursFiresOnce)
{
    const Testing::ScopedTimeZone zone("CET-1CEST,M3.5.0,M10.5.0/3");
    // Half past midnight, on the day the clocks go back.
    Clock::SetUtcNow(DateTime(2026, 10, 24, 22, 30, 0, DateTimeKind::Utc));

    Subscribe("Bank");
    // 24 hours later it is 23:30 of the same day, because the offset to UTC has fallen from two
    // hours to one.
    Skip(24 * Hour);
    EXPECT_EQ(calls, 1);
    Skip(30 * Minute);
    EXPECT_EQ(calls, 2);
}

TEST_F(EveryDayEventTest, AMoveWestKeepsTheDayUntilTheMidnightOfTheNewZone)
{
    const Testing::ScopedTimeZone zone("CET-1");
    // Nine in the morning in Paris; the day ends at 23:00 UTC.
    Clock::SetUtcNow(DateTime(2026, 1, 14, 8, 0, 0, DateTimeKind::Utc));
    Subscribe("Bank");

    // The player flies to New York, where that instant is six in the evening of the same day.
    Testing::ScopedTimeZone::Set("EST5");
    // 23:00 UTC is midnight in the zone where the day began, but 18:00 in the new one, so nothing
    // is due.
    Skip(15 * Hour);
    EXPECT_EQ(calls, 1);
    // 05:00 UTC is midnight at five hours behind UTC.
    Skip(6 * Hour);
    EXPECT_EQ(calls, 2);
}

TEST_F(EveryDayEventTest, AMidnightThatTheClocksSkipStartsTheDayOnceWhenTheyChange)
{
    // West of UTC, the clocks go from 24:00 on Saturday to 01:00 on Sunday.
    const Testing::ScopedTimeZone zone("<-04>4<-03>,M9.1.6/24,M4.1.6/24");
    Clock::SetUtcNow(DateTime(2026, 9, 5, 16, 0, 0, DateTimeKind::Utc));

    Subscribe("Bank");
    // 03:00 UTC is 23:00 on Saturday at four hours behind UTC. With Sunday's offset of three hours
    // it would pass for midnight, an hour too early.
    Skip(11 * Hour);
    // Short steps give a midnight taken too early several chances to fire again.
    for (int second = 0; second < 5; ++second)
    {
        Skip(1);
    }
    EXPECT_EQ(calls, 1) << "paid again on Saturday, at " << Clock::Now().ToString("HH:mm:ss");
    // Just past 04:00 UTC the clocks have jumped from 24:00 to 01:00, and the new day is served
    // although no clock showed 00:00.
    Skip(Hour);
    EXPECT_EQ(calls, 2);
    // 23:00 on Sunday, a day of 23 hours; the next midnight is one hour on, not two.
    Skip(22 * Hour);
    EXPECT_EQ(calls, 2);
    Skip(Hour);
    EXPECT_EQ(calls, 3);
}

} // namespace
} // namespace Game

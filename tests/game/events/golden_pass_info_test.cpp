/*
 * Drives the golden pass through whole runs: keys reach items, rewards are claimed or granted at
 * the end, and the next run waits out its cadence. The pass works over the economy fixture's real
 * player and balances, while its settings come from a config the tests can change. Time is skipped
 * rather than waited for, and a reload disposes of the pass, restarts the fixture and builds the
 * pass again from its save. Several tests edit that saved JSON between the two to see how damaged
 * or outdated values are brought into range. The track used by most of them has three items
 * costing 5, 10 and 10 keys.
 */
#include "game/events/golden_pass/golden_pass_info.h"

#include "engine/events/game_event_db_access.h"
#include "engine/persistence/data_access.h"
#include "game/data/game_remote_config.h"
#include "game/events/types.h"
#include "platform/json/json.h"
#include "platform/json/json_mapper.h"
#include "platform/routines/routine.h"
#include "platform/time/clock.h"
#include "tests/game/economy/economy_test.h"
#include "tests/support/log_watch.h"

#include <gmock/gmock.h>

#include <limits>

namespace Game::GameEvents
{
namespace
{

using OrvelEngine::GameEvents::EventState;
using testing::ElementsAre;
using Testing::ExpectError;

// In seconds, and a double so that parts of a day such as Day / 4, 21600 seconds, can be written.
constexpr double Day = 24 * 3600;

/// Serves the pass's settings, which a test may change as a fetch would.
struct PassConfig final : IGameRemoteConfig
{
    const Parameters& Defaults() const override { return defaults; }
    void AddParameter(const std::string& key, const DbValue& value) override { defaults[key] = value; }
    // Ends at once and brings nothing; new settings arrive through Fetched().
    Routine<> FetchDataAsync() override { co_return; }
    std::vector<std::string> GetKeysByPrefix(std::string_view) const override { return {}; }
    OrvelEngine::IOrvelEvent<>& OnActivateNewConfig() override { return onActivate; }

    void Fetched(std::string text)
    {
        // The text is replaced before the event is raised, so that a listener reading the settings
        // in its callback gets the new ones.
        settings = std::move(text);
        onActivate.Invoke();
    }

    DbValue Read(std::string_view key, DbValue::Kind) const override
    {
        // Other keys give an empty value, and the kind asked for is ignored.
        return key == "event_golden_pass" ? DbValue(settings) : DbValue();
    }

    std::string settings = R"({"active":1,"start_level":4,"duration":1,"cadence":2,"ecap_bonus":30})";
    Parameters defaults;
    OrvelEngine::OrvelEvent<> onActivate;
};

/// A pass of one day with a cadence of two, from level 4, over the real player, currency helper and chests.
class GoldenPassInfoTest : public EconomyTest
{
protected:
    GoldenPassInfoTest()
    {
        RegisterGameEventsTypes();
        Container::Register<OrvelEngine::Analytics::IAnalyticsManager>(analytics);
        StartConfig();
        // Exactly the start level of the default settings, so the level does not hold the pass
        // back unless a test lowers it.
        player->SetLevel(4);
    }

    // The pass is disposed of here, before the base fixture is torn down.
    ~GoldenPassInfoTest() override { Drop(); }

    // Called again after each restart. It registers the same object, so settings a test has
    // changed survive a reload.
    void StartConfig() { Container::Register<IGameRemoteConfig>(config); }

    std::shared_ptr<GameEventGoldenPassInfo> Make(const std::string& name = "pass_short")
    {
        auto info = std::make_shared<GameEventGoldenPassInfo>();
        const ValueTable data;
        // Null tells the test that the pass refused its track. For a name with a save, this call
        // also loads it.
        if (!info->Initialize(name, data))
        {
            return nullptr;
        }
        // Attached after Initialize(), so a pass that becomes available while loading is not
        // counted. The count belongs to the fixture and runs on across reloads.
        info->OnBecameAvailable().AddListener(info.get(), [this](IGameEventInfo*) { ++becameAvailable; });
        return info;
    }

    void Drop()
    {
        if (pass)
        {
            pass->Dispose();
            pass = nullptr;
        }
    }

    /// Quits with the pass as it is, lets the time pass, and loads it again.
    void Reload(double seconds)
    {
        // The old pass goes first, so that it takes no part in the restart. A negative number of
        // seconds sets the clock back.
        Drop();
        RestartAfter(seconds);
        StartConfig();
        pass = Make();
    }

    /// Activated and started, as the events script and the intro window leave it.
    void StartPass()
    {
        pass = Make();
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_NE(pass, nullptr);
        pass->Activate();
        ASSERT_TRUE(pass->Start());
    }

    static int EnergyBonus()
    {
        // The fallback of -1 tells a bonus that was never stored from the 0 left behind when one
        // is taken back.
        return DataAccess::Instance()->GlobalValueGetAs<int>(GameEventGoldenPassInfo::EnergyBonusValueName, -1);
    }

    int Count(const std::string& line) const { return static_cast<int>(std::ranges::count(analytics->lines, line)); }

    std::shared_ptr<PassConfig> config = std::make_shared<PassConfig>();
    std::shared_ptr<GameEventGoldenPassInfo> pass;
    int becameAvailable = 0;
};

TEST_F(GoldenPassInfoTest, KeysReachItemsOneByOneAndKeepTheSurplusAfterTheLast)
{
    StartPass();
    int raised = 0;
    pass->OnKeysChanged().AddListener(pass.get(), [&] { ++raised; });

    struct Step
    {
        int add;
        int index;
        int keys;
        int waypoints;
    };
    // Costs 5, 10, 10: 3 + 20 crosses two items; 2 more meets the third exactly; past the last, keys pile up.
    for (const Step& step : {Step{3, 0, 3, 0}, Step{20, 2, 8, 2}, Step{2, 3, 0, 3}, Step{4, 3, 4, 3}})
    {
        pass->AddKeys(step.add);
        EXPECT_EQ(pass->CurItemIndex(), step.index) << step.add;
        EXPECT_EQ(pass->Keys(), step.keys) << step.add;
        EXPECT_EQ(Count("game_event_waypoint pass_short"), step.waypoints) << step.add;
    }
    // The event is raised once for each addition, even for the 20 keys that crossed two items.
    EXPECT_EQ(raised, 4);

    ExpectError("GameEventGoldenPassInfo: Invalid value '0'!");
    // Zero is refused outright: the keys stay at 4 and nobody is notified.
    pass->AddKeys(0);
    EXPECT_EQ(pass->Keys(), 4);
    EXPECT_EQ(raised, 4);

    Reload(60);
    EXPECT_EQ(pass->CurItemIndex(), 3);
    EXPECT_EQ(pass->Keys(), 4);
}

TEST_F(GoldenPassInfoTest, AClaimGrantsAReachedRewardOnceAndThePaidTrackOnlyOnceBought)
{
    StartPass();
    // Reaches item 0, which costs 5, and nothing beyond it.
    pass->AddKeys(5);
    const std::int64_t gold = Balance(CurrencyType::Gold);

    struct Refusal
    {
        int index;
        bool paid;
        const char* message;
    };
    // The refusals are a paid reward before the purchase, an index on either side of the valid 0
    // to 2, and an item the keys have not reached. None may leave a mark, as item 0 is claimed
    // successfully right after.
    for (const Refusal& refusal :
         {Refusal{0, true, ": Couldn't claim not paid item!"}, Refusal{3, false, ": Item index out of range!"},
          Refusal{-1, false, ": Item index out of range!"}, Refusal{1, false, ": Item is not available!"}})
    {
        ExpectError(std::string("GameEventGoldenPassInfo") + refusal.message);
        EXPECT_FALSE(pass->ClaimItem(refusal.index, refusal.paid)) << refusal.message;
    }
    EXPECT_TRUE(pass->ClaimItem(0, false));
    EXPECT_EQ(Balance(CurrencyType::Gold), gold + 10);
    ExpectError("GameEventGoldenPassInfo: Item already claimed!");
    EXPECT_FALSE(pass->ClaimItem(0, false));

    pass->Purchase();
    EXPECT_TRUE(pass->Paid());
    // The purchase stores the settings' energy bonus at once, without waiting for a claim.
    EXPECT_EQ(EnergyBonus(), 30);
    const std::int64_t diamonds = Balance(CurrencyType::Diamonds);
    EXPECT_TRUE(pass->ClaimItem(0, true));
    EXPECT_EQ(Balance(CurrencyType::Diamonds), diamonds + 1);

    Reload(60);
    EXPECT_TRUE(pass->Paid());
    // The free track comes first and the paid one second, with 1 for a claimed item. The marks are
    // separate, so item 0 could be claimed once on each.
    EXPECT_THAT(pass->ItemsState(), ElementsAre(ElementsAre(1, 0, 0), ElementsAre(1, 0, 0)));
    ExpectError("GameEventGoldenPassInfo: Item already claimed!");
    EXPECT_FALSE(pass->ClaimItem(0, true));
}

TEST_F(GoldenPassInfoTest, TheEndGrantsEachUnclaimedRewardOnceAndTakesTheBonusBack)
{
    StartPass();
    pass->Purchase();
    // Exactly 5 + 10 + 10, so all three items are reached with no keys left over.
    pass->AddKeys(25);
    ASSERT_TRUE(pass->ClaimItem(0, false));
    // Read after the claim, so that item 0's free gold stays out of the differences below.
    const std::int64_t gold = Balance(CurrencyType::Gold);
    const std::int64_t diamonds = Balance(CurrencyType::Diamonds);

    // Every item reached: the time-out counts as a completion.
    Skip(Day + 1);
    EXPECT_EQ(pass->State(), EventState::Inactive);
    EXPECT_EQ(pass->CompletionNumber(), 1);
    EXPECT_TRUE(pass->IsCompletedLastTime());
    // Items 1 and 2 of the free track, 20 and 30; the last paid item's bronze chest holds 20 to 40 more.
    EXPECT_GE(Balance(CurrencyType::Gold) - gold, 70);
    EXPECT_LE(Balance(CurrencyType::Gold) - gold, 90);
    // The paid track was bought but never claimed from, so all its rewards come now; item 0
    // accounts for one of the three diamonds.
    EXPECT_EQ(Balance(CurrencyType::Diamonds), diamonds + 3);
    EXPECT_THAT(pass->ItemsState(), ElementsAre(ElementsAre(1, 1, 1), ElementsAre(1, 1, 1)));
    EXPECT_EQ(EnergyBonus(), 0);

    // A second finish has nothing left to give.
    const std::int64_t after = Balance(CurrencyType::Gold);
    // The pass is already inactive and its marks are all set, so stopping it again must not pay
    // out twice.
    pass->Stop();
    EXPECT_EQ(Balance(CurrencyType::Gold), after);
    EXPECT_EQ(Balance(CurrencyType::Diamonds), diamonds + 3);
}

TEST_F(GoldenPassInfoTest, TheNextRunWaitsForTheCadenceAcrossRestarts)
{
    StartPass();
    Skip(Day / 4);
    pass->Stop();
    EXPECT_FALSE(pass->IsAvailable());

    // Ended early, a quarter day into a run of one: two days from the end less the three quarters it had left.
    Reload(Day);
    EXPECT_FALSE(pass->IsAvailable());
    // In days from the start, the run ended at 0.25 and the wait ends at 0.25 + 2 - 0.75 = 1.5.
    // The reload reached 1.25, so this stops a minute short of the end and the next skip goes a
    // minute past it.
    Skip(Day / 4 - 60);
    EXPECT_FALSE(pass->IsAvailable());
    Skip(120);
    EXPECT_TRUE(pass->IsAvailable());
    EXPECT_EQ(becameAvailable, 1);

    pass->Activate();
    EXPECT_EQ(pass->State(), EventState::Active);
    EXPECT_EQ(pass->ActivationNumber(), 2);
    // An activated pass that nobody has started does not time out, even after three times its run
    // length.
    Reload(Day * 3);
    EXPECT_EQ(pass->State(), EventState::Active);

    // Timed out: two days from its start.
    ASSERT_TRUE(pass->Start());
    Skip(Day + 60);
    ASSERT_EQ(pass->State(), EventState::Inactive);
    // The clock now stands at two days less a minute from the start; the next skip takes it a
    // minute past.
    Skip(Day - 120);
    EXPECT_FALSE(pass->IsAvailable());
    Skip(120);
    EXPECT_TRUE(pass->IsAvailable());
}

TEST_F(GoldenPassInfoTest, AClockSetBackBeforeTheWaitForTheNextRunBeganCountsTheWaitAsOver)
{
    StartPass();
    Skip(Day / 4);
    pass->Stop();
    // The clock now reads a time long before the stop. Measured plainly, the wait would last a
    // month longer than the cadence.
    Reload(-30 * Day);
    EXPECT_TRUE(pass->IsAvailable());

    // Set back while the run goes on: its start lies ahead of the clock, and the wait is one cadence from the end.
    pass->Activate();
    ASSERT_TRUE(pass->Start());
    Clock::SetUtcNow(Clock::UtcNow().AddDays(-10));
    pass->Stop();
    // With the start ahead of the clock there is no run time to take off, so the full two days
    // have to pass.
    Reload(2 * Day + 60);
    EXPECT_TRUE(pass->IsAvailable());
}

TEST_F(GoldenPassInfoTest, ACadenceShorterThanTheRunLeavesThePassAvailableTheFrameAfterItsEnd)
{
    // Half a day from the start is over before the one-day run is, so no wait is left when the run
    // ends.
    config->settings = R"({"active":1,"start_level":4,"duration":1,"cadence":0.5,"ecap_bonus":30})";
    StartPass();
    Skip(Day + 1);
    EXPECT_EQ(pass->State(), EventState::Inactive);
    // No item was reached, so this time-out is not a completion, unlike one with the whole track
    // reached.
    EXPECT_FALSE(pass->IsCompletedLastTime());
    // Availability is not raised within the call that ends the run, so frames have to pass before
    // it shows.
    StepFrames(2);
    EXPECT_TRUE(pass->IsAvailable());
    EXPECT_EQ(becameAvailable, 1);
}

TEST_F(GoldenPassInfoTest, ACadenceTooLongToCountKeepsThePassWaiting)
{
    // A billion days is some 2.7 million years, more than a calendar date can hold. The wait must
    // neither wrap round into the past nor be taken as over.
    config->settings = R"({"active":1,"start_level":4,"duration":1,"cadence":1e9,"ecap_bonus":30})";
    StartPass();
    pass->Stop();
    Skip(Day);
    StepFrames(2);
    EXPECT_FALSE(pass->IsAvailable());
    EXPECT_EQ(becameAvailable, 0);
}

TEST_F(GoldenPassInfoTest, ANegativeEnergyBonusIsBoughtAsTheDefaultOne)
{
    config->settings = R"({"active":1,"start_level":4,"duration":1,"cadence":2,"ecap_bonus":-200})";
    // Expected before StartPass(), since the settings are read while the pass is being made.
    ExpectError("GoldenPassSettings: An energy cap bonus of -200 can't be given, 30 stands");
    StartPass();
    EXPECT_EQ(pass->EnergyCapBonus(), 30);
    pass->Purchase();
    EXPECT_EQ(EnergyBonus(), 30);
}

TEST_F(GoldenPassInfoTest, ARunLengthThatCannotBeTimedIsTheDefaultHour)
{
    // Zero, a negative number, a text that is no number, and about nine milliseconds. The settings
    // still parse in each case; only the duration is replaced.
    for (const char* days : {"0", "-2", "\"nan\"", "1e-7"})
    {
        ExpectError("GoldenPassSettings: A run of ");
        const Result<GoldenPassSettings> settings =
            FromJsonText<GoldenPassSettings>(std::string(R"({"active":1,"duration":)") + days + "}");
        ASSERT_TRUE(settings) << days;
        EXPECT_EQ(settings->Duration(), TimeSpan::FromHours(1)) << days;
    }

    // The run it starts ends on time.
    config->settings = R"({"active":1,"start_level":4,"duration":0,"cadence":2,"ecap_bonus":30})";
    StartPass();
    // One second past the default hour, so the zero in the settings neither ended the run at once
    // nor left it without an end.
    Skip(3601);
    EXPECT_EQ(pass->State(), EventState::Inactive);
}

TEST_F(GoldenPassInfoTest, AnUnknownSavedStateEndsTheRunWithWhatItReached)
{
    StartPass();
    pass->AddKeys(5);
    const std::int64_t gold = Balance(CurrencyType::Gold);
    Json saved = *ParseJson(pass->ToJson());
    saved["_state"] = 9;
    // The edited text replaces the save under the pass's own name, and the reload below reads it.
    OrvelEngine::GameEvents::GameEventDbAccess::SetData(*pass, saved.dump());

    ExpectError("GameEventGoldenPassInfo: Game event 'pass_short' has the unknown saved state 9, taken as 'Started'!");
    Reload(Day + 60);
    // Taken as started, the run is more than a day old on loading, so it ends there and pays what
    // was reached.
    EXPECT_EQ(pass->State(), EventState::Inactive);
    EXPECT_EQ(Balance(CurrencyType::Gold), gold + 10) << "the reached free reward, and no other";
    EXPECT_THAT(pass->ItemsState(), ElementsAre(ElementsAre(1, 0, 0), ElementsAre(0, 0, 0)));
}

TEST_F(GoldenPassInfoTest, AvailabilityWaitsForTheLevelAndTheSwitch)
{
    config->settings = R"({"active":0,"start_level":4})";
    player->SetLevel(3);
    pass = Make();
    EXPECT_FALSE(pass->IsAvailable());
    player->SetLevel(4);
    // The level is now enough but the switch is still off; both have to hold.
    EXPECT_FALSE(pass->IsAvailable());
    EXPECT_EQ(becameAvailable, 0);
    config->Fetched(R"({"active":1,"start_level":4})");
    EXPECT_TRUE(pass->IsAvailable());
    EXPECT_EQ(becameAvailable, 1);
    // Once available the pass listens no more.
    player->SetLevel(5);
    EXPECT_EQ(becameAvailable, 1);
}

TEST_F(GoldenPassInfoTest, APassSwitchedOffAsItsWaitEndsComesBackWhenTheSettingsSwitchItOn)
{
    StartPass();
    pass->Stop();
    config->Fetched(R"({"active":0,"start_level":4,"duration":1,"cadence":2})");
    // The two-day cadence runs out while the pass is switched off, and the pass must not be lost
    // for having missed that moment.
    Skip(2 * Day + 60);
    EXPECT_FALSE(pass->IsAvailable());
    config->Fetched(R"({"active":1,"start_level":4,"duration":1,"cadence":2})");
    EXPECT_TRUE(pass->IsAvailable());
    EXPECT_EQ(becameAvailable, 1);
}

TEST_F(GoldenPassInfoTest, SavedProgressIsMadeToFitTheTrack)
{
    struct Saved
    {
        const char* state;
        int keys;
        int index;
        int handledIndex;
        std::vector<std::vector<int>> marks;
        int expectedIndex;
        int expectedKeys;
        int expectedHandled;
    };
    // A longer track's marks are cut and a shorter one's padded; keys that the current item no longer needs reach it
    // with nothing carried over; an index past the track is brought back to its end, and negative counts to zero.
    StartPass();
    // The save of a running pass is the base for each case, so only the four edited values differ
    // from a sound one.
    const Json running = *ParseJson(pass->ToJson());
    // In the first case 7 keys on item 0, which costs 5, move the index to 1 and leave 0 keys
    // rather than 2, and the handled index of 2 comes down to 1. In the second, 3 keys fall short
    // of item 1's 10 and stay. In the third, index 7 becomes 3 and keeps its 9 keys as surplus.
    for (const Saved& saved : {Saved{"[[1,1,1,1,1],[0,1,0,1,1]]", 7, 0, 2, {{1, 1, 1}, {0, 1, 0}}, 1, 0, 1},
                               Saved{"[[1],[0]]", 3, 1, 1, {{1, 0, 0}, {0, 0, 0}}, 1, 3, 1},
                               Saved{"[[1,1,1],[1,1,1]]", 9, 7, 5, {{1, 1, 1}, {1, 1, 1}}, 3, 9, 3},
                               Saved{"[[0,0,0],[0,0,0]]", -40, -2, -3, {{0, 0, 0}, {0, 0, 0}}, 0, 0, 0}})
    {
        Json json = running;
        json["items_state"] = *ParseJson(saved.state);
        json["keys"] = saved.keys;
        json["cur_index"] = saved.index;
        json["handled_index"] = saved.handledIndex;
        OrvelEngine::GameEvents::GameEventDbAccess::SetData(*pass, json.dump());

        const auto loaded = Make();
        ASSERT_NE(loaded, nullptr);
        EXPECT_EQ(loaded->ItemsState(), saved.marks) << saved.state;
        EXPECT_EQ(loaded->CurItemIndex(), saved.expectedIndex) << saved.state;
        EXPECT_EQ(loaded->Keys(), saved.expectedKeys) << saved.state;
        // The handled index never ends up ahead of the current one in these cases.
        EXPECT_EQ(loaded->HandledItemIndex(), saved.expectedHandled) << saved.state;
        loaded->Dispose();
    }
}

TEST_F(GoldenPassInfoTest, KeysPastTheLastItemStopAtTheTopOfTheirRange)
{
    // A damaged save's surplus at the top of the range: more keys leave it there rather than wrapping below zero.
    StartPass();
    Json json = *ParseJson(pass->ToJson());
    json["cur_index"] = 3;
    // Adding 5 to this would overflow an int, which is undefined in C++, so the sum has to be
    // limited before it is stored.
    json["keys"] = std::numeric_limits<int>::max() - 1;
    OrvelEngine::GameEvents::GameEventDbAccess::SetData(*pass, json.dump());
    Reload(0);
    ASSERT_NE(pass, nullptr);
    pass->AddKeys(5);
    EXPECT_EQ(pass->Keys(), std::numeric_limits<int>::max());
}

TEST_F(GoldenPassInfoTest, ATrackThatCannotBeReadKeepsThePassOut)
{
    // Each name leads to a track with a different flaw, and each flaw makes Initialize() fail, so
    // Make() returns null instead of a pass with a partial track.
    ExpectError("\"items\" is missing or empty");
    EXPECT_EQ(Make("pass_empty"), nullptr);
    ExpectError("the \"Cost\" of item 1 is not an integer");
    EXPECT_EQ(Make("pass_fractional"), nullptr);
    ExpectError("\"SKU\" is not a string");
    EXPECT_EQ(Make("pass_bad_sku"), nullptr);
}

} // namespace
} // namespace Game::GameEvents

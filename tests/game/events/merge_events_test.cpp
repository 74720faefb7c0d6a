/*
 * Runs three merge events and the schedule that offers them against a simulated clock, with stubs
 * for the remote settings, bank, windows and event list and the economy fixture's own player,
 * chests and scenes. Settings text reaches the controller through a configuration event, and the
 * controller then decides which info may be offered. An info goes from inactive to active, is
 * started from its join window, and is finished when its time-out or completion window is shown.
 * Tests move the clock, step frames and then look at the offer, the shown windows and the saved
 * JSON. A simulated restart replaces the infos and the controller but keeps the stubs, so what
 * they have recorded adds up across it.
 */
#include "engine/core/device/local_notification_provider.h"
#include "engine/events/game_event_db_access.h"
#include "engine/persistence/locale/locale_manager.h"
#include "engine/ui/windows/i_windows_manager.h"
#include "game/data/game_remote_config.h"
#include "game/economy/local_notifications.h"
#include "game/events/merge/game_event_merge_events.h"
#include "game/events/merge/merge_events_controller.h"
#include "game/merge/common/storage/event_db_access.h"
#include "platform/json/json.h"
#include "platform/time/clock.h"
#include "tests/game/economy/economy_test.h"
#include "tests/support/log_watch.h"
#include "tests/support/recording_windows.h"

#include <gmock/gmock.h>

#include <limits>

namespace Game::GameEvents
{
namespace
{

using OrvelEngine::GameEvents::EventState;
using OrvelEngine::Windows::WindowAbstract;
using OrvelEngine::Windows::WindowArgs;
using testing::ElementsAre;
using Testing::ExpectError;

// In seconds, the unit that Pass, Reload and the controller's Cadence work in.
constexpr std::int64_t Day = 86400;

using Testing::RecordingWindows;

/// Each window shown, with the view it was opened for: "WinEventMerge 1".
std::vector<std::string> ShownViews(const RecordingWindows& windows)
{
    std::vector<std::string> views;
    for (std::size_t index = 0; index < windows.shown.size(); ++index)
    {
        // The second window argument is the view: 0 for joining, 1 for the time-out, 2 for
        // completion. An argument that is no int shows as -1 instead of stopping the test.
        views.push_back(windows.shown[index] + " " +
                        std::to_string(windows.shownArgs[index][1].TryGet<int>().value_or(-1)));
    }
    return views;
}

/// Lists the infos the test made, in its order; the open one is set by the infos' own events.
struct ListedEvents final : IGameEventsManager
{
    OrvelEngine::IOrvelEvent<Info*>& OnEventActivate() override { return activated; }
    IStandaloneGameEventInfo* CurrentEventInfo() const override { return current; }
    std::vector<Info*> RegisteredGameEvents() const override { return infos; }
    void Initialize(std::function<bool(GameEventId, GameEventId)>) override {}
    std::vector<Info*> GetActiveEvents() const override
    {
        // An event still waiting to be joined counts as active too, not just one whose run has
        // started.
        std::vector<Info*> active;
        std::ranges::copy_if(infos, std::back_inserter(active),
                             [](const Info* info) { return info->State() != EventState::Inactive; });
        return active;
    }
    std::vector<Info*> GetAvailableEvents() const override { return {}; }
    Info* GetActiveEvent(const std::string&) const override { return nullptr; }

    // Plain pointers that own nothing: the fixture's shared pointers keep the infos alive, and
    // Stop clears this list once it has released them.
    std::vector<Info*> infos;
    // Null while no event is open; the listeners that Make adds set and clear it.
    IStandaloneGameEventInfo* current = nullptr;
    OrvelEngine::OrvelEvent<Info*> activated;
};

/// One key, "event_merge1", whose text the test sets before it announces a new configuration.
struct ScheduleConfig final : IGameRemoteConfig
{
    const Parameters& Defaults() const override { return defaults; }
    void AddParameter(const std::string&, const DbValue&) override {}
    Routine<> FetchDataAsync() override { co_return; }
    std::vector<std::string> GetKeysByPrefix(std::string_view) const override { return {}; }
    OrvelEngine::IOrvelEvent<>& OnActivateNewConfig() override { return activated; }
    void Activate(std::string json)
    {
        // The text is replaced before the event goes out, because a listener that reads the key
        // during the call must find the new settings.
        text = std::move(json);
        activated.Invoke();
    }

    DbValue Read(std::string_view key, DbValue::Kind) const override
    {
        // The requested kind is ignored: the schedule's key yields the raw text, and another key
        // yields a default value.
        return key == MergeEventsController::RemoteKey ? DbValue(text) : DbValue();
    }

    std::string text;
    Parameters defaults;
    OrvelEngine::OrvelEvent<> activated;
};

struct CountingBank final : Bank::IBankManager
{
    // Counted so that a test can tell that a start reset the counters once and not twice.
    void ResetEventEnergyGroupCounters() override { ++resets; }
    bool OpenShop(CurrencyType, bool, Callback<void()>) override { return false; }
    bool OpenShop(Bank::ProductGroups::ProductGroupType, bool, Callback<void()>) override { return false; }
    int resets = 0;
};

/// The three merge events of the test pack, over the real player, chests and timers: event 1 has stages of 100, 200,
/// 300 and 400 points, event 2 three fragments of 50, event 3 none. Runs last three days, with a pause of four from
/// the latest launch, from level 3.
class MergeEventsTest : public EconomyTest
{
protected:
    // The types are registered before Start makes infos of them, and the controller that Start
    // initializes comes from RegisterServices, so these calls keep their order.
    MergeEventsTest()
    {
        RegisterMergeEventsTypes();
        Clock::SetUtcNow(DateTime(2030, 1, 1, 0, 0, 0, DateTimeKind::Utc));
        player->SetLevel(3);
        RegisterServices();
        Start();
    }

    ~MergeEventsTest() override { Stop(); }

    // Runs at construction and on each Reload. It puts the text in place before it makes a new
    // controller, and it registers the same stub objects again. It is a void method because
    // ASSERT_TRUE returns from the function it stands in, which a constructor does not allow.
    void RegisterServices()
    {
        config->text = settings;
        Container::Register<IGameRemoteConfig>(config);
        Container::Register<OrvelEngine::Windows::IWindowsManager>(windows);
        Container::Register<Bank::IBankManager>(bank);
        Container::Register<IGameEventsManager>(manager);
        Container::Register<MergeGames::MergeEvent1::IDbAccess>(std::make_shared<MergeGames::MergeEvent1::DbAccess>());
        controller = std::make_shared<MergeEventsController>();
        Container::Register<IMergeEventsController>(controller);
        ASSERT_TRUE(Switch("home"));
    }

    void Start()
    {
        merge1 = Make<GameEventMerge1Info>("event_merge1");
        merge2 = Make<GameEventMerge2Info>("event_merge2");
        merge3 = Make<GameEventMerge3Info>("event_merge3");
        // The list is filled before the controller is initialized with it. Its order matters:
        // among events that were never launched, the earlier one is offered first.
        manager->infos = {merge1.get(), merge2.get(), merge3.get()};
        controller->Initialize(*manager);
    }

    void Stop()
    {
        // The infos are disposed of before the controller, and the list is emptied so that it
        // keeps no pointer to a released info. The copies in the braces hold the infos until the
        // loop ends.
        for (const std::shared_ptr<GameEventMergeInfoCore>& info :
             {std::shared_ptr<GameEventMergeInfoCore>(merge1), std::shared_ptr<GameEventMergeInfoCore>(merge2),
              std::shared_ptr<GameEventMergeInfoCore>(merge3)})
        {
            if (info)
            {
                info->Dispose();
            }
        }
        merge1 = nullptr;
        merge2 = nullptr;
        merge3 = nullptr;
        manager->infos.clear();
        controller->Dispose();
    }

    // Makes an info and ties its open and close events to the manager's current event. It does not
    // list the info or dispose of it: Start and Stop do so for the three regular ones, and a test
    // that makes another must dispose of it itself.
    template <class T>
    std::shared_ptr<T> Make(const std::string& name)
    {
        auto info = std::make_shared<T>();
        const ValueTable data;
        EXPECT_TRUE(info->Initialize(name, data)) << name;
        info->OnOpenEvent().AddListener(info.get(),
                                        [this](IStandaloneGameEventInfo* open) { manager->current = open; });
        info->OnCloseEvent().AddListener(info.get(), [this](IStandaloneGameEventInfo*) { manager->current = nullptr; });
        return info;
    }

    /// Quits, lets the time pass, and starts again.
    void Reload(double seconds)
    {
        // Stop comes first so that the old infos are gone before time passes. The new infos are
        // other objects, so a reference taken from MergeEvent() before the restart must not be
        // used after it. The new controller reads the settings member, not the text last given to
        // Activate.
        Stop();
        RestartAfter(seconds);
        RegisterServices();
        Start();
    }

    /// Lets a scene switch end.
    void Settle()
    {
        // Frames are stepped at least once, since a switch may not have begun yet. The limit of
        // 600 keeps a load that never ends from hanging the test; reaching it reports no failure.
        StepFrames();
        for (int frame = 0; frame < 600 && scenes->IsLoading(); ++frame)
        {
            StepFrames();
        }
    }

    // Moves the clock alone, back as well when negative. No frame is stepped, so a test that needs
    // the timers to notice must step frames afterwards, as RunOut does.
    static void Pass(std::int64_t seconds) { Clock::SetUtcNow(Clock::UtcNow() + TimeSpan::FromSeconds(seconds)); }
    static std::int64_t Now() { return Clock::UtcNow().ToUnixSeconds(); }

    /// Which info the schedule offers: "1", "2", "3" or "-".
    std::string Offered() const
    {
        // All three infos are asked even after one is found, so that a double offer fails the
        // test. The result is the last character of the name: "event_merge2" gives "2".
        const IGameEventMergeInfo* next = nullptr;
        for (const auto* info :
             {static_cast<IGameEventMergeInfo*>(merge1.get()), static_cast<IGameEventMergeInfo*>(merge2.get()),
              static_cast<IGameEventMergeInfo*>(merge3.get())})
        {
            if (controller->IsEventAvailable(*info))
            {
                EXPECT_EQ(next, nullptr) << "two merge events offered at once";
                next = info;
            }
        }
        return next ? std::string(1, next->Name().back()) : "-";
    }

    /// Activates and joins through the join window, as a player does.
    void Join(GameEventMergeInfoCore& info)
    {
        // Activating here does not wait for the schedule's offer, so a test can join an event
        // while the pause still holds. A failed ASSERT leaves this helper but not the calling
        // test.
        info.Activate();
        ASSERT_TRUE(info.MergeEvent().TryShowWindow());
        ASSERT_TRUE(windows->last);
        windows->last->OnOkPressed();
        ASSERT_EQ(info.State(), EventState::Started);
        Settle();
    }

    /// Runs the event until its timer is over and shows its time-out window.
    void RunOut(GameEventMergeInfoCore& info)
    {
        // One second past the three-day run of the default settings; a test with another run
        // length cannot use this helper. The state is checked before the window closes, because
        // showing the window is what ends the run.
        Pass(3 * Day + 1);
        StepFrames();
        ASSERT_TRUE(info.MergeEvent().TryShowWindow());
        ASSERT_EQ(info.State(), EventState::Inactive);
        windows->last->onClosed();
        Settle();
    }

    static Json Saved(GameEventMergeInfoCore& info) { return *ParseJson(info.ToJson()); }

    // What each start of the game begins with. A test changes it to restart under other settings;
    // config->Activate alone changes them only until the next Reload.
    std::string settings = R"({"active":1,"start_level":3,"duration_days":3,"cadence_days":4})";
    std::shared_ptr<ScheduleConfig> config = std::make_shared<ScheduleConfig>();
    std::shared_ptr<RecordingWindows> windows = std::make_shared<RecordingWindows>();
    std::shared_ptr<CountingBank> bank = std::make_shared<CountingBank>();
    std::shared_ptr<ListedEvents> manager = std::make_shared<ListedEvents>();
    std::shared_ptr<MergeEventsController> controller;
    std::shared_ptr<GameEventMerge1Info> merge1;
    std::shared_ptr<GameEventMerge2Info> merge2;
    std::shared_ptr<GameEventMerge3Info> merge3;
};

TEST_F(MergeEventsTest, TheRemoteSettingsSwitchTheEventsOnFromTheirLevel)
{
    EXPECT_EQ(controller->Duration(), TimeSpan::FromSeconds(3 * Day));
    EXPECT_EQ(controller->Cadence(), 4 * Day);
    EXPECT_EQ(Offered(), "1");

    // One below start_level, and the offer goes; it returns at level 3 with no new configuration,
    // so the level is looked at on each question.
    player->SetLevel(2);
    EXPECT_EQ(Offered(), "-");
    player->SetLevel(3);

    struct Case
    {
        std::string json;
        std::string offered;
    };
    // A missing "active" counts as switched off, like 0. The last case shows that fractions of a
    // day count: 0.5 days is 43200 seconds.
    for (const Case& step : {Case{R"({"active":0,"start_level":1})", "-"}, Case{R"({"start_level":1})", "-"},
                             Case{R"({"active":1,"start_level":1,"duration_days":3,"cadence_days":0.5})", "1"}})
    {
        config->Activate(step.json);
        EXPECT_EQ(Offered(), step.offered) << step.json;
    }
    EXPECT_EQ(controller->Cadence(), Day / 2);
}

TEST_F(MergeEventsTest, MalformedSettingsOfferNothingAndEmptyOnesKeepThePrevious)
{
    // Malformed text clears the pause and the offer but leaves the duration, while empty text
    // changes nothing. The difference matters: an empty value must not switch off a schedule that
    // works.
    ExpectError("MergeEventsController:");
    config->Activate("{not json");
    EXPECT_EQ(Offered(), "-");
    EXPECT_EQ(controller->Cadence(), 0);
    EXPECT_EQ(controller->Duration(), TimeSpan::FromSeconds(3 * Day)) << "the duration stays";

    config->Activate(settings);
    EXPECT_EQ(Offered(), "1");
    config->Activate("");
    EXPECT_EQ(Offered(), "1");

    controller->Dispose();
    // Had the controller still been listening, this text would have turned the offer into "-", as
    // it did above.
    config->Activate("{not json");
    EXPECT_EQ(Offered(), "1") << "a disposed schedule follows no configuration";
}

TEST_F(MergeEventsTest, TheEventsTakeTurnsOnceThePauseSinceTheLatestLaunchHasPassed)
{
    Join(*merge1);
    const std::int64_t launch = merge1->LaunchTime();
    EXPECT_EQ(launch, Now());
    EXPECT_EQ(Offered(), "-") << "one runs";
    RunOut(*merge1);

    // Exactly four days after the launch is still within the pause; the offer needs at least one
    // second more. The pause counts from the launch, not from the end of the run.
    Clock::SetUtcNow(DateTime::FromUnixSeconds(launch + 4 * Day));
    EXPECT_EQ(Offered(), "-");
    Pass(1);
    EXPECT_EQ(Offered(), "2") << "never launched, and registered before 3";
    merge2->Activate();
    EXPECT_EQ(Offered(), "-") << "one waits to be joined";
    ASSERT_TRUE(merge2->Start());
    RunOut(*merge2);

    // Event 2 is now seven days and a second past its launch. Event 1 is free again too, but event
    // 3 goes first because it has never been launched.
    Pass(4 * Day);
    EXPECT_EQ(Offered(), "3");
    Join(*merge3);
    EXPECT_TRUE(merge3->IsAllStagesCompleted()) << "no stages: 0 of 0 paid";
    merge3->AllStagesCompleted();
    ASSERT_TRUE(merge3->MergeEvent().TryShowWindow());
    EXPECT_TRUE(merge3->IsCompletedLastTime());

    // All three have been launched now, so the launch times decide: 1 came before 2, and 2 before
    // 3.
    Pass(4 * Day + 1);
    EXPECT_EQ(Offered(), "1") << "the oldest launch; the completed one waits for its next run to fail";
}

TEST_F(MergeEventsTest, ALaunchAheadOfTheClockHoldsTheNextEventBackNoLongerThanThePause)
{
    // The player has set the clock a month ahead, and the event runs and ends in that month.
    Pass(30 * Day);
    Join(*merge1);
    RunOut(*merge1);
    EXPECT_EQ(Offered(), "-") << "within the pause after the launch";

    // The clock is set right again, before the launch that the save holds.
    Pass(-30 * Day);
    // The clock now stands three days and a second after the test began, while the saved launch
    // lies at day 30, nearly 27 days ahead. Waiting for that launch plus the pause would block the
    // events for about a month.
    EXPECT_EQ(Offered(), "2");
}

TEST_F(MergeEventsTest, ARunLengthThatCannotBeTimedOffersNothingAndStartsNoRun)
{
    // Refused as settings that do not parse: the last length that could be timed stays.
    ExpectError("MergeEventsController: A merge event of ");
    // The last value is a positive number, yet 1e-7 days is 0.00864 seconds, less than one whole
    // second.
    for (const char* days : {"0", "-1", "\"nan\"", "1e-7"})
    {
        config->Activate(std::string(R"({"active":1,"start_level":3,"cadence_days":4,"duration_days":)") + days + "}");
        EXPECT_EQ(Offered(), "-") << days;
        EXPECT_EQ(controller->Duration(), TimeSpan::FromSeconds(3 * Day)) << days;
    }
    config->Activate(R"({"active":1,"start_level":3,"cadence_days":4})");
    EXPECT_EQ(Offered(), "-") << "no length at all";
    config->Activate(R"({"active":0,"duration_days":0})");
    EXPECT_EQ(controller->Duration(), TimeSpan::FromSeconds(3 * Day)) << "switched off";

    // Offered under settings that could be timed, then joined after a restart under settings that cannot.
    config->Activate(settings);
    merge1->Activate();
    // Put in the member so that the restart reads it. The event was activated under good settings
    // and comes back still waiting, so the refusal has to happen at the start itself and not only
    // in the offer.
    settings = R"({"active":1,"start_level":3,"duration_days":0,"cadence_days":4})";
    Reload(60);
    ExpectError("Start. Game event 'event_merge1' has no run length that can be timed");
    ASSERT_TRUE(merge1->MergeEvent().TryShowWindow());
    windows->last->OnOkPressed();
    // A refused start must leave no trace: a launch time written here would begin a pause, and the
    // timer has no length to run for.
    EXPECT_EQ(merge1->State(), EventState::Active);
    EXPECT_EQ(merge1->LaunchTime(), 0);
    EXPECT_EQ(merge1->StartsNumber(), 0);
    EXPECT_FALSE(merge1->IsTimerActive());
}

TEST_F(MergeEventsTest, NoPauseMeansNoEventAfterTheFirst)
{
    // A pause that is no number is none.
    config->Activate(R"({"active":1,"start_level":3,"duration_days":3,"cadence_days":"nan"})");
    EXPECT_EQ(controller->Cadence(), 0);
    // A pause of zero or less still allows the first launch, since there is no earlier one to wait
    // for. After that it blocks the rotation for good and does not mean "at once", as the 100 days
    // below show.
    config->Activate(R"({"active":1,"start_level":3,"duration_days":3,"cadence_days":-1})");
    EXPECT_EQ(Offered(), "1");
    Join(*merge1);
    RunOut(*merge1);
    Pass(100 * Day);
    EXPECT_EQ(Offered(), "-");
}

TEST_F(MergeEventsTest, LengthsTooLongToCountAreHeldAtTheLongestRatherThanWrappingRound)
{
    // 1e30 days in seconds is far beyond the 64-bit limit of about 9.2e18, so the conversion has
    // to stop at the limit. A wrapped value could be negative and end the run or the pause at
    // once.
    settings = R"({"active":1,"start_level":3,"duration_days":1e30,"cadence_days":1e30})";
    config->Activate(settings);
    EXPECT_EQ(controller->Cadence(), std::numeric_limits<std::int64_t>::max());
    Join(*merge1);
    Reload(10 * Day);
    EXPECT_TRUE(merge1->IsTimerActive());
    EXPECT_FALSE(merge1->MergeEvent().TryShowWindow()) << "the run goes on";
    // Ended by hand, because a run this long never times out. The pause is the largest 64-bit
    // number, so adding it to the launch time would overflow; the schedule must still say "not
    // yet" after 1000 days.
    merge1->Stop();
    Pass(1000 * Day);
    EXPECT_EQ(Offered(), "-") << "the pause has not passed";
}

TEST_F(MergeEventsTest, AFreshInfoSavesItsKeysWithTheFrameworksOnes)
{
    // Completed in the order 1, 0 so that the saved array shows the order of completion and not a
    // sorted one.
    merge2->CompleteStage(1);
    merge2->CompleteStage(0);
    const Json one = Saved(*merge1);
    const Json two = Saved(*merge3);
    for (const char* key : {"lt", "xp", "if", "fbc", "jwt", "sc"})
    {
        EXPECT_EQ(one.at(key), 0) << key;
    }
    // With no stage completed the key is there but null, not an empty array.
    EXPECT_TRUE(two.at("cs").is_null());
    EXPECT_EQ(two.at("sdpw"), 0);
    EXPECT_EQ(Saved(*merge2).at("cs"), Json::array({1, 0}));
    EXPECT_TRUE(one.contains("_state"));
}

TEST_F(MergeEventsTest, JoiningStartsTheRunFillsTheEventEnergyAndOpensTheBoard)
{
    struct Case
    {
        std::int64_t before;
        std::int64_t after;
    };
    // The test pack's event energy cap is 12.
    for (const Case& step : {Case{3, 12}, Case{20, 20}})
    {
        player->ModifyCurrency(CurrencyType::EventEnergy, step.before - Balance(CurrencyType::EventEnergy));
        const int resets = bank->resets;
        Join(*merge1);
        EXPECT_EQ(Balance(CurrencyType::EventEnergy), step.after);
        EXPECT_EQ(bank->resets, resets + 1);
        EXPECT_EQ(manager->current, merge1.get());
        EXPECT_EQ(scenes->CurSceneName(), "event_merge1_ms");
        // The run is ended so that the second case can activate and join the same event again.
        merge1->Stop();
    }
    EXPECT_THAT(ShownViews(*windows), ElementsAre("WinEventMerge 0", "WinEventMerge 0"));
}

TEST_F(MergeEventsTest, TheJoinWindowComesUnaskedOnceADayAndAtOnceFromTheButton)
{
    merge1->Activate();
    IGameEventMergeBase& event = merge1->MergeEvent();
    EXPECT_TRUE(event.TryShowWindow());
    const std::int64_t shown = merge1->JoinWindowTime();
    EXPECT_EQ(shown, Now());
    merge1->OnMainButtonClickAction();
    EXPECT_EQ(windows->shown.size(), 2u) << "the button asks for no pause";
    // Exactly one day after the showing is still too early, and one second more is enough.
    Pass(Day);
    EXPECT_FALSE(event.TryShowWindow());
    Pass(1);
    EXPECT_TRUE(event.TryShowWindow());

    // The clock is set back a month: the showing that the save holds lies ahead of it and holds nothing back.
    Pass(-30 * Day);
    // This showing also stores the earlier time, which is why the check exactly a day later is
    // refused again.
    EXPECT_TRUE(event.TryShowWindow());
    Pass(Day);
    EXPECT_FALSE(event.TryShowWindow()) << "the showing after the clock was set back counts";

    Reload(0);
    // Clearing the stored time takes the daily pause out of the question, so the result depends on
    // the state restored from the save. The info is fetched anew because the restart replaced it.
    merge1->SetJoinWindowTime(0);
    EXPECT_TRUE(merge1->MergeEvent().TryShowWindow()) << "an active event after a restart";
}

TEST_F(MergeEventsTest, ARefusedStartKeepsTheRotation)
{
    Join(*merge2);
    RunOut(*merge2);
    const std::int64_t launch = merge2->LaunchTime();
    // Without these ten seconds a start that wrongly stored the current time could go unnoticed.
    Pass(10);
    ExpectError("Start(): Game event 'event_merge2' has 'Inactive' state!");
    EXPECT_FALSE(merge2->Start());
    EXPECT_EQ(merge2->LaunchTime(), launch);
}

TEST_F(MergeEventsTest, AFinishedEventIsNotAvailableAgainUntilTheScheduleSaysSo)
{
    merge1->CheckAvailability();
    EXPECT_TRUE(merge1->IsAvailable());
    std::vector<bool> availableAtFinish;
    // The flag is read before and after the schedule is asked. Both must be false: the finish
    // comes three days and a second after the launch, within the four-day pause. Exactly two
    // entries also show that the finish was reported once.
    merge1->OnFinish().AddListener(merge1.get(), [&](IGameEventInfo* info, bool) {
        availableAtFinish.push_back(info->IsAvailable());
        dynamic_cast<IGameEventMergeInfo*>(info)->CheckAvailability();
        availableAtFinish.push_back(info->IsAvailable());
    });
    Join(*merge1);
    RunOut(*merge1);
    EXPECT_THAT(availableAtFinish, ElementsAre(false, false));
}

TEST_F(MergeEventsTest, ATimeOutAfterARestartEndsTheRunAndQueuesTheUnpaidStages)
{
    Join(*merge1);
    // The points of the stages add up: the first needs 100 and the second 100 + 200 = 300, while
    // the third would need 600. One of the two reached stages is paid below, so one chest is due
    // at the end.
    merge1->SetXpPoints(350); // two stages reached
    merge1->StageCompleted(); // one of them paid
    merge1->SetInitFlag(1);
    merge1->SetFailBubbleCount(2);
    const std::int64_t launch = merge1->LaunchTime();

    // The time runs out while the game is closed. The loaded run still counts as started, and the
    // end comes only when its window is shown.
    Reload(3.0 * Day + 5);
    EXPECT_EQ(merge1->State(), EventState::Started);
    EXPECT_TRUE(merge1->MergeEvent().IsWindowAvailable());
    const std::size_t queued = lootBoxes->Queued().size();
    ASSERT_TRUE(merge1->MergeEvent().TryShowWindow());
    EXPECT_EQ(ShownViews(*windows).back(), "WinEventMerge 1");
    EXPECT_EQ(lootBoxes->Queued().size(), queued + 1);

    const Json saved = Saved(*merge1);
    EXPECT_FALSE(merge1->IsCompletedLastTime());
    for (const char* key : {"xp", "if", "fbc", "jwt", "sc"})
    {
        EXPECT_EQ(saved.at(key), 0) << key;
    }
    // The counters of the run go back to zero, but the launch time stays, because the schedule
    // measures the pause and the order of the events from it.
    EXPECT_EQ(saved.at("lt"), launch);

    windows->last->onClosed();
    EXPECT_EQ(merge1->ExistingGameEvent(), nullptr) << "closing the window releases the runtime";
}

TEST_F(MergeEventsTest, NegativeCountsInADamagedSaveCountFromZeroAndKeepTheReachedStagesDue)
{
    Join(*merge1);
    Json saved = Saved(*merge1);
    saved["sc"] = -2;
    saved["xp"] = 350; // two stages reached
    // Written to the save behind the info's back; Reload then builds a new info that reads it.
    OrvelEngine::GameEvents::GameEventDbAccess::SetData(*merge1, saved.dump());
    Reload(60);
    EXPECT_EQ(merge1->StagesCompleted(), 0);
    EXPECT_THAT(merge1->UnpaidStages(), ElementsAre(0, 1));

    // Left negative, the next 500 points earned would only bring the player back to zero.
    saved["xp"] = -500;
    OrvelEngine::GameEvents::GameEventDbAccess::SetData(*merge1, saved.dump());
    Reload(60);
    EXPECT_EQ(merge1->XpPoints(), 0) << "the board's next points count from nothing";
}

TEST_F(MergeEventsTest, ARestartKeepsTheRunAndTheNextRunOfTheSameEventTimesOutToo)
{
    Join(*merge1);
    merge1->SetXpPoints(150);
    merge1->StageCompleted();
    Reload(3600);
    EXPECT_EQ(merge1->State(), EventState::Started);
    EXPECT_EQ(merge1->XpPoints(), 150);
    EXPECT_EQ(merge1->StagesCompleted(), 1);
    EXPECT_FALSE(merge1->MergeEvent().TryShowWindow()) << "the run goes on";
    RunOut(*merge1);

    // The finish stopped the timer but still hears it: the next run of the event ends on time as well.
    Join(*merge1);
    RunOut(*merge1);
    // The first start was before the restart, so the count comes through the save. The second join
    // came before the pause was over, which only the offer looks at.
    EXPECT_EQ(merge1->StartsNumber(), 2);
}

TEST_F(MergeEventsTest, TheLastPaidStageEndsTheRunAsCompleted)
{
    Join(*merge1);
    IGameEventMergeBase& event = merge1->MergeEvent();
    for (int stage = 0; stage < 4; ++stage)
    {
        // Paying stages does not bring up the window, not even once all four are paid.
        // AllStagesCompleted makes it due, and showing it records the completion.
        EXPECT_FALSE(event.TryShowWindow());
        merge1->StageCompleted();
    }
    EXPECT_TRUE(event.IsAllStagesCompleted());
    EXPECT_FALSE(event.TryShowWindow()) << "nothing made the window due yet";
    merge1->AllStagesCompleted();
    ASSERT_TRUE(event.TryShowWindow());
    EXPECT_EQ(ShownViews(*windows).back(), "WinEventMerge 2");
    EXPECT_TRUE(merge1->IsCompletedLastTime());
    EXPECT_EQ(merge1->CompletionNumber(), 1);
}

TEST_F(MergeEventsTest, ReachedFragmentsThatWereNotChosenBecomeChestsAtTheTimeOut)
{
    Join(*merge2);
    merge2->SetXpPoints(150); // three fragments reached
    // The last two fragments were chosen, which paid the first two stages' prizes: the third stage's is still due.
    merge2->CompleteStage(2);
    merge2->CompleteStage(1);
    // Choices and prizes are counted apart: CompleteStage takes a fragment's index, while the
    // prizes are paid from the first stage on. Two choices leave stage 2 due, although fragment 0
    // is the one not chosen.
    EXPECT_THAT(merge2->UnpaidStages(), ElementsAre(2));
    merge2->CompleteStage(0);
    EXPECT_TRUE(merge2->UnpaidStages().empty());
}

TEST_F(MergeEventsTest, EventsNameTheirArtAndBackgrounds)
{
    merge3->Activate();
    ASSERT_TRUE(merge3->MergeEvent().TryShowWindow());
    // These are static members of the window class, so they are read after the window has been
    // asked for. Event 3 shows art named after event 2.
    EXPECT_EQ(Windows::WinEventMerge::StaticResName, "event_merge2_join_win");
    EXPECT_EQ(Windows::WinEventMerge::StaticSprName, "event2_intro_image");
    EXPECT_EQ(dynamic_cast<GameEventMerge1&>(merge1->GameEventMerge()).EventMainScreenSceneName(), "event_merge1_ms");
    EXPECT_NE(merge1->Resm(), nullptr);
    EXPECT_EQ(merge1->TryGetBackResourceKey("main_screen"), "event_merge1_backs:main_screen");
    // The key and the resource differ: "game_screen" leads to "game_scene", in the set named after
    // event 1. A key that an event lacks gives an error in the log and no value.
    EXPECT_EQ(merge2->TryGetBackResourceKey("game_screen"), "event_merge1_backs:game_scene");
    ExpectError("TryGetBackResourceKey. Back \"main_screen\" is not found");
    EXPECT_EQ(merge2->TryGetBackResourceKey("main_screen"), std::nullopt);
}

TEST_F(MergeEventsTest, AnEventWhoseScriptFailsKeepsItsRuntimeWithoutAWindow)
{
    ExpectError("event_merge_broken");
    // The error is expected before this call because the script fails inside it. Initialization
    // still reports success, and the event object exists with an empty scripts path.
    const auto broken = Make<GameEventMerge1Info>("event_merge_broken");
    EXPECT_TRUE(broken->MergeEvent().ScriptsPath().empty());
    EXPECT_EQ(broken->ExistingGameEvent(), &broken->MergeEvent());
    // Stop knows only the three regular infos, so this one is disposed of here.
    broken->Dispose();
}

TEST_F(MergeEventsTest, TheEventEnergyReminderIsScheduledOnlyWhileAMergeEventRuns)
{
    struct Reminders final : ILocalNotificationProvider
    {
        void SetupNotificationSettings() override {}
        void CancelAllNotifications() override {}
        void Schedule(const std::string& title, const std::string& body, int) override
        {
            scheduled.push_back(title + ": " + body);
        }

        std::vector<std::string> scheduled;
    };
    const auto reminders = std::make_shared<Reminders>();
    Container::Register<ILocalNotificationProvider>(reminders);
    LocaleManager::Instance()->LoadStrings("common", "common");
    // Each call starts from an empty list and counts only the exact text of the refill reminder,
    // so other reminders do not disturb the result.
    const auto refills = [&] {
        reminders->scheduled.clear();
        NotificationEvent();
        return std::ranges::count(reminders->scheduled, std::string("energy: full"));
    };

    // The main energy is full; the event energy is empty.
    player->ModifyCurrency(CurrencyType::EventEnergy, -Balance(CurrencyType::EventEnergy));
    EXPECT_EQ(refills(), 0);
    Join(*merge2);
    // Joining has filled the event energy to 12; taking 10 leaves 2, so there is something to
    // refill and to remind of.
    player->ModifyCurrency(CurrencyType::EventEnergy, -10);
    EXPECT_EQ(refills(), 1);
    RunOut(*merge2);
    EXPECT_EQ(refills(), 0);
}

} // namespace
} // namespace Game::GameEvents

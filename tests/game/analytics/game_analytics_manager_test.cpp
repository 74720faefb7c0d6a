/*
 * Drives the analytics manager of a started game and reads back what reaches a recording provider
 * registered with it. The fixture registers the recorder last, so start-up events stay out of the
 * lists the tests compare. An event sent from a worker thread, and those made from error lines,
 * are looked for after stepping frames, while the ad events are checked straight after the call
 * that raises them.
 */
#include "game/analytics/game_analytics_manager.h"

#include "engine/core/container.h"
#include "engine/diagnostics/reports/load_watchdog.h"
#include "game/economy/player_game.h"
#include "game/store/game_ad_manager.h"
#include "platform/objects/frame.h"
#include "platform/os/settings.h"
#include "tests/support/game_test.h"
#include "tests/support/log_watch.h"
#include "tests/support/recording_provider.h"

#include <gmock/gmock.h>

#include <thread>

namespace Game::Analytics
{
namespace
{
using testing::ElementsAre;
using Testing::RecordingProvider;

class SilentAds final : public Ads::IGameAdManager
{
public:
    bool Enabled() const override { return true; }
    bool CanShowRewardedAd() const override { return false; }
    void ShowRewardedVideoAd(const std::string&, Callback<void(bool)>) override {}
};

template <class Map>
std::vector<std::string> KeysOf(const Map& map)
{
    std::vector<std::string> keys;
    for (const auto& [key, value] : map)
    {
        keys.emplace_back(key);
    }
    return keys;
}

class GameAnalyticsManagerTest : public Testing::GameTest
{
protected:
    void SetUp() override
    {
        StartGame();
        // The load watchdog's thread turns the start-up's stages into events on a tick of its own, which could land
        // among a test's. Its watch ends here, and what it has sent arrives before the recorder listens.
        Container::Get<OrvelEngine::Analytics::ILoadWatchdog>()->Abort();
        StepFrames();
        analytics = Container::Get<IGameAnalyticsManager>();
        analytics->Register(recorded);
    }

    Ref<IGameAnalyticsManager> analytics;
    std::shared_ptr<RecordingProvider> recorded = std::make_shared<RecordingProvider>();
};

TEST_F(GameAnalyticsManagerTest, EveryEventCarriesTheCommonFieldsFromAnyThread)
{
    // The join ends the worker before frames are stepped, so its event has been handed over when
    // the main thread takes its turn.
    std::thread([manager = analytics.Get()] { manager->SendTaskCompletedEvent("mg", "t1"); }).join();
    StepFrames();

    ASSERT_THAT(recorded->names, ElementsAre("task_completed"));
    const AnalyticsEvent& event = recorded->events[0];
    // ElementsAre checks order as well as names. The order is not alphabetical, as entity_source
    // stands before entity_id, so a change in the order of adding fields fails here too.
    EXPECT_THAT(KeysOf(event.Attributes()), ElementsAre("entity_source", "entity_id", "player_id", "resources_version",
                                                        "balance_name", "active_scene"));
    EXPECT_THAT(KeysOf(event.Metrics()),
                ElementsAre("sandbox", "balance_version", "session_no", "session_time", "active_level",
                            "diamonds_balance", "energy_balance", "gold_balance", "stars_balance"));
    EXPECT_EQ(*FindValue(event.Metrics(), "energy_balance"),
              Container::Get<IPlayerGame>()->GetCurrencyValue(CurrencyType::Energy));
}

TEST_F(GameAnalyticsManagerTest, CurrencyEventsCheckTheirArguments)
{
    Testing::ExpectError("Incorrect quantity \"0\"");
    Testing::ExpectError("CurrencyAddEvent. Argument \"source\" is null or empty");
    analytics->SpendEvent(CurrencyType::Gold, 0, "shop");
    analytics->CurrencyAddEvent(CurrencyType::EventEnergy, 5, "");

    // Each error line is also reported as "app_error", on the main thread's next turn.
    StepFrames();
    // The zero quantity leaves no spend event, just its error line, while the empty source still
    // lets currency_add through with "not_defined" in its place. currency_add comes first although
    // the spend error was logged before it, because both app_error events wait for the frame.
    ASSERT_THAT(recorded->names, ElementsAre("currency_add", "app_error", "app_error"));
    EXPECT_EQ(*FindValue(recorded->events[0].Attributes(), "currency_name"), "event_energy");
    EXPECT_EQ(*FindValue(recorded->events[0].Attributes(), "currency_source"), "not_defined");
    EXPECT_EQ(analytics->GetCurrencyName(CurrencyType::Unknown), "unknown");
}

TEST_F(GameAnalyticsManagerTest, RewardedVideosCountTowardsMilestones)
{
    SilentAds ads;
    RecordingProvider impressions;
    analytics->SubscribeToAdManagerEvents(ads, impressions);
    // Starting from 4, the first reward makes five and adds mst_ads5; the second reward passes
    // that mark and adds no milestone.
    Settings::SetInt("ad_rewarded_success_count", 4);

    const Ads::ImpressionData impression{"network", "unit", "instance", 0.25};
    ads.OnRewardedVideoReward.Invoke("energy", "default", &impression);
    ads.OnRewardedVideoReward.Invoke("energy", "default", nullptr);
    ads.OnRewardedVideoFailed.Invoke("energy", "no fill");

    EXPECT_THAT(recorded->names,
                ElementsAre("ad_rewarded_complete", "mst_ads5", "ad_rewarded_complete", "ad_rewarded_error"));
    // Three ad callbacks give two impression events: a reward without impression data still sends
    // one, with ad_platform as its sole attribute, and the failure sends none.
    ASSERT_EQ(impressions.events.size(), 2u);
    EXPECT_THAT(KeysOf(impressions.events[0].Metrics()), ElementsAre("value"));
    EXPECT_THAT(KeysOf(impressions.events[1].Attributes()), ElementsAre("ad_platform"));
}

TEST_F(GameAnalyticsManagerTest, TheRootReportsTheLifecycle)
{
    Lifecycle::SetPaused(true);
    Lifecycle::SetPaused(false);
    Application::StepFrame(20);
    Lifecycle::ReportLowMemory();
    QuitGame();

    // The fixture shares ownership of the recorder, so its names can still be read after the game
    // has quit. Other events may come between these, in any order.
    EXPECT_THAT(recorded->names,
                testing::IsSupersetOf({"app_focus_lost", "app_focus_gain", "memory_warning", "app_quit"}));
}
} // namespace
} // namespace Game::Analytics

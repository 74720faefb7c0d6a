/*
 * Runs the whole game on fake SDKs and checks what each analytics provider passes on: events and
 * user properties, attribution events and purchases, or milestones for the social network. The
 * fakes have to be in place before StartGame, since the providers make their first calls during
 * the start. The analytics and attribution fakes record those calls as text in order, so most
 * checks compare strings. Several tests clear the records after the start, to see only what they
 * caused themselves.
 */
#include "game/analytics/analytics_providers.h"

#include "engine/core/app_global.h"
#include "engine/core/container.h"
#include "engine/core/i_app_main.h"
#include "engine/core/player_id_holder.h"
#include "engine/core/time/orvel_time.h"
#include "engine/core/time/session_manager.h"
#include "engine/online/social/facebook.h"
#include "engine/persistence/data_access.h"
#include "engine/store/in_app_product.h"
#include "game/economy/constants.h"
#include "platform/objects/node.h"
#include "platform/os/settings.h"
#include "platform/time/clock.h"
#include "tests/support/fake_diagnostics_sdks.h"
#include "tests/support/fake_social_sdk.h"
#include "tests/support/game_test.h"
#include "tests/support/log_watch.h"

#include <gmock/gmock.h>

#include <limits>

namespace Game::Analytics
{
namespace
{
using testing::Contains;
using testing::ElementsAre;
using Testing::FakeAnalyticsSdk;
using Testing::FakeAttributionSdk;
using testing::IsSupersetOf;

// Its own price of 0.99 differs from the 1.99 and 2 that the purchase events carry, so revenue
// taken from the wrong place would show.
std::shared_ptr<OrvelEngine::PaymentSystem::IInAppProduct> Product()
{
    return std::make_shared<OrvelEngine::PaymentSystem::ConsumableProduct>(
        "gold_pack", "Gold", "", "$0.99", OrvelEngine::PaymentSystem::InAppProductType::Consumable, "USD", 0.99f);
}

/// The whole game, with the three SDKs replaced by fakes before it starts.
class AnalyticsProvidersTest : public Testing::GameTest
{
protected:
    // The game is not started here, so a test can still prepare the fakes, as the conversion test
    // does.
    void SetUp() override
    {
        Platform::SetSharedAnalyticsSdk(analyticsSdk);
        Platform::SetSharedAttributionSdk(attributionSdk);
    }
    // The game quits first, as its providers may use the SDKs until then; only afterwards are the
    // shared pointers cleared.
    void TearDown() override
    {
        QuitGame();
        Platform::SetSharedAnalyticsSdk(nullptr);
        Platform::SetSharedAttributionSdk(nullptr);
    }

    // A recorded event reads "event name key=value ...". The name must be followed by a space or
    // the end, so "level" does not match "level_complete".
    std::vector<std::string> EventsNamed(const std::string& name) const
    {
        std::vector<std::string> found;
        for (const std::string& call : analyticsSdk->calls)
        {
            if (call == "event " + name || call.starts_with("event " + name + " "))
            {
                found.push_back(call);
            }
        }
        return found;
    }

    // The same match without the "event " prefix, since this fake keeps its events apart from its
    // other calls.
    std::vector<std::string> AttributionEvents(const std::string& name) const
    {
        std::vector<std::string> found;
        for (const std::string& event : attributionSdk->events)
        {
            if (event.starts_with(name + " ") || event == name)
            {
                found.push_back(event);
            }
        }
        return found;
    }

    // The fixture holds references of its own, so the records stay readable through a soft restart
    // and after the game has quit.
    std::shared_ptr<FakeAnalyticsSdk> analyticsSdk = std::make_shared<FakeAnalyticsSdk>();
    std::shared_ptr<FakeAttributionSdk> attributionSdk = std::make_shared<FakeAttributionSdk>();
};

TEST_F(AnalyticsProvidersTest, TheAnalyticsSdkStartsInOrderAndGetsAttributesThenMetrics)
{
    StartGame();
    // An assertion, since the lines below reach into the list by index and would run past the end
    // of a shorter one.
    ASSERT_GE(analyticsSdk->calls.size(), 7U);
    EXPECT_THAT(std::vector(analyticsSdk->calls.begin(), analyticsSdk->calls.begin() + 4),
                ElementsAre("collect true", "property sign_up_method Google",
                            "user " + Container::Get<IPlayerIdHolder>()->Id(), "timeout 30"));
    // Only the beginning is compared, which leaves the number of sessions open.
    EXPECT_TRUE(analyticsSdk->calls[4].starts_with("property p_sessions "));
    EXPECT_EQ(analyticsSdk->calls[5], "property p_sandbox 0");
    // A new player's install time is stored after the SDK is ready, and counted from then on.
    EXPECT_THAT(analyticsSdk->calls, Contains("property p_day 0"));

    analyticsSdk->calls.clear();
    auto* provider = Container::Get<IFirebaseAnalyticsProvider>();
    // The metric is added between the two attributes but arrives after both: attributes go first,
    // in the order they were added, then metrics.
    provider->Send(AnalyticsEvent("level_complete").AddAttribute("a", "x").AddMetric("c", 2.5).AddAttribute("b", "y"));
    EXPECT_THAT(EventsNamed("level_complete"), ElementsAre("event level_complete a=x b=y c=2.5"));
}

TEST_F(AnalyticsProvidersTest, TheDayPropertyCountsWholeDaysAndRisesAtTheNextBoundary)
{
    StartGame();
    // Installed 3 days and 5 hours ago: "3" now, and "4" 19 hours later.
    DataAccess::Instance()->GlobalValueSet(Constants::AppInstallDateDbKeyName,
                                           Utils::UtcUnixTimeAsLong() - (3 * 86'400 + 5 * 3'600));
    // The provider from the start has already published its day, so a new one is made to read the
    // changed install time.
    auto provider = std::make_shared<FirebaseAnalyticsProvider>(*Container::Get<ISessionManager>(), analyticsSdk);
    ASSERT_TRUE(StepUntil([&] { return provider->Initialized(); }));
    EXPECT_EQ(analyticsSdk->properties["p_day"], "3");
    // 3 days 5 hours plus 18.9 hours is 3 days 23.9 hours, still 3 whole days. The 0.2 hours added
    // below make it 4 days and 0.1 hours. Each side keeps 6 minutes of room for the time the test
    // itself takes, and the stepped frames let the provider notice the change.
    Clock::SkipWallTime(TimeSpan::FromHours(18.9));
    StepFrames(2);
    EXPECT_EQ(analyticsSdk->properties["p_day"], "3");
    Clock::SkipWallTime(TimeSpan::FromHours(0.2));
    StepFrames(2);
    EXPECT_EQ(analyticsSdk->properties["p_day"], "4");
}

TEST_F(AnalyticsProvidersTest, AnInstallTimeOutOfRangeCountsNoDays)
{
    StartGame();
    // Subtracting the smallest value from the present would overflow, -1 is the first value below
    // zero, and the largest lies far in the future.
    for (const std::int64_t stored :
         {std::numeric_limits<std::int64_t>::min(), std::int64_t{-1}, std::numeric_limits<std::int64_t>::max()})
    {
        SCOPED_TRACE(stored);
        // The start has published a day already, and without erasing it the check for its absence
        // would fail.
        analyticsSdk->properties.erase("p_day");
        DataAccess::Instance()->GlobalValueSet(Constants::AppInstallDateDbKeyName, stored);
        Testing::ExpectError("The stored install time " + std::to_string(stored) + " is out of range");
        auto provider = std::make_shared<FirebaseAnalyticsProvider>(*Container::Get<ISessionManager>(), analyticsSdk);
        // A bad install time costs only the day property; the provider still becomes ready.
        ASSERT_TRUE(StepUntil([&] { return provider->Initialized(); }));
        EXPECT_FALSE(analyticsSdk->properties.contains("p_day"));
    }
}

TEST_F(AnalyticsProvidersTest, RewardedVideosAddUpToTheAdProperties)
{
    StartGame();
    auto* provider = dynamic_cast<FirebaseAnalyticsProvider*>(Container::Get<IFirebaseAnalyticsProvider>());
    // The migration at start has published the empty totals without counting.
    EXPECT_EQ(analyticsSdk->properties["p_ads"], "0");
    // Each call adds one video and its revenue. The last property is the revenue per thousand
    // videos: 0.02 / 1 * 1000 gives 20.00.
    provider->SetAdsProperties(0.02);
    EXPECT_EQ(analyticsSdk->properties["p_ad_ltv"], "0.02");
    EXPECT_EQ(analyticsSdk->properties["p_ads"], "1");
    EXPECT_EQ(analyticsSdk->properties["p_ecpm"], "20.00");
    // A video without revenue still counts, so the average halves: 0.02 / 2 * 1000 gives 10.00.
    provider->SetAdsProperties(0);
    EXPECT_EQ(analyticsSdk->properties["p_ads"], "2");
    EXPECT_EQ(analyticsSdk->properties["p_ecpm"], "10.00");
    EXPECT_EQ(Settings::GetInt(FirebaseAnalyticsProvider::MigrationDoneKey), 1);
}

TEST_F(AnalyticsProvidersTest, TheAttributionSdkGetsMetricsWithAPointThenAttributes)
{
    StartGame();
    EXPECT_THAT(attributionSdk->calls, ElementsAre("init", "start"));
    auto* provider = Container::Get<IAppsFlyerAnalytics>();
    attributionSdk->events.clear();
    // The attribute is added first but comes last: metrics go before attributes here. Numbers have
    // six significant digits and no needless zeros, so 1.234567 becomes 1.23457 and 3 stays 3.
    provider->Send(AnalyticsEvent("level_up")
                       .AddAttribute("name", "garden")
                       .AddMetric("half", 2.5)
                       .AddMetric("whole", 3)
                       .AddMetric("small", 1.234567));
    EXPECT_THAT(AttributionEvents("level_up"), ElementsAre("level_up half=2.5 whole=3 small=1.23457 name=garden"));

    // Attributes and metrics share one set of keys, so a name used for both is refused and neither
    // value replaces the other.
    EXPECT_THROW(provider->Send(AnalyticsEvent("twice").AddAttribute("k", "x").AddMetric("k", 1)),
                 std::invalid_argument);
}

TEST_F(AnalyticsProvidersTest, PurchasesBecomeTheRevenueEventOutsideSandboxOnly)
{
    StartGame();
    auto* provider = Container::Get<IAppsFlyerAnalytics>();
    attributionSdk->events.clear();
    const auto product = Product();
    // The first event below lacks a price, which then counts as 0 and is not taken from the
    // product. The second lacks the currency. Both are logged as errors and not sent, so only the
    // third becomes revenue.
    Testing::ExpectError("SendPurchaseEvent: Incorrect cost value 0");
    Testing::ExpectError("SendPurchaseEvent: Currency value is null or empty");
    provider->Send(PurchaseAnalyticsEvent(product).AddAttribute("Currency", "USD"));
    provider->Send(PurchaseAnalyticsEvent(product).AddMetric("Price", 1.99));
    provider->Send(PurchaseAnalyticsEvent(product)
                       .AddMetric("Price", 1.99)
                       .AddAttribute("Currency", "USD")
                       .AddAttribute("PaymentId", "p1"));
    EXPECT_THAT(AttributionEvents("af_purchase"),
                ElementsAre("af_purchase af_currency=USD af_revenue=1.99 af_quantity=1 af_content_id=gold_pack"));
    // The payment's identifier appears in the log line but not in the event.
    EXPECT_EQ(Testing::LogCount("Purchase gold_pack USD 1.99, transaction: p1"), 1);

    // In the sandbox the purchase is still logged, with the price written as 2.00 and no
    // transaction, but the count of revenue events stays at one.
    AppGlobal::SetIsSandbox(true);
    provider->Send(PurchaseAnalyticsEvent(product).AddMetric("Price", 2).AddAttribute("Currency", "USD"));
    // The flag is global and not part of the fixture, so the test sets it back itself.
    AppGlobal::SetIsSandbox(false);
    EXPECT_EQ(AttributionEvents("af_purchase").size(), 1U);
    EXPECT_EQ(Testing::LogCount("Purchase gold_pack USD 2.00, transaction: "), 1);
}

TEST_F(AnalyticsProvidersTest, AConversionIsSentOncePerInstallAndAgainWhenItChanges)
{
    // Must be set before the start, during which the fake delivers it and the first event is sent.
    attributionSdk->conversion = R"({"af_status":"Organic"})";
    StartGame();
    EXPECT_THAT(EventsNamed("attr_conversion"), ElementsAre(testing::HasSubstr("mg_media_source=organic")));
    // The handler is a component on the node of the main application object. Calling it directly
    // stands for further reports from the SDK.
    auto* handler =
        dynamic_cast<Component*>(Container::Get<IAppMain>())->GetNode().GetComponent<AppsFlyerCallbackHandler>();
    ASSERT_NE(handler, nullptr);
    // For an organic install the media source is ignored, so this report equals the stored one and
    // is skipped.
    handler->OnConversionDataSuccess(R"({"af_status":"Organic","media_source":"ignored"})");
    EXPECT_EQ(EventsNamed("attr_conversion").size(), 1U);
    EXPECT_EQ(Testing::LogCount("Skip \"attr_conversion\" event."), 1);

    // The changed conversion is sent again, with its values in lower case: "Ads_Net" becomes
    // "ads_net".
    handler->OnConversionDataSuccess(R"({"af_status":"Non-organic","media_source":"Ads_Net","campaign":"Spring"})");
    EXPECT_THAT(EventsNamed("attr_conversion").back(),
                testing::HasSubstr("mg_media_source=ads_net mg_campaign=spring"));
    EXPECT_EQ(analyticsSdk->properties["p_mediasource"], "ads_net");

    // Without a status there is no hash: every report is sent, without attributes.
    const std::size_t before = EventsNamed("attr_conversion").size();
    handler->OnConversionDataSuccess(R"({"campaign":"x"})");
    handler->OnConversionDataSuccess(R"({"campaign":"x"})");
    ASSERT_EQ(EventsNamed("attr_conversion").size(), before + 2);
    EXPECT_EQ(EventsNamed("attr_conversion").back().find("mg_"), std::string::npos);

    Testing::ExpectError("onConversionDataSuccess. conversionData is null or empty");
    Testing::ExpectError("AppsFlyerCallbackHandler:");
    // Empty input and broken JSON are each logged as an error and send no event, so the count
    // stays the same.
    handler->OnConversionDataSuccess("");
    handler->OnConversionDataSuccess("{broken");
    EXPECT_EQ(EventsNamed("attr_conversion").size(), before + 2);
}

TEST_F(AnalyticsProvidersTest, OnlyMilestonesReachTheSocialNetworkOnceItIsReady)
{
    StartGame();
    const auto socialSdk = std::make_shared<Testing::FakeSocialSdk>();
    // Holds back the end of the initialization, so that the provider can be used before the
    // network is ready.
    socialSdk->initializeAtOnce = false;
    Social::Facebook facebook(socialSdk, false);
    FacebookAnalytics provider(facebook);
    // A milestone sent too early is dropped and not kept for later: it is missing from the events
    // at the end.
    provider.Send(AnalyticsEvent("mst_level4"));
    socialSdk->CompleteInit();
    StepFrames();
    // Neither this event nor the next passes: the first lacks the prefix "mst_", and "Mst_odd"
    // shows that its case matters.
    provider.Send(AnalyticsEvent("level_complete").AddMetric("level", 4));
    provider.Send(AnalyticsEvent("Mst_odd"));
    provider.Send(AnalyticsEvent("mst_ads5").AddAttribute("entity_source", "shop").AddMetric("count", 5));
    ASSERT_EQ(socialSdk->events.size(), 1U);
    EXPECT_EQ(socialSdk->events[0].first, "mst_ads5");
    EXPECT_EQ(socialSdk->events[0].second.at("entity_source"), "shop");
    // The metric arrives as a number, not as text like the attribute.
    EXPECT_EQ(socialSdk->events[0].second.at("count"), 5.0);
}

TEST_F(AnalyticsProvidersTest, TheSoftRestartStopsTheAttributionSdk)
{
    StartGame();
    SoftRestart();
    // The second "init" and "start" belong to the restarted game, so the calls can be compared
    // only once it is up again. Both runs write to the same fake, which puts "stop false" between
    // them.
    WaitForGame();
    EXPECT_THAT(attributionSdk->calls, ElementsAre("init", "start", "stop false", "init", "start"));
}

} // namespace
} // namespace Game::Analytics

/*
 * Tests AdManager against a fake ad network. A test calls the manager, which calls FakeWrapper
 * through its interface; the test then raises the wrapper's events by hand to play the network's
 * replies. Calls are counted or listed in the wrapper, and the callbacks given to the manager
 * write their names into heard. Wait moves past retry delays and the hang limit, so the order of
 * waits and events decides what each test proves.
 */
#include "engine/store/ads/ad_manager.h"
#include "platform/graphics/screen.h"
#include "tests/support/log_watch.h"
#include "tests/support/platform_test.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace OrvelEngine::Ads
{
namespace
{

/// A network that counts what it is asked and raises what the test says.
class FakeWrapper final : public IAdNetworkWrapper
{
public:
    bool Initialize(const std::string& key, bool, bool, bool) override
    {
        // Keeps the key the manager passes, so that a test can tell which one was used.
        appKey = key;
        return starts;
    }
    // Seconds an ad may take to open before the manager reports it; the hang test waits on either
    // side of this value.
    int AdHangDetectTimeout() const override { return 10; }
    bool IsInterstitialReady() override { return interstitialReady; }
    bool IsInterstitialPlacementCapped(const std::string&) override { return false; }
    void LoadInterstitial() override { ++interstitialLoads; }
    // Interstitials and videos share one list, so an empty list means that no ad of either kind
    // was requested.
    void ShowInterstitial(const std::string& placement) override { shown.push_back(placement); }
    bool IsRewardedVideoAvailable() override { return videoAvailable; }
    bool IsRewardedVideoPlacementCapped(const std::string&) override { return false; }
    void ShowRewardedVideo(const std::string& placement) override { shown.push_back(placement); }
    bool IsBannerPlacementCapped(const std::string&) override { return false; }
    void LoadBanner(const std::string&, bool) override { ++bannerLoads; }
    void DisplayBanner() override {}
    void HideBanner() override {}
    void DestroyBanner() override {}
    std::optional<AdPlacementInfo> GetPlacementInfo(const std::string& placement) override
    {
        return AdPlacementInfo(placement, "coins", 5);
    }
    void OnApplicationPause(bool) override {}

    // False makes Initialize fail, as a network that can't start.
    bool starts = true;
    bool interstitialReady = true;
    bool videoAvailable = true;
    int interstitialLoads = 0;
    int bannerLoads = 0;
    std::string appKey;
    std::vector<std::string> shown;
};

// Turns on all three ad formats and ignores attempts to change them, so refusals in these tests
// come from the manager or the network. The wrapper is borrowed, not owned.
class FakeSettings final : public IAdsSettings
{
public:
    explicit FakeSettings(IAdNetworkWrapper* wrapper) : wrapper(wrapper) {}
    std::string AppKey() const override { return "0a1b2c3d"; }
    IAdNetworkWrapper* Wrapper() const override { return wrapper; }
    bool UseRewardedVideo() const override { return true; }
    void SetUseRewardedVideo(bool) override {}
    bool UseInterstitial() const override { return true; }
    void SetUseInterstitial(bool) override {}
    bool UseBanner() const override { return true; }
    void SetUseBanner(bool) override {}

    IAdNetworkWrapper* wrapper;
};

class AdManagerTest : public Testing::PlatformTest
{
protected:
    // The text is captured by value because the callback runs after this function has returned.
    Callback<void()> Note(std::string what)
    {
        return Callback<void()>(&wrapper, [this, what] { heard.push_back(what); });
    }

    // Declared before settings, which takes its address. A manager created inside a test body is
    // gone before these members are destroyed.
    FakeWrapper wrapper;
    FakeSettings settings{&wrapper};
    std::vector<std::string> heard;
};

TEST_F(AdManagerTest, WithoutAWorkingNetworkEverythingRefuses)
{
    wrapper.starts = false;
    // The first manager has no settings, the second has a network that refuses to start. The
    // unique_ptr in the loop takes over each raw pointer.
    for (AdManager* manager : {new AdManager(nullptr), new AdManager(&settings)})
    {
        const std::unique_ptr<AdManager> owned(manager);
        EXPECT_FALSE(manager->Initialized());
        EXPECT_FALSE(manager->IsRewardedVideoAvailable());
        EXPECT_FALSE(manager->LoadInterstitial());
        EXPECT_FALSE(manager->GetRewardedVideoRewardInfo("main").has_value());
        manager->ShowInterstitial("main", Note("opened"), Note("closed"), {}, Note("failed"));
        manager->ShowRewardedVideo("main", Note("opened"), Note("closed"), {}, {}, {}, Note("failed"));
    }
    // Each manager reports one failed interstitial and one failed video, which makes four. Neither
    // opened nor closed may be heard.
    EXPECT_EQ(heard, (std::vector<std::string>{"failed", "failed", "failed", "failed"}));
    EXPECT_TRUE(wrapper.shown.empty());
}

TEST_F(AdManagerTest, OnePlacementShowsOneVideoAtATimeAndTheGameIsPausedUntilItCloses)
{
    // The key given here wins over the one from the settings.
    AdManager manager(&settings, "forced00");
    ASSERT_TRUE(manager.Initialized());
    EXPECT_EQ(wrapper.appKey, "forced00");
    std::vector<std::string> rewards;
    const Callback<void(const std::string&, int)> onRewarded(&wrapper, [&rewards](const std::string& name, int amount) {
        rewards.push_back(name + std::to_string(amount));
    });

    manager.ShowRewardedVideo("main", Note("opened"), Note("closed"), {}, onRewarded, {}, Note("failed"));
    // The screen is kept awake from the request on, before the network reports that the video has
    // opened.
    EXPECT_EQ(Screen::SleepTimeout(), Screen::NeverSleep);
    // Placements compare without regard to case, so MAIN is the video already pending. It is
    // refused through its callback and never reaches the network.
    manager.ShowRewardedVideo("MAIN", {}, {}, {}, {}, {}, Note("refused"));
    Testing::ExpectError("Can't show rewarded video while another rewarded video is displayed!");
    // Another placement logs an error but is still passed on, so shown holds both main and bonus.
    manager.ShowRewardedVideo("bonus", {}, Note("bonus closed"), {}, {}, {}, {});
    EXPECT_EQ(wrapper.shown, (std::vector<std::string>{"main", "bonus"}));

    wrapper.RewardedVideoAdOpenedEvent.Invoke();
    wrapper.RewardedVideoAdRewardedEvent.Invoke(AdPlacementInfo("main", "coins", 5));
    // One closed event ends both pending videos, so both closing callbacks are heard, and the
    // screen goes back to the system's own timeout.
    wrapper.RewardedVideoAdClosedEvent.Invoke();
    EXPECT_THAT(heard, testing::IsSupersetOf({"refused", "opened", "closed", "bonus closed"}));
    // Only main asked for a reward callback; it gets the reward's name and amount, joined here as
    // coins5.
    EXPECT_THAT(rewards, testing::ElementsAre("coins5"));
    EXPECT_EQ(Screen::SleepTimeout(), Screen::SystemSetting);

    heard.clear();
    wrapper.interstitialReady = false;
    // An interstitial that isn't ready ends in the failure callback. The list was cleared first so
    // that earlier entries don't blur the check.
    manager.ShowInterstitial("main", {}, {}, {}, Note("not ready"));
    Testing::ExpectError("Interstitial is not ready!");
    EXPECT_EQ(heard, std::vector<std::string>{"not ready"});
}

TEST_F(AdManagerTest, AVideosRewardPaysOnlyItsOwnPlacementAndOnlyOnce)
{
    AdManager manager(&settings);
    std::vector<std::string> rewards;
    // The placement is captured by value, so the entry names the video the callback was made for,
    // not the one in the event.
    const auto note = [&](std::string placement) {
        return Callback<void(const std::string&, int)>(
            &wrapper, [&rewards, placement](const std::string&, int) { rewards.push_back(placement); });
    };
    manager.ShowRewardedVideo("main", {}, {}, {}, note("main"), {}, {});
    manager.ShowRewardedVideo("bonus", {}, {}, {}, note("bonus"), {}, {});

    // "Main" pays main, as case doesn't matter. The second event for the same placement finds its
    // reward already paid and must not fall through to bonus.
    wrapper.RewardedVideoAdRewardedEvent.Invoke(AdPlacementInfo("Main", "coins", 5));
    wrapper.RewardedVideoAdRewardedEvent.Invoke(AdPlacementInfo("main", "coins", 5));
    EXPECT_EQ(rewards, std::vector<std::string>{"main"}) << "one reward, to the placement it names, once";
    wrapper.RewardedVideoAdRewardedEvent.Invoke(AdPlacementInfo("bonus", "coins", 5));
    EXPECT_EQ(rewards, (std::vector<std::string>{"main", "bonus"}));
    // Closes the videos so that main can be shown again in the loop below.
    wrapper.RewardedVideoAdClosedEvent.Invoke();

    // The network may name its default placement, or none, for the video shown.
    for (const char* named : {"DefaultRewardedVideo", ""})
    {
        rewards.clear();
        manager.ShowRewardedVideo("main", {}, {}, {}, note("main"), {}, {});
        wrapper.RewardedVideoAdRewardedEvent.Invoke(AdPlacementInfo(named, "coins", 5));
        EXPECT_EQ(rewards, std::vector<std::string>{"main"}) << named;
        wrapper.RewardedVideoAdClosedEvent.Invoke();
    }
}

TEST_F(AdManagerTest, AFailedInterstitialLoadIsRetriedOnItsDelayUpToItsCount)
{
    AdManager manager(&settings);
    wrapper.interstitialReady = false;
    // Three loads at most, 5 seconds apart. The first one starts at once, so the counter is
    // already 1 when the loop begins.
    ASSERT_TRUE(manager.TryToLoadInterstitial(3, 5));
    for (int load = 1; load <= 3; ++load)
    {
        EXPECT_EQ(wrapper.interstitialLoads, load);
        wrapper.InterstitialAdLoadFailedEvent.Invoke("no fill");
        // After a failure, 4.9 seconds must bring no new load, and 0.2 more pass the 5-second
        // mark. The third failure has no retry left, so the counter stays at 3.
        Wait(4.9);
        EXPECT_EQ(wrapper.interstitialLoads, load) << "not before the delay";
        Wait(0.2);
    }
    EXPECT_EQ(wrapper.interstitialLoads, 3);
    // Three failures give two retry messages and one final message.
    EXPECT_EQ(Testing::LogCount("Can't load interstitial ad: no fill. Retrying in 5 sec."), 2);
    EXPECT_EQ(Testing::LogCount("Can't load interstitial ad after 3 attempts: no fill"), 1);
}

TEST_F(AdManagerTest, ABannerLoadsAtMostItsCountAndAPlainLoadFailsQuietly)
{
    AdManager manager(&settings);
    std::vector<std::string> ends;
    // The callback gets a null pointer when the load succeeds and the error text when it fails.
    const Callback<void(const std::string*)> onLoadEnd(
        &wrapper, [&ends](const std::string* error) { ends.push_back(error ? *error : "loaded"); });
    ASSERT_TRUE(manager.TryToLoadBanner("top", true, onLoadEnd, {}, {}, {}, 2, 5));
    // A second banner is refused while the first one is still loading.
    EXPECT_FALSE(manager.LoadBanner("other", false, {}, {}, {}, {}));
    // An empty error text reaches the callback as "Unknown error!".
    wrapper.BannerAdLoadFailedEvent.Invoke("");
    Wait(5.1);
    wrapper.BannerAdLoadFailedEvent.Invoke("timeout");
    // Twice the delay, to show that no third load follows the two allowed.
    Wait(10);
    EXPECT_EQ(wrapper.bannerLoads, 2);
    EXPECT_THAT(ends, testing::ElementsAre("Unknown error!", "timeout"));
    EXPECT_EQ(Testing::LogCount("Can't load banner ad after 2 attempts: timeout"), 1);

    // The old banner is dropped before a new load is asked for.
    manager.DestroyBanner();
    // The log keeps the earlier messages, so the plain load is judged by whether this count grows.
    const int warnings = Testing::LogCount("Can't load banner ad");
    ASSERT_TRUE(manager.LoadBanner("top", true, {}, {}, {}, {}));
    wrapper.BannerAdLoadFailedEvent.Invoke("timeout");
    Wait(10);
    // One more load and no retry: LoadBanner tries once and logs no warning of its own.
    EXPECT_EQ(wrapper.bannerLoads, 3);
    EXPECT_EQ(Testing::LogCount("Can't load banner ad"), warnings);
    manager.ShowBanner();
    EXPECT_EQ(Testing::LogCount("There is no loaded banner to show!"), 1);
}

TEST_F(AdManagerTest, AnAdThatAppearsAfterTheHangTimeOutIsLoggedOnce)
{
    AdManager manager(&settings);
    Testing::ExpectError("Ad is not showed in 10 sec. for placement 'main'[RewardedVideo]!");
    manager.ShowRewardedVideo("main", {}, {}, {}, {}, {}, {});
    // Just short of the 10-second limit nothing may be logged; the next wait passes it.
    Wait(9.9);
    EXPECT_EQ(Testing::LogCount("Ad is not showed"), 0);
    Wait(0.2);
    wrapper.RewardedVideoAdOpenedEvent.Invoke();
    // Neither the late opening nor a further 20 seconds may repeat the message.
    Wait(20);
    EXPECT_EQ(Testing::LogCount("Ad is not showed"), 1);
    wrapper.RewardedVideoAdClosedEvent.Invoke();
}

} // namespace
} // namespace OrvelEngine::Ads

/*
 * Takes the desktop ad network from initialisation to the close of a video and checks which events
 * it raises and in what order. The fixture stands in for the card on the screen: it keeps the
 * countdown and the closing callback, and a test calls that callback when the player would. The
 * events go into one list, so their order can be compared across kinds.
 */
#include "platform/os/settings.h"
#include "platform/services/ad_sdk.h"
#include "tests/support/platform_test.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace Platform
{
namespace
{

/// The desktop network with a card that the test closes by hand.
class DesktopAdSdkTest : public Testing::PlatformTest
{
protected:
    DesktopAdSdkTest()
    {
        DesktopAdSdk::SetPresenter([this](double seconds, Callback<void()> onClosed) {
            countdown = seconds;
            closeCard = std::move(onClosed);
        });
        sdk.OnRewardedVideoAvailable.AddListener(&sdk, [this] { heard.push_back("available"); });
        sdk.OnRewardedVideoOpened.AddListener(&sdk, [this] { heard.push_back("opened"); });
        sdk.OnRewardedVideoRewarded.AddListener(&sdk, [this](const AdPlacement&) { heard.push_back("reward"); });
        sdk.OnRewardedVideoClosed.AddListener(&sdk, [this] { heard.push_back("closed"); });
        sdk.OnRewardedVideoShowFailed.AddListener(&sdk, [this](const AdError&) { heard.push_back("failed"); });
        sdk.OnImpressionDataReady.AddListener(
            &sdk, [this](const AdImpression& impression) { heard.push_back("impression " + impression.adNetwork); });
    }
    // The presenter is shared by the whole class and captures this fixture, so it is taken away
    // before the fixture dies.
    ~DesktopAdSdkTest() override { DesktopAdSdk::SetPresenter({}); }

    DesktopAdSdk sdk;
    std::vector<std::string> heard;
    double countdown = 0;
    Callback<void()> closeCard;
};

TEST_F(DesktopAdSdkTest, AVideoIsReadyAfterTheDelayAndPaysOnlyWhenWatchedToTheEnd)
{
    // With a delay of 3 seconds, the checks at 2.9 and 3.1 seconds close in on it from both sides.
    Settings::SetFloat(DesktopAdSdk::ReadyDelayKey, 3);
    sdk.Init("0a1b2c3d", {AdUnitKind::RewardedVideo});
    Wait(2.9);
    EXPECT_FALSE(sdk.IsRewardedVideoAvailable());
    Wait(0.2);
    ASSERT_TRUE(sdk.IsRewardedVideoAvailable());

    sdk.ShowRewardedVideo("DefaultRewardedVideo");
    EXPECT_EQ(countdown, DesktopAdSdk::CountdownSeconds);
    EXPECT_FALSE(sdk.IsRewardedVideoAvailable()) << "a shown video is used up";
    Wait(5);
    // Five seconds of watching earn the reward here and 4.8 below do not, so it hangs on the time
    // watched and not on the close.
    closeCard();
    EXPECT_THAT(heard, testing::ElementsAre("available", "opened", "impression local test", "reward", "closed"));

    heard.clear();
    // The delay for the next video counts from the close: five seconds passed while the first was
    // open, and no second "available" was heard.
    Wait(3.1);
    sdk.ShowRewardedVideo("DefaultRewardedVideo");
    Wait(4.8);
    closeCard();
    EXPECT_THAT(heard, testing::ElementsAre("available", "opened", "impression local test", "closed"))
        << "closed early, no reward";
}

TEST_F(DesktopAdSdkTest, TheSettingForNoVideoKeepsEveryVideoAwayAndAShowFails)
{
    Settings::SetInt(DesktopAdSdk::NoVideoKey, 1);
    sdk.Init("0a1b2c3d", {AdUnitKind::RewardedVideo});
    Wait(30);
    EXPECT_FALSE(sdk.IsRewardedVideoAvailable());
    sdk.ShowRewardedVideo("DefaultRewardedVideo");
    EXPECT_THAT(heard, testing::IsEmpty()) << "the answer comes on a later frame";
    // The failure is told from a later frame, so the caller is not called back from inside its own
    // request.
    StepFrames(2);
    EXPECT_THAT(heard, testing::ElementsAre("failed"));
}

} // namespace
} // namespace Platform

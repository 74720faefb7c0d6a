/*
 * Checks when the player may be asked for a rating, what the caller is told and how many diamonds
 * are promised. Most tests start a game and use the controller from Container; one builds a
 * controller over a client that fails. Outcomes are gathered in results, and Relaunch shows which
 * of them are remembered. The last test feeds the controller through a local HTTP server, from the
 * fetched configuration to the text of the rating window.
 */
#include "game/screens/rate_us_controller.h"

#include "engine/core/container.h"
#include "engine/ui/windows/i_windows_manager.h"
#include "game/data/game_remote_config.h"
#include "game/economy/player_game.h"
#include "game/screens/options/win_rate_us.h"
#include "platform/json/json_mapper.h"
#include "platform/os/device.h"
#include "platform/os/settings.h"
#include "platform/services/in_app_review.h"
#include "platform/services/remote_config_source.h"
#include "platform/ui/text/text.h"
#include "tests/support/game_test.h"
#include "tests/support/log_watch.h"
#include "tests/support/loopback_server.h"

#include <gmock/gmock.h>

namespace Game::Helpers
{
namespace
{
using testing::ElementsAre;
using testing::HasSubstr;

// Reports a store, so the flow is attempted. By default it fails at the request; with requestError
// set to NoError it gets as far as the launch and fails there.
class FailingReviewClient final : public IReviewClient
{
public:
    bool HasStore() const override { return true; }
    Routine<ReviewRequest> RequestReviewFlow() override { co_return ReviewRequest{requestError, {}}; }
    Routine<ReviewErrorCode> LaunchReviewFlow(std::string) override { co_return ReviewErrorCode::ErrorLaunchingFlow; }

    ReviewErrorCode requestError = ReviewErrorCode::ErrorRequestingFlow;
};

class RateUsControllerTest : public Testing::GameTest
{
protected:
    // The override is static and would outlive the test. TearDown also runs after a failed ASSERT
    // has left the test body early.
    void TearDown() override { Device::OverrideReachability(std::nullopt); }

    // Looked up at each call, so no reference is held across Relaunch.
    static IRateUsController& RateUs() { return *Container::Get<IRateUsController>(); }

    std::vector<bool> results;
    const Callback<void(bool)> record = [this](bool result) { results.push_back(result); };
};

TEST_F(RateUsControllerTest, AsksFromLevelSevenAndOnlyOnce)
{
    StartGame();
    Container::Get<IPlayerGame>()->SetLevel(6);
    EXPECT_FALSE(RateUs().CanShowRateUs());
    Container::Get<IPlayerGame>()->SetLevel(7);

    RateUs().Show(record);
    // Comes while the first flow is still running and is refused at once, which is why false lands
    // in results ahead of the first call's true.
    RateUs().Show(record);
    Wait(1);
    EXPECT_THAT(results, ElementsAre(false, true));
    EXPECT_EQ(RateUs().RewardDiamondsCount(), 20);

    // A finished flow is stored: the player stays unasked after a new start, though the level is
    // still high enough.
    Relaunch();
    EXPECT_FALSE(RateUs().CanShowRateUs());
}

TEST_F(RateUsControllerTest, AFlowWhoseCallerIsGoneIsNotRememberedUnthanked)
{
    StartGame();
    Container::Get<IPlayerGame>()->SetLevel(7);
    // The caller pays the thanks; here it goes, as a screen torn down by a restart does, while the store's flow runs.
    auto screen = std::make_shared<Object>();
    // The first part of the callback names its owner by raw pointer and does not keep it alive.
    // screen is the only owner, so the reset below destroys the object and the lambda must then
    // not be called.
    RateUs().Show({screen.get(), [this](bool rated) { results.push_back(rated); }});
    screen.reset();
    Wait(1);
    EXPECT_TRUE(results.empty());
    EXPECT_TRUE(RateUs().CanShowRateUs()) << "the player is asked again, and thanked then";

    RateUs().Show(record);
    Wait(1);
    EXPECT_THAT(results, ElementsAre(true));
    Relaunch();
    EXPECT_FALSE(RateUs().CanShowRateUs());
}

TEST_F(RateUsControllerTest, AFailedFlowCanBeTriedAgain)
{
    StartGame();
    Container::Get<IPlayerGame>()->SetLevel(7);
    Testing::ExpectError("RequestReviewFlow error: ErrorRequestingFlow");
    Testing::ExpectError("LaunchReviewFlow error: ErrorLaunchingFlow");
    const auto client = std::make_shared<FailingReviewClient>();
    // Made directly over the failing client instead of taken from Container. Neither coroutine of
    // that client awaits anything, so both results are there without a Wait.
    RateUsController rateUs(client);

    rateUs.Show(record);
    // The second attempt now passes the request and fails at the launch, which accounts for the
    // second expected error.
    client->requestError = ReviewErrorCode::NoError;
    rateUs.Show(record);

    EXPECT_THAT(results, ElementsAre(false, false));
    EXPECT_TRUE(rateUs.CanShowRateUs());
}

TEST_F(RateUsControllerTest, FollowsTheRemoteConfiguration)
{
    // Requests end in real time, while these seconds are stepped.
    constexpr double Patience = 600;
    std::string answer = "{}";
    Testing::LoopbackServer server;
    // The handler reads answer by reference at each request. The string is therefore changed only
    // between fetches, when no request is under way.
    server->Get("/config", [&](const httplib::Request&, httplib::Response& response) {
        response.set_content(answer, "application/json");
    });
    server.Start();
    // Address and reachability are set before StartGame, so they are in place for whatever the
    // game fetches as it starts.
    Settings::SetString(HttpRemoteConfigSource::AddressKey, server.Url("/config"));
    Device::OverrideReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
    StartGame();
    // Waited for before the cases begin, so that a late reply to an earlier fetch can't be
    // mistaken for the first case's answer.
    const Routine<> earlierFetches = Container::Get<IGameRemoteConfig>()->FetchDataAsync();
    ASSERT_TRUE(StepUntil([&] { return earlierFetches.IsDone(); }, Patience));

    // The three errors belong to the cases "null", "show":true and "diamonds":-50.
    Testing::ExpectError("RateUsController: _model is null after deserialize! JSON: 'null'");
    Testing::ExpectError("RateUsController: ");
    Testing::ExpectError("RateUsController: A reward of -50 diamonds can't be given, the default one stands");
    // A missing reward reads as 0, but a text that can't be used falls back to 20. The third case
    // follows one with 5 diamonds and still expects 20, so a broken configuration does not keep
    // the last reward. With -50 only the reward is replaced, while show stays in force.
    const struct
    {
        std::string json;
        bool canShow;
        int diamonds;
    } cases[] = {
        {R"({"show":1})", true, 0},
        {R"({"show":2,"diamonds":5})", false, 5},
        {R"({"show":true,"diamonds":5})", false, 20},
        {R"({"show":1,"diamonds":-50})", true, 20},
        {"null", false, 20},
    };
    for (const auto& [json, canShow, diamonds] : cases)
    {
        SCOPED_TRACE(json);
        // The configuration is a JSON text inside a JSON string, so it is encoded twice:
        // {"show":1} travels as the escaped value of "rate_us_config".
        answer = ToJsonText(std::map<std::string, std::string>{{"rate_us_config", json}});
        const Routine<> fetch = Container::Get<IGameRemoteConfig>()->FetchDataAsync();
        // Stops the test if the fetch never ends, since the checks below would otherwise judge the
        // previous case's values.
        ASSERT_TRUE(StepUntil([&] { return fetch.IsDone(); }, Patience));
        EXPECT_EQ(RateUs().CanShowRateUs(), canShow);
        EXPECT_EQ(RateUs().RewardDiamondsCount(), diamonds);
    }

    // The window names the reward as the main screen's button does, with its digits grouped.
    answer = ToJsonText(std::map<std::string, std::string>{{"rate_us_config", R"({"show":1,"diamonds":1500})"}});
    const Routine<> fetch = Container::Get<IGameRemoteConfig>()->FetchDataAsync();
    ASSERT_TRUE(StepUntil([&] { return fetch.IsDone(); }, Patience));
    const Ref window = Container::Get<IWindowsManager>()->OpenWindow<Windows::WinRateUs>();
    ASSERT_TRUE(window);
    // The spaces on both sides make the number stand alone, so "11,500" would not pass for 1,500.
    EXPECT_THAT(window->GetNode().FindDescendant("Reward")->GetComponent<Text>()->GetText(), HasSubstr(" 1,500 "));
}
} // namespace
} // namespace Game::Helpers

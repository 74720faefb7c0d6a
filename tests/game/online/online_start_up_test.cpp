/*
 * Starts the whole game with and without an online endpoint and checks what the container then
 * offers and what reaches the services. A test that goes online first starts a LocalServices on a
 * temporary folder, parses its client values into the current ServicesEndpoint and only then
 * starts the game, because the endpoint has to be in place when the services are registered. The
 * current endpoint is shared beyond the single test, so those tests quit the game and then reset
 * it to nullopt as their last steps.
 */
#include "engine/core/app_global.h"
#include "engine/core/app_info.h"
#include "engine/core/container.h"
#include "engine/core/player_id_holder.h"
#include "engine/diagnostics/logs/logs_sender.h"
#include "engine/online/auth_service.h"
#include "engine/online/leaderboard_service.h"
#include "engine/online/network_reachability_service.h"
#include "engine/online/player_asset_service.h"
#include "engine/online/player_properties_provider.h"
#include "engine/online/services_endpoint.h"
#include "engine/online/social/facebook.h"
#include "engine/persistence/data_access.h"
#include "engine/tournaments/game_on_api.h"
#include "game/app/game_consent.h"
#include "game/online/cloud_helper.h"
#include "platform/objects/node.h"
#include "platform/objects/scene.h"
#include "platform/os/files.h"
#include "platform/os/settings.h"
#include "platform/time/clock.h"
#include "platform/ui/controls/button.h"
#include "tests/support/game_test.h"
#include "tools/services/local_services.h"

#include <gtest/gtest.h>

namespace Game
{
namespace
{

/// Whether each online service is registered.
std::vector<bool> Registered()
{
    // The tests compare this list with nine equal flags, so a service added or removed here
    // changes the count in both expectations. On a mismatch the position names the service: index
    // 3, for example, is IPlayerAssetService.
    return {Container::TryGet<ILogsSender>() != nullptr,
            Container::TryGet<OrvelEngine::Services::IAuthService>() != nullptr,
            Container::TryGet<OrvelEngine::Services::ILeaderboardService>() != nullptr,
            Container::TryGet<OrvelEngine::Services::IPlayerAssetService>() != nullptr,
            Container::TryGet<Social::IFacebook>() != nullptr,
            Container::TryGet<Social::IGoogleSignIn>() != nullptr,
            Container::TryGet<Social::IAppleSignIn>() != nullptr,
            Container::TryGet<Helpers::ICloudHelper>() != nullptr,
            Container::TryGet<OrvelEngine::GameOn::Api::IGameOnApi>() != nullptr};
}

using OnlineStartUpTest = Testing::GameTest;

TEST_F(OnlineStartUpTest, OfflineNothingOnlineIsThereAndNothingIsAsked)
{
    StartGame();
    EXPECT_EQ(Registered(), std::vector<bool>(9, false));
    EXPECT_EQ(Container::TryGet("OrvelEngine.GameOn.Tournaments.ITournamentManager"), nullptr);
    EXPECT_NE(Container::TryGet<OrvelEngine::Services::INetworkReachabilityService>(), nullptr);
    // The lookup by name returns a more general type, hence the cast. It yields null both for a
    // missing provider and for one of another type, and the ASSERT below stops the test in either
    // case.
    const auto* location = dynamic_cast<Social::IPlayerPropertiesProvider*>(
        Container::TryGet("OrvelEngine.Social.IPlayerPropertiesProvider"));
    ASSERT_NE(location, nullptr);
    // Leaves time for the answer to a location request, had the start sent one, before the
    // dictionary is checked to be still empty.
    Wait(1);
    EXPECT_TRUE(location->ToDictionary().empty());
}

TEST_F(OnlineStartUpTest, WithTheServicesEverythingIsRegisteredAndTheLocationFetched)
{
    // Declared before the services and so destroyed after them: the folder outlives the server
    // that keeps its data there.
    const Testing::TempFolder store;
    ::Services::LocalServices services(::Services::Options{.store = store.Path(), .port = 0, .country = "NL"});
    ASSERT_TRUE(services.Start());
    OrvelEngine::Services::ServicesEndpoint::SetCurrent(
        *OrvelEngine::Services::ServicesEndpoint::Parse(services.ClientValues().dump()));
    StartGame();
    EXPECT_EQ(Registered(), std::vector<bool>(9, true));
    EXPECT_NE(Container::TryGet("OrvelEngine.GameOn.IGameOnManager"), nullptr);
    EXPECT_NE(Container::TryGet("OrvelEngine.GameOn.Tournaments.ITournamentManager"), nullptr);
    // The tournament client sends the game key of the build's flavour.
    EXPECT_EQ(
        Container::Get<OrvelEngine::GameOn::Api::IGameOnApi>()->GameApiKey(),
        services.ClientValues()["tournament_keys"][AppGlobal::IsSandbox() ? "sandbox" : "release"].get<std::string>());
    const auto* location = dynamic_cast<Social::IPlayerPropertiesProvider*>(
        Container::TryGet("OrvelEngine.Social.IPlayerPropertiesProvider"));
    ASSERT_NE(location, nullptr);
    // The answer comes from a server that does not follow the game's stepped time, so this waits
    // in real time. "NL" is the country given in the options above, so a match shows that the
    // value came through the services.
    EXPECT_TRUE(StepUntilInRealTime([&] { return location->CountryCode() == "NL"; }));
    QuitGame();
    OrvelEngine::Services::ServicesEndpoint::SetCurrent(std::nullopt);
}

TEST_F(OnlineStartUpTest, AfterAnUpdateTheLogsGoUpUnderTheVersionOnceThePrivacyDialogIsAnswered)
{
    const Testing::TempFolder store;
    ::Services::LocalServices services(::Services::Options{.store = store.Path(), .port = 0, .country = "NL"});
    ASSERT_TRUE(services.Start());
    OrvelEngine::Services::ServicesEndpoint::SetCurrent(
        *OrvelEngine::Services::ServicesEndpoint::Parse(services.ClientValues().dump()));
    StartGame();
    // Written while the first run is still up, so that the save it leaves behind names 1.0.10 as
    // the app version when the game is launched again.
    DataAccess::Instance()->GlobalValueSet("app_version", std::string("1.0.10"));
    QuitGame();
    // A later start, so that the first run's log is an archive of its own, by a player yet to read the terms.
    Clock::UseSteppedTime(DateTime(2026, 6, 2, 12, 0, 0, DateTimeKind::Utc));
    Settings::DeleteKey(GameConsent::PrivacyShownKey);
    LaunchGame();

    std::string version = AppInfo::Version();
    std::ranges::replace(version, '.', '_');
    const auto uploaded = [&] {
        for (const auto& file : Files::ListFiles(store.Path() / "logs"))
        {
            const std::string name = file.filename().string();
            // For player 42 and version 1.2.3 the name has to start with "mg.google.42." and end
            // with ".1_2_3logs.zip". The version's own dots have become underscores, and no dot
            // stands between it and "logs". What lies between the two ends is not checked.
            if (name.starts_with("mg.google." + Container::Get<IPlayerIdHolder>()->Id() + ".") &&
                name.ends_with("." + version + "logs.zip"))
            {
                return true;
            }
        }
        return false;
    };
    const Node* consent = nullptr;
    // The predicate stores the node that it finds, so consent is set once the wait succeeds, and
    // the ASSERT keeps a null from being used below.
    ASSERT_TRUE(StepUntil([&consent] { return (consent = Scenes::FindNode("WinConsent")) != nullptr; }));
    // A check that nothing happens: when it passes, it has polled for its whole limit of 3. The
    // same predicate must then turn true after the click on Ok.
    EXPECT_FALSE(StepUntilInRealTime(uploaded, 3)) << "the logs and the save left before the terms were read";
    consent->FindDescendant("Ok")->GetComponent<Button>()->OnClick.Invoke();
    EXPECT_TRUE(StepUntilInRealTime(uploaded, 30));
    WaitForGame();
    QuitGame();
    OrvelEngine::Services::ServicesEndpoint::SetCurrent(std::nullopt);
}

} // namespace
} // namespace Game

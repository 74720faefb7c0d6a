/*
 * Checks that changes of the network are noticed at timed checks, that actions held while offline
 * run when it returns, and that a location lookup accepts nothing but a JSON object. The network
 * tests override the device's reachability, wait past one check and compare what the service's
 * listeners and the connect controllers did. The location test serves answers from the fake
 * backend and reads the provider's dictionary after each lookup.
 */
#include "engine/online/network_reachability_service.h"
#include "engine/online/player_properties_provider.h"
#include "tests/engine/online/fake_backend.h"

#include <gmock/gmock.h>

namespace OrvelEngine::Services
{
namespace
{
using testing::ElementsAre;
using testing::Pair;

using ReachabilityTest = Testing::BackendTest;

TEST_F(ReachabilityTest, ChangesAreSeenAtTheNextCheckAndHeldActionsRunOnce)
{
    // The waits of 1.1 seconds below are just longer than this interval of 1000, so a check falls
    // within each of them.
    const auto service = std::make_shared<NetworkReachabilityService>(1000);
    // The controllers are built without a service, so the container is where this one has to be
    // registered before they are used.
    Container::Register<INetworkReachabilityService>(service);
    std::vector<std::string> events;
    const auto listener = std::make_shared<Object>();
    service->NetworkConnected().AddListener(listener.get(), [&] { events.push_back("connected"); });
    service->NetworkDisconnected().AddListener(listener.get(), [&] { events.push_back("disconnected"); });
    service->NetworkReachabilityChanged().AddListener(listener.get(), [&](NetworkReachability status) {
        events.push_back(std::to_string(static_cast<int>(status)));
    });

    // Off and on again between two checks is no change.
    Device::OverrideReachability(NetworkReachability::NotReachable);
    Device::OverrideReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
    Wait(1.1);
    EXPECT_TRUE(events.empty());

    Device::OverrideReachability(NetworkReachability::NotReachable);
    Wait(1.1);
    NetworkConnectController controller;
    NetworkConnectController dropped;
    int runs = 0;
    controller.ExecuteWhenNetworkConnected([&runs] { ++runs; });
    // Adds 100 so that a run of the dropped action would show in the total: 101 instead of 1.
    dropped.ExecuteWhenNetworkConnected([&runs] { runs += 100; });
    dropped.Destroy();
    Device::OverrideReachability(NetworkReachability::ReachableViaCarrierDataNetwork);
    Wait(1.1);
    Device::OverrideReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
    Wait(1.1);
    // Going from the carrier network (1) to the local one (2) raises connected again although the
    // device was online already. The held action ran at the first connected and is gone by the
    // second, so runs stays at 1.
    EXPECT_THAT(events, ElementsAre("disconnected", "0", "connected", "1", "connected", "2"));
    EXPECT_EQ(runs, 1);
    controller.ExecuteWhenNetworkConnected([&runs] { ++runs; });
    EXPECT_EQ(runs, 2) << "online: at once";

    // A second Dispose must do no harm, and after it the change to offline adds nothing to the six
    // events.
    service->Dispose();
    service->Dispose();
    Device::OverrideReachability(NetworkReachability::NotReachable);
    Wait(1.1);
    EXPECT_EQ(events.size(), 6U);
}

TEST_F(ReachabilityTest, AnActionThatDropsTheKeptActionsRunsNoneOfThemAfterIt)
{
    const auto service = std::make_shared<NetworkReachabilityService>(1000);
    Container::Register<INetworkReachabilityService>(service);
    Device::OverrideReachability(NetworkReachability::NotReachable);
    Wait(1.1);

    // An owner that goes away while the network returns ends its controller from inside a kept action.
    std::vector<std::string> ran;
    // The first action empties the list that is being run through at that moment, so the service's
    // walk over it must survive that and stop.
    NetworkConnectController controller;
    controller.ExecuteWhenNetworkConnected([&] {
        ran.push_back("first");
        controller.Destroy();
    });
    controller.ExecuteWhenNetworkConnected([&] { ran.push_back("second"); });
    controller.ExecuteWhenNetworkConnected([&] { ran.push_back("third"); });
    Device::OverrideReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
    Wait(1.1);
    EXPECT_THAT(ran, ElementsAre("first"));

    // Destroy does not end the controller's use: an action given to it later, while online, runs
    // at once.
    controller.ExecuteWhenNetworkConnected([&] { ran.push_back("online"); });
    EXPECT_THAT(ran, ElementsAre("first", "online"));
    service->Dispose();
}

using LocationTest = Testing::BackendTest;

TEST_F(LocationTest, OnlyAnObjectAnswerCountsAndOnlyOnce)
{
    const struct
    {
        int status;
        const char* body;
        const char* log;
    } failures[] = {
        {500, "{}", "PlayerPropertiesProvider : HTTP/1.1 500"},
        {200, "null", "PlayerPropertiesProvider [ERROR]: Response JSON is null."},
        {200, "[1,2]", "PlayerPropertiesProvider [ERROR]: Response is no JSON object."},
    };
    Social::PlayerPropertiesProvider provider(server.Url("/json/"));
    for (const auto& failure : failures)
    {
        Route("GET /json/", Testing::Answer{failure.status, failure.body});
        // The line for status 500 carries no [ERROR] mark, so just the two answers with status 200
        // are announced as errors.
        if (failure.status == 200)
        {
            Testing::ExpectError(failure.log);
        }
        Run(provider.FetchLocation());
        EXPECT_EQ(Testing::LogCount(failure.log), 1) << failure.body;
        EXPECT_TRUE(provider.ToDictionary().empty());
    }
    Route("GET /json/", Testing::Answer{200, R"({"city":"","country_name":"Germany","country_code":"DE","x":1})"});
    Run(provider.FetchLocation());
    Run(provider.FetchLocation());
    // Three failures and one success make four requests; the lookup after the success sent none.
    EXPECT_EQ(Seen("/json/").size(), 4U) << "a success ends the lookups of this run";
    // The empty city is left out rather than stored as an empty text, country_name is stored as
    // country, and the unknown x is ignored.
    EXPECT_THAT(provider.ToDictionary(), ElementsAre(Pair("country", "Germany"), Pair("country_code", "DE")));
    EXPECT_FALSE(provider.City());
}

} // namespace
} // namespace OrvelEngine::Services

/*
 * Checks the leaderboard service against the loopback backend: what it sends, what it keeps in
 * Settings and when it tries again. The fixture sets an answer for each route, makes services that
 * share one AuthService, and reads the recorded bodies back as JSON. Since the score queue and the
 * registration id live in Settings, a test plays a restart by making a second service.
 */
#include "engine/online/auth_service.h"
#include "engine/online/leaderboard_service.h"
#include "platform/json/json.h"
#include "platform/os/settings.h"
#include "tests/engine/online/fake_backend.h"
#include "tests/support/log_watch.h"

#include <gmock/gmock.h>

#include <atomic>

namespace OrvelEngine::Services
{
namespace
{
using Testing::Answer;
using testing::ElementsAre;
using Testing::SeenRequest;

class LeaderboardServiceTest : public Testing::BackendTest
{
protected:
    // The routes are set before a service is made, since a service that finds a stored queue sends
    // it without being asked.
    LeaderboardServiceTest()
    {
        Route("POST /prod/user/register", Answer{200, R"({"jwt":"tok"})"});
        Route("POST /prod/leaderboard/player", [this](const SeenRequest&) {
            // Runs on a server thread while the test reads the count, hence the atomic.
            ++registrations;
            return Answer{200, R"({"reg_id":42})"};
        });
        Route("POST /prod/leaderboard/score", Answer{200, "{}"});
        Route("PUT /prod/leaderboard/player/attributes", Answer{200, "{}"});
        Route("PUT /prod/leaderboard/player", Answer{200, "{}"});
        Route("GET /prod/leaderboard/player", Answer{200, R"({"id":"p2","name":"Ann","country":"NL"})"});
        // The second row stands at position 57, so a position can't be taken from the row's index.
        // It also has a whole-number score, an unknown member and a name with markup, which must
        // come through unchanged.
        Route("GET /prod/leaderboard",
              Answer{200, R"({"items":[{"n":1,"id":"p1","name":"Bo","score":300.0,"player_flag":false},)"
                          R"({"n":57,"id":"p2","name":"<b>me</b>","score":12,"player_flag":true,"extra":1}]})"});
    }

    // The AuthService is made once and kept by the fixture, because each service is given a
    // reference to it. A later call makes a fresh service on the same session.
    std::shared_ptr<LeaderboardService> MakeService()
    {
        if (!auth)
        {
            const ServicesEndpoint& endpoint = *ServicesEndpoint::Current();
            auth = std::make_shared<AuthService>(Backend(), "app.merge", playerId->id, endpoint.Signing("app.merge"),
                                                 endpoint.passwordMarkers);
        }
        return std::make_shared<LeaderboardService>(*auth);
    }

    // Each recorded body must be JSON, since the parsed value is read at once. Methods aren't told
    // apart, so a registration's POST and a name's PUT on the same path both appear, in order of
    // arrival.
    std::vector<Json> Bodies(const std::string& path) const
    {
        std::vector<Json> bodies;
        for (const SeenRequest& request : Seen(path))
        {
            bodies.push_back(*ParseJson(request.body));
        }
        return bodies;
    }

    std::shared_ptr<AuthService> auth;
    std::atomic<int> registrations = 0;
};

TEST_F(LeaderboardServiceTest, QueriesAndBodiesCarryTheirMembersInOrder)
{
    const auto service = MakeService();
    // The service registers by itself before its first query, which is where the 42 in reg_id
    // comes from.
    const auto world = Run(service->GetLeaderboard("merge.stars", 25, false));
    Run(service->GetLeaderboard("merge.stars", 25, true));
    Run(service->UpdatePlayer(std::nullopt));
    Run(service->UpdatePlayer("Ann"));

    const auto queries = Seen("/prod/leaderboard");
    ASSERT_EQ(queries.size(), 2U);
    EXPECT_EQ(queries[0].query, "reg_id=42&leaderboard=merge.stars&top_players_count=25");
    EXPECT_EQ(queries[1].query, "reg_id=42&leaderboard=merge.stars&top_players_count=25&country=");
    ASSERT_TRUE(world.Items);
    ASSERT_EQ(world.Items->size(), 2U);
    EXPECT_EQ((*world.Items)[1].Position, 57);
    EXPECT_TRUE((*world.Items)[1].IsPlayer);
    EXPECT_EQ((*world.Items)[1].Name, "<b>me</b>");

    // None equals the name stored at first, so only the real name goes out.
    const auto names = Bodies("/prod/leaderboard/player");
    ASSERT_EQ(names.size(), 2U) << "the registration and the name";
    // The first body is the registration, so the name is at index 1.
    EXPECT_EQ(names[1].dump(), R"({"reg_id":42,"player_id":")" + playerId->id + R"(","player_name":"Ann"})");
    EXPECT_EQ(service->Data().PlayerName, "Ann");
}

TEST_F(LeaderboardServiceTest, OnlyTheLatestScoreIsPostedAndTheQueueSurvivesARestart)
{
    Device::OverrideReachability(NetworkReachability::NotReachable);
    {
        // The inner scope destroys this service before the next is made, so Settings is all that
        // carries the queue over.
        const auto offline = MakeService();
        // The queue keeps one value for each leaderboard: 150, then 0, then 150 leave a single
        // entry of 150. It is stored as a floating-point number, and without a reg_id because no
        // registration got through.
        offline->SchedulePostScore("merge.stars", 150);
        offline->SchedulePostScore("merge.stars", 0);
        offline->SchedulePostScore("merge.stars", 150);
        EXPECT_FALSE(Run(offline->WaitScoreSubmittion()));
        EXPECT_EQ(Settings::GetString(LeaderboardService::LeaderboardDataKey), R"({"requests":{"merge.stars":150.0}})");
    }
    Device::OverrideReachability(NetworkReachability::ReachableViaLocalAreaNetwork);

    const auto service = MakeService();
    // Nothing is scheduled on this service: the post comes from the stored queue alone.
    ASSERT_TRUE(Finish([&] { return !Seen("/prod/leaderboard/score").empty(); }));
    EXPECT_TRUE(Run(service->WaitScoreSubmittion()));
    const auto posts = Bodies("/prod/leaderboard/score");
    ASSERT_EQ(posts.size(), 1U);
    EXPECT_EQ(posts[0].dump(), R"({"reg_id":42,"leaderboard":"merge.stars","score":150.0,"country":""})");
    // The sent request has left the stored state, and the id gained by registering has joined it.
    EXPECT_EQ(Settings::GetString(LeaderboardService::LeaderboardDataKey), R"({"reg_id":42})");
}

TEST_F(LeaderboardServiceTest, AWaiterForARegistrationDoesNotRegisterAgain)
{
    const auto service = MakeService();
    // No frame is stepped between the two calls, so the second asks while the registration begun
    // for the first is still under way. It must wait for that one instead of sending its own.
    auto first = service->GetPlayerInfo();
    auto second = service->GetLeaderboard("merge.stars", 25, true);
    Run(std::move(first));
    Run(std::move(second));
    EXPECT_EQ(registrations, 1);

    Route("POST /prod/leaderboard/player", Answer{200, R"({"reg_id":0})"});
    // Without this the new service would read the stored id of 42 and have no need to register.
    Settings::DeleteKey(LeaderboardService::LeaderboardDataKey);
    const auto unregistered = MakeService();
    Testing::ExpectError("holds no reg_id");
    // A reg_id of 0 counts as no id. The query then ends as an API error with a response code of
    // 0, not the 200 that the leaderboard route would have given.
    const auto table = Run(unregistered->GetLeaderboard("merge.stars", 25, true));
    EXPECT_EQ(table.RequestResult, RequestResult::ApiError);
    EXPECT_EQ(table.HttpResponseCode, 0);
    EXPECT_FALSE(unregistered->IsRegistered());
}

TEST_F(LeaderboardServiceTest, AScoreQueuedWhileAttributesAreSentStillGoesOut)
{
    // Read by the route on a server thread and changed by the test, hence the atomic. The route
    // refers to this local, so it must not be called after the test has ended.
    std::atomic<bool> holdAttributes = true;
    Route("PUT /prod/leaderboard/player/attributes",
          [&](const SeenRequest&) { return holdAttributes ? Answer{503, ""} : Answer{200, "{}"}; });
    const auto service = MakeService();
    service->SchedulePostAttributes(R"({"l":2})");
    ASSERT_TRUE(Finish([&] { return !Seen("/prod/leaderboard/player/attributes").empty(); }));

    Testing::AllowError("Request [503]");
    // Queued while the attributes are still being refused with 503, so the service has to take up
    // work that joined after its run began.
    service->SchedulePostScore("merge.stars", 10);
    holdAttributes = false;
    EXPECT_TRUE(Run(service->WaitScoreSubmittion())) << "the wait asks for a try now, not after the back-off";
    // The retry may come only after the 8 s back-off, which the default of 3000 frames, about 6 s,
    // could miss; 12000 frames allow at least 24 s.
    ASSERT_TRUE(Finish([&] { return service->Data().AttributesSentFlag == 0; }, 12000));
    EXPECT_EQ(Bodies("/prod/leaderboard/score").size(), 1U);
}

TEST_F(LeaderboardServiceTest, AFailedPostWaitsLongerEachTimeAndTheWaitAnswersAfterOneTry)
{
    // The delay in milliseconds doubles with each try: 8000 at 0 and 8000 * 8 = 64000 at 3. At 18
    // it reaches 2,097,152,000, which still fits a signed 32-bit integer; one more doubling
    // wouldn't, so the exponent stops there.
    EXPECT_EQ(LeaderboardService::GetRetryTimeExp(0), 8000);
    EXPECT_EQ(LeaderboardService::GetRetryTimeExp(3), 64000);
    EXPECT_EQ(LeaderboardService::GetRetryTimeExp(18), 8000 << 18);
    EXPECT_EQ(LeaderboardService::GetRetryTimeExp(29), 8000 << 18) << "no overflow past the eighteenth try";

    Route("POST /prod/leaderboard/score", Answer{500, R"({"error":"down","message":""})"});
    Testing::AllowError("down");
    const auto service = MakeService();
    service->SchedulePostScore("merge.stars", 5);
    ASSERT_TRUE(Finish([&] { return Seen("/prod/leaderboard/score").size() == 1; }));
    // Once the failure has been read, the run waits 8 s before its next try.
    ASSERT_TRUE(Finish([] { return Testing::LogCount("down") == 1; }));
    StepFrames();
    // The wait cuts the back-off short and makes one more try. That try fails as well, so the
    // answer is false and the backend has seen two posts.
    EXPECT_FALSE(Run(service->WaitScoreSubmittion()));
    EXPECT_EQ(Seen("/prod/leaderboard/score").size(), 2U);

    Route("POST /prod/leaderboard/score", Answer{200, "{}"});
    EXPECT_TRUE(Run(service->WaitScoreSubmittion())) << "Retry works at once";
}

TEST_F(LeaderboardServiceTest, ADamagedStateIsLoggedAndStartsOver)
{
    // Text that isn't JSON costs the stored state but not the service: it starts unregistered, and
    // the next call registers as usual and gets 42.
    Settings::SetString(LeaderboardService::LeaderboardDataKey, "{not json");
    Testing::ExpectError("Can't read \"leaderboard_data_json\"");
    const auto service = MakeService();
    EXPECT_FALSE(service->IsRegistered());
    Run(service->GetPlayerInfo());
    EXPECT_EQ(service->Data().RegId, 42);
}

} // namespace
} // namespace OrvelEngine::Services

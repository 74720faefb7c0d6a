/*
 * Runs the tournament client, the session holder above it and the match manager above that, first
 * against a fake backend with scripted routes and then against a running copy of the local
 * services. Both fixtures register their client in the container, and a manager made afterwards
 * registers the player, authenticates, sends its calls and keeps its session record through
 * DataAccess. The tests judge a call by what it returned, by the requests the backend saw, by the
 * record in the save and by the log. Routes, armed switches, stored records and expected log lines
 * have to be in place before the call they are meant for.
 */
#include "engine/core/container.h"
#include "engine/core/time/service_clock.h"
#include "engine/economy/player.h"
#include "engine/persistence/data_access.h"
#include "engine/tournaments/game_on_manager.h"
#include "engine/tournaments/tournament_manager.h"
#include "platform/json/json.h"
#include "platform/net/http.h"
#include "platform/net/url_escapes.h"
#include "platform/os/device.h"
#include "platform/time/clock.h"
#include "tests/engine/online/fake_backend.h"
#include "tests/support/heap_count.h"
#include "tests/support/log_watch.h"
#include "tests/support/test_database.h"
#include "tools/services/local_services.h"

#include <gmock/gmock.h>

#include <limits>

namespace OrvelEngine::GameOn
{
namespace
{
using namespace Models;
using Services::RequestResult;
using Testing::Answer;
using Testing::SeenRequest;

// The client is built with this key and Session() answers with it by default, so a stored or
// answered session key is accepted unless a test names another.
constexpr const char* gameKey = "3f2a1b4c-5d6e-4f70-8192-a3b4c5d6e7f8";
// In milliseconds, 3,600,000, because session expiry dates are Unix times in milliseconds.
constexpr std::int64_t hourMs = 60 * 60 * 1000;

std::int64_t NowMs()
{
    return Clock::UtcNow().ToUnixMilliseconds();
}

// Builds the answer of the authentication route. Passing another key plays a service that answers
// for a different build.
Answer Session(const std::string& id, std::int64_t expires, const std::string& key = gameKey)
{
    return Answer{200, DumpJson(Json{{"sessionApiKey", key}, {"sessionId", id}, {"sessionExpirationDate", expires}})};
}

/// The client and the session holder against a backend whose routes each test sets.
class GameOnTest : public Testing::BackendTest
{
protected:
    // Members are built before this body runs, so the save is open by the time a test makes its
    // manager.
    GameOnTest()
    {
        api = std::make_shared<Api::GameOnApi>(server.Url("/v1"), gameKey);
        // A GameOnManager is given just a player name, so it reaches this client through the
        // container.
        Container::Register<Api::IGameOnApi>(api);
        Route("POST /v1/players/register",
              Answer{200, R"({"playerToken":"token-1","externalPlayerId":"ext-1","encryptedPlayerToken":"x"})"});
        // Twenty-four hours is well beyond the eight that a session needs left, so a session from
        // this default route counts as live at once and no test meets a renewal it did not ask
        // for.
        Route("POST /v1/players/auth", Session("session-0001-abcd", NowMs() + 24 * hourMs));
        Route("GET /v1/tournaments", Answer{200, R"({"tournaments":[{"tournamentId":"t1","dateEnd":5}]})"});
    }

    std::string Header(const SeenRequest& request, const char* name) const { return request.Header(name); }

    // Gives the requests in the order they arrived, as "METHOD path", so that one comparison
    // checks the order, the number and the absence of further requests.
    std::vector<std::string> Paths() const
    {
        std::vector<std::string> paths;
        for (const SeenRequest& request : Seen())
        {
            paths.push_back(request.method + " " + request.path);
        }
        return paths;
    }

    // Hands back the routine without running it to its end, so that a test can hold several calls
    // at once.
    Routine<GetTournamentListResponse> List(GameOnManager& manager)
    {
        return manager.GetTournamentsAsync(Enums::TournamentStatus::Live, Enums::TournamentPeriod::All,
                                           Enums::TournamentParticipantType::Individual, std::nullopt,
                                           PlayerAttributes{{"event_type", "event_tournament"}});
    }

    // The manager takes its state from this record when it is made, so store the record first.
    void Store(const std::string& record)
    {
        DataAccess::Instance()->GlobalValueSet(GameOnManager::GameOnClientKey, record);
    }

    // For use where a record is known to exist and to be readable, as the parse result is
    // dereferenced unchecked.
    Json Stored() const
    {
        return *ParseJson(DataAccess::Instance()->GlobalValueGetAs<std::string>(GameOnManager::GameOnClientKey, ""));
    }

    // The save behind DataAccess. googletest makes a new fixture for each test, and a test may
    // close and reopen the save to act out a restart.
    Testing::TestDatabase database;
    std::shared_ptr<Api::GameOnApi> api;
};

// The session key and the session id are set apart from each other, and the headers are worked out
// from whatever the two fields hold at the time of the call.
TEST_F(GameOnTest, TheHeadersFollowTheSessionFields)
{
    using Headers = Services::AuthHeaders;
    using Pair = std::pair<std::string, std::string>;
    // With neither field touched there are no headers at all. The game key appears after the key
    // field has been set, be it to an empty value or to nullopt.
    EXPECT_TRUE(api->Headers().empty());
    api->SetSessionId("s1");
    api->SetSessionApiKey("k1");
    EXPECT_THAT(api->Headers(), testing::UnorderedElementsAre(Pair{"X-Api-Key", "k1"}, Pair{"Session-Id", "s1"}));
    // Empty, not absent, values count as none: the game key stands in for the session key.
    api->SetSessionId("");
    api->SetSessionApiKey("");
    // The whole map is compared, so this also shows that an empty session id sends no Session-Id
    // header.
    EXPECT_EQ(api->Headers(), (Headers{{"X-Api-Key", gameKey}}));
    api->SetSessionApiKey(std::nullopt);
    EXPECT_EQ(api->Headers(), (Headers{{"X-Api-Key", gameKey}}));
}

// Calls the client directly, with no manager, and compares each message as the server received it:
// method, headers, body, and the path and query before and after decoding.
TEST_F(GameOnTest, MessagesTravelInTheServicesWireForm)
{
    // Setting the key to nullopt makes the game key the X-Api-Key, which the registration needs
    // since no session exists yet.
    api->SetSessionApiKey(std::nullopt);
    ASSERT_TRUE(Run(api->Register()).IsSuccess());
    SeenRequest registered = Seen("/v1/players/register").at(0);
    EXPECT_EQ(registered.method, "POST");
    EXPECT_EQ(registered.body, "");
    EXPECT_EQ(registered.Header("X-Api-Key"), gameKey);

    // A missing name leaves playerName out of the body rather than sending null; the comparison
    // with the whole object would show either.
    Run(api->AuthPlayer("token-1", std::nullopt));
    EXPECT_EQ(*ParseJson(Seen("/v1/players/auth").at(0).body),
              (Json{{"appBuildType", "release"}, {"deviceOSType", "android"}, {"playerToken", "token-1"}}));

    // The rename is a POST that names PATCH.
    Route("POST /v1/players", Answer{200, "{}"});
    EXPECT_TRUE(Run(api->UpdatePlayer("Ann")).IsSuccess());
    EXPECT_EQ(Seen("/v1/players").at(0).Header("X-HTTP-Method-Override"), "PATCH");

    // Pairs the optional parts of a score request with the exact body they must give, so that an
    // absent part and a present but empty one stay distinct.
    struct Case
    {
        std::optional<std::int64_t> score;
        std::optional<std::vector<SubmitScoreRequestStat>> stats;
        std::string body;
    };
    // A score of 0 is written because the optional is set, and an empty list is written as []. A
    // stat of value 0 drops its value, so {"points", 0} becomes {"name":"points"} while {"points",
    // 7} keeps the 7. With neither part set the body is empty text, not {}.
    const std::vector<Case> cases = {
        {0, std::nullopt, R"({"score":0})"},
        {std::nullopt, std::vector<SubmitScoreRequestStat>{}, R"({"stats":[]})"},
        {std::nullopt, std::vector<SubmitScoreRequestStat>{{"points", 0}, {"points", 7}},
         R"({"stats":[{"name":"points"},{"name":"points","value":7}]})"},
        {std::nullopt, std::nullopt, ""},
    };
    // An id enters its path as one segment, so that "../players" cannot reach another route with the session.
    Route("PUT /v1/matches/../players/score", Answer{200, R"({"score":1})"});
    for (const Case& test : cases)
    {
        SubmitScoreRequest request("../players");
        request.score = test.score;
        request.stats = test.stats;
        EXPECT_TRUE(Run(api->SubmitScore(request)).IsSuccess()) << test.body;
    }
    std::vector<std::string> bodies;
    // Goes through all requests so far and picks the scores by method, as the earlier ones in this
    // test were POSTs.
    for (const SeenRequest& request : Seen())
    {
        if (request.method == "PUT")
        {
            // The target is the path as it travelled, while routes are matched on the decoded
            // path. The slash inside the id went out as %2F, so "../players" stayed one segment.
            EXPECT_EQ(request.target, "/v1/matches/..%2Fplayers/score");
            bodies.push_back(request.body);
        }
    }
    EXPECT_THAT(bodies, testing::ElementsAre(cases[0].body, cases[1].body, cases[2].body, cases[3].body));

    const PlayerAttributes attributes{{"event_type", "event_tournament"}};
    Run(api->GetTournamentList(GetTournamentListRequest(Enums::TournamentStatus::Live, Enums::TournamentPeriod::All,
                                                        Enums::TournamentParticipantType::Individual, std::nullopt,
                                                        &attributes)));
    const std::string query = Seen("/v1/tournaments").at(0).query;
    // Compared after unescaping, to keep the JSON readable. The limit was nullopt, so the query
    // has no limit at all.
    EXPECT_EQ(
        Http::UnescapeUrl(query),
        R"(filterBy=live&period=all&playerAttributes={"event_type":"event_tournament"}&participantType=INDIVIDUAL)");
    EXPECT_EQ(query.find('{'), std::string::npos) << "each value is percent-encoded once";
    // A second encoding would turn the percent sign itself into %25: { becomes %7B, and then
    // %257B.
    EXPECT_EQ(query.find("%25"), std::string::npos) << "and only once";

    Route("GET /v1/prizes/p 1", Answer{200, R"({"prizeId":"p 1"})"});
    EXPECT_EQ(Run(api->GetPrizeDetails(GetPrizeDetailsRequest("p 1"))).prizeId, "p 1");
    // A space in a path segment goes out as %20, and the route still answers under the decoded id.
    EXPECT_EQ(Seen("/v1/prizes/p 1").at(0).target, "/v1/prizes/p%201");

    // A number outside the enum gives no wire name, instead of borrowing the name of some other
    // status.
    EXPECT_EQ(Enums::WireName(static_cast<Enums::MatchStatus>(9)), std::nullopt);
    // Null attributes leave playerAttributes out, where the list request above carried them.
    EXPECT_EQ(GetMatchListRequest(Enums::MatchStatus::UnclaimedPrizes, 3, nullptr).ToQueryString(),
              "filterBy=unclaimed-prizes&limit=3");
}

// Sends three refusals: code 222, which stays out of the log, code 2, which is logged, and a 401,
// which asks for a new session.
TEST_F(GameOnTest, ErrorAnswersAreLoggedButForTheCodesTheGameHandles)
{
    api->SetSessionId("s1");
    Route("POST /v1/matches/m1/enter", Answer{400, R"({"errorCode":222,"message":"The match has ended"})"});
    const EnterMatchResponse ended = Run(api->EnterMatch(EnterMatchRequest("m1", std::nullopt)));
    EXPECT_EQ(ended.ErrorCode, 222);
    EXPECT_EQ(ended.HttpResponseCode, 400);
    // Converting the answer alone turns code 222 into EnterTournamentError. The same answer
    // converted with a second argument gives Unknown, so the two forms are not interchangeable.
    EXPECT_EQ(Tournaments::Result<int>(ended).ApiErrorCode(), Tournaments::ApiErrorCode::EnterTournamentError);
    EXPECT_EQ(Tournaments::Result<int>(ended, 5).ApiErrorCode(), Tournaments::ApiErrorCode::Unknown);
    EXPECT_FALSE(Tournaments::Result<int>::ApiError().Success());
    // The addresses are compared: ApiError() returns a reference to one shared object, not a new
    // result for each call.
    EXPECT_EQ(&Tournaments::Result<int>::ApiError(), &Tournaments::Result<int>::ApiError());
    EXPECT_EQ(Testing::LogCount("The match has ended"), 0);

    // The logged line names the code, the full address and the service's message, and puts a full
    // stop after the message: "Bad" is logged as "Error: Bad.".
    Testing::ExpectError("[2] Request: " + server.Url("/v1/matches/m2/enter") + "\nError: Bad.");
    Route("POST /v1/matches/m2/enter", Answer{400, R"({"errorCode":2,"message":"Bad"})"});
    EXPECT_EQ(Run(api->EnterMatch(EnterMatchRequest("m2", std::nullopt))).ErrorCode, 2);

    // A 401 with no one to renew the session ends there, with one request.
    Testing::ExpectError("GenerateNewSession. SessionExpirationHandler is null");
    // No GameOnManager exists in this test, so nothing has given the client a handler that could
    // renew the session.
    Route("POST /v1/matches/m3/enter", Answer{401, R"({"errorCode":2,"message":"No session"})"});
    const EnterMatchResponse refused = Run(api->EnterMatch(EnterMatchRequest("m3", std::nullopt)));
    EXPECT_EQ(refused.HttpResponseCode, 401);
    EXPECT_EQ(Seen("/v1/matches/m3/enter").size(), 1u);
    // The missing handler is what gets logged for this 401, not the message of the answer.
    EXPECT_EQ(Testing::LogCount("No session"), 0);
}

// Starts with no record, follows the first two calls through registration and authentication, and
// then makes a second manager that lives off what the first one saved.
TEST_F(GameOnTest, TheFirstCallRegistersAuthenticatesAndKeepsTheRecord)
{
    GameOnManager manager("Ann");
    EXPECT_FALSE(manager.IsRegistered());
    // Two calls in one frame: one registration and one authentication, then both calls.
    auto first = List(manager);
    // Made before the first is run. If the first had already finished, this call would find a live
    // session and the sharing of one registration would go unchecked.
    auto second = List(manager);
    const GetTournamentListResponse answer = Run(std::move(first));
    EXPECT_TRUE(Run(std::move(second)).IsSuccess());
    ASSERT_TRUE(answer.IsSuccess());
    EXPECT_EQ(answer.tournaments->at(0).tournamentId, "t1");
    EXPECT_THAT(Paths(), testing::ElementsAre("POST /v1/players/register", "POST /v1/players/auth",
                                              "GET /v1/tournaments", "GET /v1/tournaments"));
    const SeenRequest listed = Seen("/v1/tournaments").at(0);
    EXPECT_EQ(listed.Header("Session-Id"), "session-0001-abcd");
    EXPECT_EQ(listed.Header("X-Api-Key"), gameKey);
    // The name travels with the authentication; the registration is sent with an empty body.
    EXPECT_EQ(ParseJson(Seen("/v1/players/auth").at(0).body)->at("playerName"), "Ann");

    // The record joins both steps: the token and the external id come from the registration, the
    // session fields from the authentication.
    const Json record = Stored();
    EXPECT_EQ(record["playerName"], "Ann");
    EXPECT_EQ(record["playerToken"], "token-1");
    EXPECT_EQ(record["externalPlayerId"], "ext-1");
    EXPECT_EQ(record["sessionId"], "session-0001-abcd");
    EXPECT_EQ(record["sessionApiKey"], gameKey);
    EXPECT_GT(record["sessionExpirationDate"].get<std::int64_t>(), NowMs());
    // The log shows only the end of the session id, which would otherwise let anyone act as the player.
    EXPECT_EQ(Testing::LogCount("session-0001"), 0);
    EXPECT_EQ(Testing::LogCount("Session Id: ...abcd"), 1);

    // A record read back on the next run wins over the name given.
    GameOnManager again("Bob");
    EXPECT_EQ(again.Properties().playerName, "Ann");
    EXPECT_TRUE(again.IsAuthenticated());
    EXPECT_TRUE(Run(List(again)).IsSuccess());
    // Still one authentication after two managers and three list calls, so the second manager used
    // the stored session.
    EXPECT_EQ(Seen("/v1/players/auth").size(), 1u);
}

// The session must serve the call that is waiting for it even when there is no longer a save to
// keep it in.
TEST_F(GameOnTest, ASessionAnsweredAfterTheSaveClosedIsNotWrittenToIt)
{
    // As a restart does: the save closes while the registration is on its way.
    GameOnManager manager("Ann");
    auto listed = List(manager);
    // Closed between making the call and running it to its end, so that the session's answer
    // arrives with the save already gone.
    database.Close();
    EXPECT_TRUE(Run(std::move(listed)).IsSuccess());

    database.Open();
    // The read falls back to its default, which shows that no record was written, neither while
    // the save was closed nor on opening it again.
    EXPECT_EQ(DataAccess::Instance()->GlobalValueGetAs<std::string>(GameOnManager::GameOnClientKey, ""), "");
}

// Checks both sides of the limit: exactly eight hours left keeps the stored session, one
// millisecond less renews it. The first case relies on the test clock standing still between
// building the date and checking it. For the lowest date, subtracting the present time would leave
// the 64-bit range, so the check must not rest on a plain subtraction.
TEST_F(GameOnTest, ASessionNeedsEightHoursLeft)
{
    // The lowest date, as a broken service may send it, ended long ago rather than wrapping round to the far future.
    for (const auto& [expires, renewed] :
         {std::pair{NowMs() + 8 * hourMs, false}, std::pair{NowMs() + 8 * hourMs - 1, true},
          std::pair{std::numeric_limits<std::int64_t>::min(), true}})
    {
        SCOPED_TRACE(expires);
        Store(DumpJson(Json{{"playerName", "Ann"},
                            {"playerToken", "token-1"},
                            {"externalPlayerId", "ext-1"},
                            {"sessionId", "old"},
                            {"sessionApiKey", gameKey},
                            {"sessionExpirationDate", expires}}));
        // The server's list of requests grows over the passes of the loop, so each pass compares
        // with the count from its own start.
        const std::size_t auths = Seen("/v1/players/auth").size();
        GameOnManager manager("Ann");
        EXPECT_EQ(manager.IsAuthenticated(), !renewed);
        EXPECT_TRUE(Run(List(manager)).IsSuccess());
        EXPECT_EQ(Seen("/v1/players/auth").size(), auths + (renewed ? 1 : 0));
        // The session header tells which session was used: "old" came from the record, the other
        // from the authentication route.
        EXPECT_EQ(Seen("/v1/tournaments").back().Header("Session-Id"), renewed ? "session-0001-abcd" : "old");
    }
    // The stored records hold a player token, so a renewal authenticates again without registering
    // the player anew.
    EXPECT_TRUE(Seen("/v1/players/register").empty());
}

// Moves the device's clock both ways, first while the service's time is unknown and then once it
// has been observed. The first must change the verdict and the second must not.
TEST_F(GameOnTest, TheSessionsTimeLeftIsMeasuredOnTheServicesClockOnceItIsKnown)
{
    // Registered before it has observed anything; the managers below take the device's time until
    // Observe is called.
    const auto serviceClock = std::make_shared<ServiceClock>();
    Container::Register<IServiceClock>(serviceClock);
    // The records differ in the expiry date alone, so a change in the verdict can come from
    // nothing else.
    const auto record = [](std::int64_t expires) {
        return DumpJson(Json{{"playerName", "Ann"},
                             {"playerToken", "token-1"},
                             {"externalPlayerId", "ext-1"},
                             {"sessionId", "old"},
                             {"sessionApiKey", gameKey},
                             {"sessionExpirationDate", expires}});
    };
    // Before the service's clock has answered, the device's is all there is.
    Store(record(NowMs() + 10 * hourMs));
    // Ten hours were left, and thirty days later on the device's clock the session has ended.
    Clock::SkipWallTime(TimeSpan::FromDays(30));
    EXPECT_FALSE(GameOnManager("Ann").IsAuthenticated());
    // Puts the clock back, because the dates below are built from the present time again.
    Clock::SkipWallTime(TimeSpan::FromDays(-30));

    // The highest time, as a broken service may answer it, stays the highest as the clock runs on.
    ServiceClock broken;
    // A clock of its own, not the registered one, so that this extreme value does not reach the
    // managers below. Adding the millisecond that passes next would overflow, so the sum has to
    // stop at the highest value.
    broken.Observe(std::numeric_limits<std::int64_t>::max());
    Clock::Advance(1);
    EXPECT_EQ(broken.NowMs(), std::numeric_limits<std::int64_t>::max());

    // The service's clock has answered; then the player sets the device's clock a month ahead, or a month back.
    const std::int64_t serviceNow = serviceClock->Observe(NowMs());
    for (const auto& [expires, live] :
         {std::pair{serviceNow + 10 * hourMs, true}, std::pair{serviceNow + hourMs, false}})
    {
        Store(record(expires));
        const GameOnManager manager("Ann");
        // One manager is asked under both moves, so the time left must be worked out at each call
        // and not kept from when it was made. By the device's clock the verdicts would flip:
        // thirty days ahead would end the session with ten hours left, and thirty days back would
        // give the one with an hour left 721 hours.
        for (const double days : {30.0, -30.0})
        {
            SCOPED_TRACE(std::to_string(expires - serviceNow) + " ms left, device clock moved by " +
                         std::to_string(days) + " days");
            Clock::SkipWallTime(TimeSpan::FromDays(days));
            EXPECT_EQ(manager.IsAuthenticated(), live);
            // Undone within the pass, so that the moves do not add up.
            Clock::SkipWallTime(TimeSpan::FromDays(-days));
        }
    }
}

// Three calls go out under the old session and are all refused. One of them brings about the
// renewal, the others wait for it, and then each is sent once more.
TEST_F(GameOnTest, RequestsRefusedTogetherRenewTheSessionOnceAndAreSentAgain)
{
    GameOnManager manager("Ann");
    ASSERT_TRUE(Run(List(manager)).IsSuccess());
    // Setting a route again replaces its answer, so the next authentication gives a second
    // session.
    Route("POST /v1/players/auth", Session("session-0002-efgh", NowMs() + 24 * hourMs));
    // The answer depends on the session in the request, so a call sent again under the old session
    // would be refused again.
    Route("GET /v1/matches/m1", [](const SeenRequest& request) {
        return request.Header("Session-Id") == "session-0002-efgh" ? Answer{200, R"({"matchId":"m1","canEnter":true})"}
                                                                   : Answer{401, R"({"errorCode":2})"};
    });
    std::vector<Routine<GetMatchDetailsResponse>> calls;
    // All three are made before the first is run to its end, so that their refusals overlap.
    for (int i = 0; i < 3; ++i)
    {
        calls.push_back(manager.GetMatchDetailsAsync("m1", std::nullopt));
    }
    for (auto& call : calls)
    {
        const GetMatchDetailsResponse details = Run(std::move(call));
        EXPECT_TRUE(details.IsSuccess());
        EXPECT_TRUE(details.canEnter);
    }
    // One authentication came from the list call at the start and one from the renewal.
    EXPECT_EQ(Seen("/v1/players/auth").size(), 2u);
    // Three refused requests and three sent again.
    EXPECT_EQ(Seen("/v1/matches/m1").size(), 6u);
    EXPECT_EQ(Stored()["sessionId"], "session-0002-efgh");
    // Three refusals give one line, which names the old session by its last four characters.
    EXPECT_EQ(Testing::LogCount("Session ...abcd expired."), 1);
    EXPECT_EQ(Testing::LogCount("session-0002"), 0);
}

// A 401 normally calls for a new session, but here the authentication itself is refused. Renewing
// on that answer would wait for a step that is already under way, so the call has to fail instead.
TEST_F(GameOnTest, AnAuthenticationRefusedWith401FailsItsStepAndNothingWaitsForEver)
{
    Route("POST /v1/players/auth", Answer{401, R"({"errorCode":2})"});
    GameOnManager manager("Ann");
    const GetTournamentListResponse first = Run(List(manager));
    EXPECT_EQ(first.RequestResult, RequestResult::ApiError);
    EXPECT_EQ(Seen("/v1/players/auth").size(), 1u) << "no renewal of the renewal";
    // The next call tries again at once rather than waiting on a flag left raised.
    Route("POST /v1/players/auth", Session("session-0003-ijkl", NowMs() + 24 * hourMs));
    EXPECT_TRUE(Run(List(manager)).IsSuccess());
    // The token of the first attempt was kept, so the second attempt goes straight to the
    // authentication.
    EXPECT_EQ(Seen("/v1/players/register").size(), 1u);
}

// The key of a session must equal the game key of the client. A difference is met in two places:
// in the stored record, before a request is sent, and in the authentication's answer.
TEST_F(GameOnTest, ASessionKeyOfAnotherBuildSwitchesTheCallsOff)
{
    // A stored key that is not this build's: nothing is sent.
    Store(DumpJson(Json{{"playerName", "Ann"},
                        {"playerToken", "token-1"},
                        {"externalPlayerId", nullptr},
                        {"sessionId", "old"},
                        {"sessionApiKey", "another-key"},
                        {"sessionExpirationDate", NowMs() + 24 * hourMs}}));
    {
        // The block ends this manager before the next record is stored and the next manager is
        // made.
        GameOnManager manager("Ann");
        EXPECT_TRUE(manager.SkipsSessionGeneration());
        EXPECT_EQ(Run(List(manager)).RequestResult, RequestResult::ApiError);
        // A renewal asked for directly fails as well, and the check below shows that it sent no
        // request.
        EXPECT_FALSE(Run(manager.OnSessionExpired()));
        EXPECT_TRUE(Seen().empty());
    }

    // An answered key that differs from the stored one: the registration step fails, and so does a renewal.
    Store(DumpJson(Json{{"playerName", "Ann"},
                        {"playerToken", "token-1"},
                        {"externalPlayerId", nullptr},
                        {"sessionId", nullptr},
                        {"sessionApiKey", gameKey},
                        {"sessionExpirationDate", 0}}));
    // The record holds the game key but no session, so the manager does authenticate, and is then
    // given another key.
    Route("POST /v1/players/auth", Session("session-0004-mnop", NowMs() + 24 * hourMs, "another-key"));
    GameOnManager manager("Ann");
    EXPECT_EQ(Run(List(manager)).RequestResult, RequestResult::ApiError);
    EXPECT_FALSE(Run(manager.OnSessionExpired()));
    // The list call stops at the failed step, so no tournament request goes out with the session
    // that was turned down.
    EXPECT_TRUE(Seen("/v1/tournaments").empty());
    // The record keeps its empty session id: a session that was turned down is not saved.
    EXPECT_EQ(Stored()["sessionId"], nullptr);
}

// Covers calls the manager settles by itself, such as an unusable name or id, the defaults it
// fills in, and an answer without a body.
TEST_F(GameOnTest, CallsThatNeedNothingSentAndTheOnesOfferedAsTheyAre)
{
    GameOnManager manager("Ann");
    EXPECT_EQ(Run(manager.UpdatePlayerAsync("")).RequestResult, RequestResult::ApiError);
    EXPECT_EQ(Run(manager.UpdatePlayerAsync(std::nullopt)).RequestResult, RequestResult::ApiError);
    // The name is the one the manager already holds, so the rename succeeds with nothing to send,
    // whereas an empty or missing name is an error.
    EXPECT_TRUE(Run(manager.UpdatePlayerAsync("Ann")).IsSuccess());
    EXPECT_TRUE(Seen().empty());

    // An id that would not stay one segment of its path, encoded or not, goes nowhere with the session.
    Testing::ExpectError("cannot be sent");
    for (const std::string id : {"", ".", ".."})
    {
        // SubmitScoreAsync takes its match id from an entry's answer, so the id is put into one.
        EnterMatchResponse entered;
        entered.matchId = id;
        const std::vector<RequestResult> results = {
            Run(manager.EnterTournamentAsync(id, std::nullopt)).RequestResult,
            Run(manager.GetMatchDetailsAsync(id, std::nullopt)).RequestResult,
            Run(manager.GetPrizeDetailsAsync(id)).RequestResult,
            Run(manager.EnterMatchAsync(id, nullptr)).RequestResult,
            Run(manager.SubmitScoreAsync(entered, {}, 1)).RequestResult,
            Run(manager.GetLeaderboardAsync(id, std::nullopt, std::nullopt)).RequestResult,
        };
        EXPECT_THAT(results, testing::Each(RequestResult::ApiError)) << "'" << id << "'";
    }
    // An answer that names no match is refused like the ids above, before anything is sent.
    EXPECT_EQ(Run(manager.SubmitScoreAsync(EnterMatchResponse(), {}, 1)).RequestResult, RequestResult::ApiError);
    EXPECT_TRUE(Seen().empty());

    Route("POST /v1/players", Answer{200, "{}"});
    EXPECT_TRUE(Run(manager.UpdatePlayerAsync("Bea")).IsSuccess());
    // A rename that succeeded is written to the record, which the next run prefers to the name it
    // is given.
    EXPECT_EQ(Stored()["playerName"], "Bea");

    Route("GET /v1/matches/m1/leaderboard", Answer{200, R"({"leaderboard":[]})"});
    Run(manager.GetLeaderboardAsync("m1", std::nullopt, std::nullopt));
    Run(manager.GetLeaderboardAsync("m1", 3, 1));
    const auto boards = Seen("/v1/matches/m1/leaderboard");
    // Without a limit the manager asks for 100 rows, and the number of neighbours is left out when
    // it is not given.
    EXPECT_EQ(boards.at(0).query, "limit=100");
    EXPECT_EQ(boards.at(1).query, "limit=3&currentPlayerNeighbors=1");

    // A 204 has no body to read, yet the list must come back present and empty, so that a caller
    // can go through it without a special case.
    Route("GET /v1/tournaments", Answer{204, ""});
    const GetTournamentListResponse none = Run(List(manager));
    EXPECT_TRUE(none.IsSuccess());
    ASSERT_TRUE(none.tournaments);
    EXPECT_TRUE(none.tournaments->empty());

    // Offline nothing is sent, even while another call registers.
    Device::OverrideReachability(NetworkReachability::NotReachable);
    // Being offline has a result of its own, NetworkError, where the refusals above give ApiError.
    EXPECT_EQ(Run(manager.ClaimPrizesAsync({"p1"})).RequestResult, RequestResult::NetworkError);
    EXPECT_TRUE(Seen("/v1/prizes/claim").empty());
}

// A damaged record must not stop the game from starting: the manager begins as on a first run,
// unregistered and with the name it was given.
TEST_F(GameOnTest, AnUnreadableRecordIsLoggedAndReadAsNone)
{
    Testing::ExpectError("Can't read 'game_on'");
    Store("{not json");
    GameOnManager manager("Ann");
    EXPECT_FALSE(manager.IsRegistered());
    EXPECT_EQ(manager.Properties().playerName, "Ann");
}

/// The client and the session holder against a real copy of the local services.
class GameOnServicesTest : public Testing::BackendTest
{
protected:
    // Port 0 lets the system pick a free port, so the address is known once the services have
    // started and is read after that.
    GameOnServicesTest() : services(::Services::Options{.store = store.Path(), .port = 0, .country = "NL"})
    {
        // An EXPECT, because googletest's fatal assertions return from the function and cannot be
        // used in a constructor.
        EXPECT_TRUE(services.Start());
        const Json values = services.ClientValues();
        // The key is read from the services' own values; the gameKey of the fake backend plays no
        // part here.
        api = std::make_shared<Api::GameOnApi>(services.BaseUrl() + "/v1",
                                               values["tournament_keys"]["release"].get<std::string>());
        Container::Register<Api::IGameOnApi>(api);
    }

    Testing::TestDatabase database;
    // Must stay declared before the services: members are built in this order, and the services
    // take the folder's path while being built. They are also destroyed first, while the folder
    // still exists.
    Testing::TempFolder store;
    ::Services::LocalServices services;
    std::shared_ptr<Api::GameOnApi> api;
};

// Plays one tournament through: join, score, lose the session, score again, read the board, and
// meet the end of the tournament.
TEST_F(GameOnServicesTest, APlayerJoinsScoresAndIsRenewedOnceAfterTheSessionEnds)
{
    GameOnManager manager("Ann");
    const PlayerAttributes attributes{{"event_type", "event_boardgame"}};
    const GetTournamentListResponse list =
        Run(manager.GetTournamentsAsync(Enums::TournamentStatus::Live, Enums::TournamentPeriod::All,
                                        Enums::TournamentParticipantType::Individual, std::nullopt, attributes));
    ASSERT_TRUE(list.IsSuccess());
    ASSERT_EQ(list.tournaments->size(), 1u);
    const Tournament& tournament = list.tournaments->front();
    EXPECT_EQ(tournament.leaderboardStat, "points");
    const EnterTournamentResponse entered = Run(manager.EnterTournamentAsync(*tournament.tournamentId, attributes));
    ASSERT_TRUE(entered.IsSuccess());

    // Joining a tournament gives another type of answer than entering a match, so the match id is
    // carried over by hand.
    EnterMatchResponse match;
    match.matchId = entered.matchId;
    ASSERT_TRUE(Run(manager.SubmitScoreAsync(match, {{"points", 70}}, std::nullopt)).IsSuccess());
    // Ends the session on the service's side, while the manager still believes it to be live, so
    // the next score meets a refusal.
    ASSERT_TRUE(services.Switches().Arm("tournament,do=expire"));
    const SubmitScoreResponse renewed = Run(manager.SubmitScoreAsync(match, {{"points", 30}}, std::nullopt));
    EXPECT_TRUE(renewed.IsSuccess());
    // 70 + 30 = 100. Had the refused sending been counted as well, the total would be 130.
    EXPECT_EQ(renewed.score, 100);

    const GetMatchLeaderboardResponse board = Run(manager.GetLeaderboardAsync(*entered.matchId, std::nullopt, 2));
    ASSERT_TRUE(board.IsSuccess());
    EXPECT_EQ(board.leaderboard->size(), 30u);
    EXPECT_EQ(board.currentPlayer->playerName, "Ann");
    EXPECT_EQ(board.currentPlayer->score, 100);

    // Once the tournament has ended the match refuses with 222, which the game reads as the end of the tournament.
    ASSERT_TRUE(services.Switches().Arm("tournament,event=event_boardgame,do=stop"));
    const EnterMatchResponse closed = Run(manager.EnterMatchAsync(*entered.matchId, &attributes));
    EXPECT_EQ(Tournaments::Result<int>(closed).ApiErrorCode(), Tournaments::ApiErrorCode::EnterTournamentError);
    const GetMatchDetailsResponse details = Run(manager.GetMatchDetailsAsync(*entered.matchId, attributes));
    // The match can still be looked up after its end; it no longer lets the player in, and it now
    // carries the awarded prizes.
    EXPECT_FALSE(details.canEnter);
    EXPECT_TRUE(details.awardedPrizes.has_value());
}

// The answers of these two steps carry the player's token and the session key, so a broken one
// must not be quoted in the log, not even in part.
TEST_F(GameOnServicesTest, ACutAnswerOfTheRegistrationOrTheSessionLeavesNoTokenInTheLog)
{
    Testing::AllowError("GameOnApi: ");
    Testing::AllowError("GameOnManager: ");
    GameOnManager manager("Ann");
    // Each use is a new attempt by the same manager: the first fails at the registration, the
    // second at the session, and the third finds both answers whole.
    const auto list = [&] {
        return Run(manager.GetTournamentsAsync(Enums::TournamentStatus::Live, Enums::TournamentPeriod::All,
                                               Enums::TournamentParticipantType::Individual, std::nullopt,
                                               PlayerAttributes{{"event_type", "event_tournament"}}));
    };
    ASSERT_TRUE(services.Switches().Arm("cut,path=/v1/players/register"));
    EXPECT_FALSE(list().IsSuccess());
    ASSERT_TRUE(services.Switches().Arm("cut,path=/v1/players/auth"));
    EXPECT_FALSE(list().IsSuccess());
    EXPECT_TRUE(list().IsSuccess());
    // At least one such line for each of the two cut answers: the log gives the length in place of
    // the content.
    EXPECT_GE(Testing::LogCount("bytes not shown"), 2);
    // Looks for the field names, which would show up if any part of the JSON around them were
    // logged. The last is sought with its quotes, so that it matches the JSON field and not the
    // bare word.
    for (const char* secret : {"playerToken", "encryptedPlayerToken", "sessionApiKey", "\"sessionId\""})
    {
        EXPECT_EQ(Testing::LogCount(secret), 0) << secret;
    }
}

TEST_F(GameOnServicesTest, AnAnswerOfRawBytesOrOfHugeLengthShowsAtMostAShortEscapedPrefix)
{
    GameOnManager manager("Ann");
    const auto list = [&] {
        return Run(manager.GetTournamentsAsync(Enums::TournamentStatus::Live, Enums::TournamentPeriod::All,
                                               Enums::TournamentParticipantType::Individual, std::nullopt,
                                               PlayerAttributes{{"event_type", "event_tournament"}}));
    };
    // Registers and authenticates first, so that what follows fails on the tournament list and not
    // on an earlier step.
    ASSERT_TRUE(list().IsSuccess());
    Testing::AllowError("GameOnManager: ");
    // Holds a logged line to under 1024 characters and to no raw NUL, escape or carriage return.
    const auto shown = [](const std::string& line) {
        EXPECT_LT(line.size(), 1024U) << "a short prefix, not the answer";
        EXPECT_TRUE(std::ranges::none_of(line, [](char c) { return c == '\0' || c == '\x1b' || c == '\r'; }))
            << "nothing raw in it";
    };

    // Random bytes, NULs and escapes among them, as an error answer's body.
    ASSERT_TRUE(services.Switches().Arm("error,status=500,method=GET,path=/v1/tournaments"));
    // Both switches apply to the same request: the one above sets the status, this one the body.
    ASSERT_TRUE(services.Switches().Arm("garbage,bytes=50000,method=GET,path=/v1/tournaments"));
    Testing::ExpectError("JSON deserialization exception [500]");
    EXPECT_FALSE(list().IsSuccess());
    const std::vector<std::string> garbage = Testing::LogLines("JSON deserialization exception [500]");
    ASSERT_EQ(garbage.size(), 1U);
    shown(garbage[0]);
    // The full size stands at the end of the line, so the log still tells how long the body was
    // although just its start is shown.
    EXPECT_THAT(garbage[0], testing::EndsWith("(50000 bytes)"));

    // Far more than the list can need: refused at its head, and nothing of it shown.
    ASSERT_TRUE(services.Switches().Arm("garbage,bytes=300000000,method=GET,path=/v1/tournaments"));
    Testing::ExpectError("The answer is longer than");
    EXPECT_FALSE(list().IsSuccess());
    const std::vector<std::string> huge = Testing::LogLines("The answer is longer than");
    ASSERT_EQ(huge.size(), 1U);
    shown(huge[0]);
}

// Here the answer is valid JSON, and the control bytes appear once its message has been decoded,
// so escaping the raw body would not be enough.
TEST_F(GameOnTest, AnErrorMessageWithControlBytesIsLoggedAsAShortEscapedPrefix)
{
    api->SetSessionId("s1");
    const std::string message = "Bad\\u0000\\u001b[2J\\r" + std::string(10000, 'x');
    Route("POST /v1/matches/m1/enter", Answer{400, R"({"errorCode":2,"message":")" + message + R"("})"});
    Testing::ExpectError("[2] Request: ");
    EXPECT_EQ(Run(api->EnterMatch(EnterMatchRequest("m1", std::nullopt))).ErrorCode, 2);
    const std::vector<std::string> logged = Testing::LogLines("[2] Request: ");
    ASSERT_EQ(logged.size(), 1U);
    EXPECT_THAT(logged[0], testing::HasSubstr("Error: Bad\\x00\\x1b[2J\\r"));
    // The size counts the decoded message: 3 for "Bad", 1 each for the NUL, the escape and the
    // carriage return, 3 for "[2J", and 10,000 for the filling.
    EXPECT_THAT(logged[0], testing::HasSubstr("(10009 bytes)"));
    EXPECT_LT(logged[0].size(), 1024U);
    // A newline is not among the bytes looked for, since the client's own format puts one before
    // "Error:".
    EXPECT_TRUE(std::ranges::none_of(logged[0], [](char c) { return c == '\0' || c == '\x1b' || c == '\r'; }));
}

/// What the tournament manager does with each score: enter the match, then send the score with the entry's answer.
Routine<bool> SendScore(GameOnManager& manager, const std::string& matchId, const PlayerAttributes& attributes,
                        const std::vector<SubmitScoreRequestStat>& stats, std::optional<std::int64_t> score)
{
    // The routine holds its reference parameters as references, so the manager, the id, the
    // attributes and the stats must outlive it; the caller keeps them all until it is done.
    EnterMatchResponse entered = co_await manager.EnterMatchAsync(matchId, &attributes);
    // An absent match id also compares unequal to the text, so an entry that names no match ends
    // here too.
    if (entered.IsError() || entered.matchId != matchId)
    {
        co_return false;
    }
    // The entry's answer is moved because it is not needed again, and a copy of its texts could
    // take memory from the heap.
    const SubmitScoreResponse sent = co_await manager.SubmitScoreAsync(std::move(entered), stats, score);
    co_return sent.IsSuccess();
}

// Sends the same score three times for each type of tournament and counts the heap allocations
// from the second sending on. Reusing the room of earlier answers must not let old content
// through, which the checks after the loop look for.
TEST_F(GameOnServicesTest, AScoreSentAgainTakesNothingFromTheHeapAndStillReadsEachAnswerWhole)
{
    GameOnManager manager("Ann");
    // One tournament is scored by a plain score and the other by a stat, so both forms of the
    // request are counted.
    const struct
    {
        std::string type;
        std::vector<SubmitScoreRequestStat> stats;
        std::optional<std::int64_t> score;
    } tournaments[] = {
        // A type of 16 characters, beyond what a text holds without a block of its own.
        {"event_tournament", {}, 5},
        {"event_boardgame", {{"points", 5}}, std::nullopt},
    };
    for (const auto& tournament : tournaments)
    {
        // Built once, outside the counted stretch, so that its texts do not enter the count.
        const PlayerAttributes attributes{{"event_type", tournament.type}};
        const GetTournamentListResponse list =
            Run(manager.GetTournamentsAsync(Enums::TournamentStatus::Live, Enums::TournamentPeriod::All,
                                            Enums::TournamentParticipantType::Individual, std::nullopt, attributes));
        ASSERT_TRUE(list.IsSuccess() && list.tournaments && !list.tournaments->empty());
        const EnterTournamentResponse joined =
            Run(manager.EnterTournamentAsync(*list.tournaments->front().tournamentId, attributes));
        ASSERT_TRUE(joined.IsSuccess() && joined.matchId);
        for (int sending = 0; sending < 3; ++sending)
        {
            // Taken before the routine is made, so that the routine's own frame falls within the
            // count.
            const std::int64_t before = Testing::HeapAllocations();
            const Routine<bool> sent =
                SendScore(manager, *joined.matchId, attributes, tournament.stats, tournament.score);
            ASSERT_TRUE(Finish([&] { return sent.IsDone(); }));
            // The first of each type makes the room of its requests and answers.
            if (sending > 0)
            {
                // Compared before the result is read, so the count covers the sending alone.
                EXPECT_EQ(Testing::HeapAllocations() - before, 0) << tournament.type << " " << sending;
            }
            EXPECT_TRUE(sent.Result()) << tournament.type << " " << sending;
        }

        // A spent answer is read whole again, and a refusal carries nothing of the answer before it.
        const EnterMatchResponse again = Run(manager.EnterMatchAsync(*joined.matchId, &attributes));
        EXPECT_EQ(again.matchId, joined.matchId);
        EXPECT_EQ(again.tournamentId, list.tournaments->front().tournamentId);
        ASSERT_TRUE(services.Switches().Arm("tournament,event=" + tournament.type + ",do=stop"));
        const EnterMatchResponse closed = Run(manager.EnterMatchAsync(*joined.matchId, &attributes));
        EXPECT_EQ(closed.ErrorCode, 222);
        EXPECT_FALSE(closed.matchId.has_value());
    }
}

/// The tournament manager over the real client, with a plain match for each event type.
class PlainMatchManager final : public Tournaments::TournamentManagerAbstract<IPlayer, Tournaments::IWinPlayerName, int>
{
protected:
    Tournaments::IWinPlayerName* OpenWinPlayerName() override { return nullptr; }
    std::shared_ptr<Tournaments::IMatch> CreateMatch(const std::string&) override
    {
        return std::make_shared<Tournaments::Match>();
    }
    std::shared_ptr<Tournaments::IMatch> CreateMatch(const std::string& matchId, const std::string& metadata,
                                                     const Tournaments::ITournament& tournament,
                                                     const PlayerAttributes& attributes) override
    {
        // Filled in before it is handed back, unlike the match of the overload above, which starts
        // with nothing set.
        auto match = std::make_shared<Tournaments::Match>();
        match->Initialize(matchId, metadata, tournament, attributes);
        return match;
    }
    bool Fill(Tournaments::IMatch& match, const std::string& json) override
    {
        // The cast is unchecked and holds because both CreateMatch overloads make a Match. A
        // different type there would need a change here and in Serialize.
        return static_cast<bool>(FillFromJsonText(json, static_cast<Tournaments::Match&>(match)));
    }
    // Returns a reference to a text that the next call overwrites, so a caller has to use or copy
    // it before serializing another match.
    const std::string& Serialize(const Tournaments::IMatch& match) override
    {
        WriteJsonText(static_cast<const Tournaments::Match&>(match), serialized);
        return serialized;
    }

    // A member because Serialize returns a reference to it, which to a local would dangle.
    std::string serialized;
};

// Interrupts the sending of a score at different points and compares the service's total after
// each recovery. The totals run 50, 110, 120, 130 and 140 for both types; a score sent twice or
// lost would shift the total from there on.
TEST_F(GameOnServicesTest, AScoreWhoseAnswerWasLostIsCountedOnceAndARefusedOneIsSentAgain)
{
    Testing::AllowError("GameOnApi: ");
    // The match managers are given no session holder and find this one in the container. It serves
    // both types and both managers, so the player stays the same.
    Container::Register<IGameOnManager>(std::make_shared<GameOnManager>("Ann"));
    for (const std::string type : {"event_tournament", "event_boardgame"})
    {
        SCOPED_TRACE(type);
        auto manager = std::make_shared<PlainMatchManager>();
        manager->Initialize(nullptr);
        const auto found = Run(manager->FindTournamentToParticipateIn(type));
        ASSERT_TRUE(found.Success() && found.Content());
        const std::shared_ptr<Tournaments::IMatch> match =
            Run(manager->EnterToTournament(*found.Content())).Content().value_or(nullptr);
        ASSERT_NE(match, nullptr);
        // Reads the player's total from the board, or -1 when there is no row. It asks through the
        // first manager even after the second has taken over, so the number is the service's and
        // not a local sum.
        const auto held = [&] {
            const auto row = Run(manager->GetPlayerLeadberboardPosition(match));
            return row.Content() ? (*row.Content())->Score() : -1;
        };
        EXPECT_TRUE(Run(manager->SubmitScore(match, 50)).Success());

        // The service counts 20 and the answer is cut; a cut answer of the look-up that follows changes nothing.
        ASSERT_TRUE(services.Switches().Arm("cut,method=PUT,path=/v1/matches/"));
        // The caller is told of a failure although the 20 was counted, so the score is now in
        // doubt and not simply unsent.
        EXPECT_FALSE(Run(manager->SubmitScore(match, 20)).Success());
        ASSERT_TRUE(services.Switches().Arm("cut,method=GET,path=/v1/matches/"));
        EXPECT_FALSE(Run(manager->SubmitAllScores(match)).Success());
        // The next score, sent by the manager of the next run.
        auto next = std::make_shared<PlainMatchManager>();
        // Made anew, so what it knows of the match comes from the save, the score in doubt
        // included.
        next->Initialize(nullptr);
        const std::shared_ptr<Tournaments::IMatch> stored = next->GetSharedMatch(type);
        ASSERT_NE(stored, nullptr);
        EXPECT_TRUE(next->HasScoreForSubmit(stored.get()));
        EXPECT_TRUE(Run(next->SubmitScore(stored, 40)).Success());
        // 50 + 20 + 40 = 110. Sending the 20 again without asking the service first would give
        // 130.
        EXPECT_EQ(held(), 110);
        EXPECT_FALSE(next->HasScoreForSubmit(stored.get()));

        // A connection dropped before the service saw the score: all of it goes again with the next.
        ASSERT_TRUE(services.Switches().Arm("refuse,method=PUT,path=/v1/matches/"));
        EXPECT_FALSE(Run(next->SubmitScore(stored, 7)).Success());
        EXPECT_TRUE(Run(next->SubmitScore(stored, 3)).Success());
        // The 7 never arrived, so it goes out with the 3: 110 + 7 + 3 = 120.
        EXPECT_EQ(held(), 120);

        // A plain refusal keeps the score queued, and the next send carries it.
        ASSERT_TRUE(services.Switches().Arm("error,status=400,method=PUT,path=/v1/matches/"));
        EXPECT_FALSE(Run(next->SubmitScore(stored, 5)).Success());
        // A 400 says that the score was not taken, so the 5 waits in the queue and is not held in
        // doubt.
        EXPECT_THAT(*stored->ScoresToSubmit(), testing::ElementsAre(5));
        EXPECT_TRUE(Run(next->SubmitScore(stored, 5)).Success());
        // The queued 5 and the new 5 go together: 120 + 5 + 5 = 130.
        EXPECT_EQ(held(), 130);
        EXPECT_TRUE(stored->ScoresToSubmit()->empty());

        // A server's failure may come after the score was kept or before: the next send asks the service first, and
        // carries what it lacks.
        ASSERT_TRUE(services.Switches().Arm("error,status=503,method=PUT,path=/v1/matches/"));
        EXPECT_FALSE(Run(next->SubmitScore(stored, 5)).Success());
        // After a 503 the 5 is held as unsure, unlike the 5 that the 400 left in the queue.
        EXPECT_EQ(stored->UnsureScore(), 5);
        EXPECT_TRUE(Run(next->SubmitScore(stored, 5)).Success());
        // The total is 130 + 5 + 5 = 140 either way: if the service had kept the first 5 just the
        // new one is sent, otherwise both are.
        EXPECT_EQ(held(), 140);
        EXPECT_FALSE(next->HasScoreForSubmit(stored.get()));
    }
}

// An entry can succeed on the service and still give the game nothing to play. The manager has to
// report a failure and stay able to enter again.
TEST_F(GameOnServicesTest, AnEntryAnsweredWithoutItsMatchKeepsNoMatchAndTheNextEntryFindsIt)
{
    Container::Register<IGameOnManager>(std::make_shared<GameOnManager>("Ann"));
    auto manager = std::make_shared<PlainMatchManager>();
    manager->Initialize(nullptr);
    const auto found = Run(manager->FindTournamentToParticipateIn("event_tournament"));
    ASSERT_TRUE(found.Success() && found.Content());

    // The service enters the player, but its answer names no match to play in.
    ASSERT_TRUE(services.Switches().Arm("reply,status=200,body=empty,method=POST,path=/v1/tournaments/"));
    Testing::ExpectError("EnterToTournament. The answer names no match");
    EXPECT_FALSE(Run(manager->EnterToTournament(*found.Content())).Success());
    // Nothing may be kept for the type here, or the game would hold a match without an id.
    EXPECT_FALSE(manager->HasMatch("event_tournament"));

    // Uses the same tournament as before; although the player is already entered, the service
    // answers again, this time with the match.
    const auto entered = Run(manager->EnterToTournament(*found.Content()));
    ASSERT_TRUE(entered.Success() && entered.Content() && *entered.Content());
    EXPECT_TRUE(manager->HasMatch("event_tournament"));
    // A score that is accepted shows that the match found on the second entry can really be
    // played.
    EXPECT_TRUE(Run(manager->SubmitScore(*entered.Content(), 50)).Success());
}

} // namespace
} // namespace OrvelEngine::GameOn

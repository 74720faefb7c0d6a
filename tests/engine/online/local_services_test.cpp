/*
 * Runs the real clients for sign-in, leaderboards, assets, location and time against a local copy
 * of the services, started on a new store for each test. The fixture turns the values that the
 * services publish into the current endpoint and builds the AuthService from it. Tests then call
 * the clients through Run and use Switches to revoke tokens or to arm a fault for a chosen route.
 * What they check is the client's result together with what reached the log.
 */
#include "engine/online/auth_service.h"
#include "engine/online/leaderboard_service.h"
#include "engine/online/player_asset_service.h"
#include "engine/online/player_properties_provider.h"
#include "engine/online/server_time_provider.h"
#include "engine/resources/zip/zip_writer.h"
#include "platform/core/console.h"
#include "platform/json/json.h"
#include "platform/net/http.h"
#include "platform/services/local_accounts.h"
#include "platform/text/format.h"
#include "tests/engine/online/fake_backend.h"
#include "tests/support/log_watch.h"
#include "tools/services/local_services.h"

#include <gmock/gmock.h>

#include <regex>

namespace OrvelEngine::Services
{
namespace
{
using namespace Leaderboard::Models;

// A response model that reads just the members these tests need, mapped in two levels: the list of
// items, then the fields of each item.
struct Records final : Models::Response
{
    struct Item
    {
        std::string getUrl;
        std::string hash;
        Json meta;
        void MapJson(JsonMapper& json) { json.Member("getUrl", getUrl).Member("hash", hash).Member("meta", meta); }
    };
    void MapJson(JsonMapper& json) override { json.Member("items", items); }
    std::vector<Item> items;
};

/// The clients against a real copy of the local services on a fresh store.
class LocalServicesTest : public Testing::BackendTest
{
protected:
    // Port 0 lets the system choose a free port, so runs side by side don't collide. The country
    // given here is the one that the location test expects back.
    LocalServicesTest() : services(::Services::Options{.store = store.Path(), .port = 0, .country = "NL"})
    {
        EXPECT_TRUE(services.Start());
        // The values go through text and back, so the tests use an endpoint parsed from JSON
        // rather than one filled in by hand.
        const Result<ServicesEndpoint> endpoint = ServicesEndpoint::Parse(services.ClientValues().dump());
        EXPECT_TRUE(endpoint) << endpoint.Error();
        // Replaces the endpoint that the base fixture set for its own loopback server; the base
        // destructor clears this one too.
        ServicesEndpoint::SetCurrent(*endpoint);
        auth = std::make_shared<AuthService>(endpoint->BackendUrl(), "app.merge", playerId->id,
                                             endpoint->Signing("app.merge"), endpoint->passwordMarkers);
    }

    // Declared before the services, which take its path when they are constructed and are
    // destroyed before the folder goes.
    Testing::TempFolder store;
    ::Services::LocalServices services;
    std::shared_ptr<AuthService> auth;
};

TEST_F(LocalServicesTest, TheFirstStarsReachTheLeaderboardAmongTheBots)
{
    // Nothing registers the player here: the first post brings that about on its own.
    const auto leaderboard = std::make_shared<LeaderboardService>(*auth);
    leaderboard->SchedulePostScore("merge.stars", 150);
    leaderboard->SchedulePostAttributes(R"({"l":3})");
    EXPECT_TRUE(Run(leaderboard->WaitScoreSubmittion()));
    EXPECT_TRUE(Run(leaderboard->UpdatePlayer("Ann")).IsSuccess());

    for (const bool country : {true, false})
    {
        const GetLeadboardResponse table = Run(leaderboard->GetLeaderboard("merge.stars", 25, country));
        ASSERT_TRUE(table.IsSuccess());
        ASSERT_TRUE(table.Items && !table.Items->empty());
        // The member pointer serves as the predicate, so this finds the first row marked as the
        // player's.
        const auto own = std::ranges::find_if(*table.Items, &LeaderboardRecord::IsPlayer);
        ASSERT_NE(own, table.Items->end()) << "the player takes the last row when below the top";
        EXPECT_EQ(own->Name, "Ann");
        EXPECT_EQ(own->Score, 150);
        EXPECT_NE(own->PlayerId, playerId->id) << "a public id, never the account's name";
    }

    // Revoked tokens are renewed once, silently.
    services.Switches().Revoke();
    EXPECT_TRUE(Run(leaderboard->GetPlayerInfo()).IsSuccess());
}

TEST_F(LocalServicesTest, AnUploadedAssetIsFoundAgainByTheIdThatItsSignInProved)
{
    DovaDiz::ZipWriter zip;
    zip.AddBuffer("data.db", std::string_view("progress"));
    // Kept after the upload, so the size of the downloaded copy can be compared with it.
    const std::vector<std::uint8_t> bytes = *zip.FinalizeArchiveInMemory();
    const auto assets = std::make_shared<PlayerAssetService>(*auth);

    // The local sign-in carries the account's token, which registers the account first.
    const LocalAccounts google(services.BaseUrl(), "/google", "google",
                               [this](bool renew) { return auth->TokenForSignIn(renew); });
    const LocalSignInResult signedIn = Run(google.SignIn({"ann", "ann's secret"}));
    ASSERT_TRUE(signedIn.account) << signedIn.error;
    const std::string googleId = signedIn.account->userId;

    Models::Metadata upload;
    // The google_id stands beside the asset's own values, and the query below names nothing else,
    // so the record is found by that id alone.
    upload.Set("asset", Json{{"level", 7}, {"diamonds", 20}, {"gold", 300}}).Set("google_id", googleId);
    EXPECT_TRUE(Run(assets->PutAsset("mg", "zip", upload, std::string(bytes.begin(), bytes.end()))).IsSuccess());

    Models::Metadata query;
    query.Set("google_id", googleId);
    const Records found = Run(assets->GetAsset<Records>("mg", "zip", query));
    ASSERT_TRUE(found.IsSuccess());
    ASSERT_EQ(found.items.size(), 1U);
    EXPECT_EQ(found.items[0].meta["level"], 7);
    // The record's address is fetched with a plain HTTP request, without the AuthService. The
    // equal length shows that the archive went up and came back whole.
    HttpRequest download;
    download.url = found.items[0].getUrl;
    auto blob = Http::Send(download);
    EXPECT_EQ(Run(std::move(blob)).body.size(), bytes.size());

    Testing::ExpectError("assetBytes is null or empty");
    // An empty asset ends as an API error with its own log line, even though the metadata is the
    // same as in the upload that succeeded.
    EXPECT_EQ(Run(assets->PutAsset("mg", "zip", upload, "")).RequestResult, RequestResult::ApiError);
}

TEST_F(LocalServicesTest, ASignInWhoseAccountCantGiveItsTokenFailsRatherThanGoWithoutIt)
{
    const LocalAccounts google(services.BaseUrl(), "/google", "google",
                               [this](bool renew) { return auth->TokenForSignIn(renew); });
    Testing::AllowError("AuthService: ");
    // Neither an account that can't be made nor one whose session can't be renewed signs in without proving the id.
    ASSERT_TRUE(services.Switches().Arm("error,status=503,path=/prod/user/register"));
    EXPECT_FALSE(Run(google.SignIn({"ann", "ann's secret"})).account) << "the account was never made";
    ASSERT_EQ(Run(auth->TryRegister()), RequestResult::Success);
    // Now the account exists but its token is refused, and the 503 armed next stops the renewal.
    // The sign-in must fail here too instead of going on without a token.
    services.Switches().Revoke();
    ASSERT_TRUE(services.Switches().Arm("error,status=503,path=/prod/user/token"));
    const LocalSignInResult refused = Run(google.SignIn({"ann", "ann's secret"}));
    EXPECT_FALSE(refused.account) << "signed in with an id that the account never proved";

    // Renewed, the same sign-in proves the id, and the account's cloud saves are found under it.
    const LocalSignInResult signedIn = Run(google.SignIn({"ann", "ann's secret"}));
    ASSERT_TRUE(signedIn.account) << signedIn.error;
    Models::Metadata query;
    query.Set("google_id", signedIn.account->userId);
    const auto assets = std::make_shared<PlayerAssetService>(*auth);
    // Nothing was uploaded in this test, so success shows that the id is accepted for the account,
    // not that a record was found.
    EXPECT_TRUE(Run(assets->GetAsset<Records>("mg", "zip", query)).IsSuccess());
}

TEST_F(LocalServicesTest, ACutAnswerOfARegistrationOrANewTokenLeavesNoTokenInTheLog)
{
    Testing::AllowError("AuthService: ");
    Testing::AllowError("LeaderboardService: ");
    // The answer breaks off midway, so the client reports a failure. The fault is then spent, and
    // the same call made again succeeds.
    ASSERT_TRUE(services.Switches().Arm("cut,path=/prod/user/register"));
    EXPECT_NE(Run(auth->TryRegister()), RequestResult::Success);
    EXPECT_EQ(Run(auth->TryRegister()), RequestResult::Success);

    // A refused token is renewed through the token route, whose answer is cut too.
    const auto leaderboard = std::make_shared<LeaderboardService>(*auth);
    services.Switches().Revoke();
    ASSERT_TRUE(services.Switches().Arm("cut,path=/prod/user/token"));
    // The result is left unread because the renewal is meant to fail; the test is after what the
    // failure writes to the log.
    Run(leaderboard->GetPlayerInfo());
    // One such line for each of the two cut answers, with the body's size standing in for its
    // text. The member name "jwt" must not appear, since a logged body would bring the token with
    // it.
    EXPECT_GE(Testing::LogCount("bytes not shown"), 2);
    EXPECT_EQ(Testing::LogCount("jwt"), 0);
}

TEST_F(LocalServicesTest, EachRouteReadsNoMoreThanItsOwnBound)
{
    const auto leaderboard = std::make_shared<LeaderboardService>(*auth);
    // Registers up front, so the requests measured below don't have to obtain a token first.
    ASSERT_EQ(Run(auth->TryRegister()), RequestResult::Success);
    // Each row pairs a route with its byte limit and a call that uses it. The calls return
    // different models, which are cut down to the common Response so that one loop can read their
    // results. The leaderboard's limit is asked of a request for the same board and count as the
    // call beside it.
    const struct
    {
        const char* method;
        const char* path;
        std::int64_t bound;
        std::function<Models::Response()> request;
    } routes[] = {
        {"POST", "/prod/user/register", Models::AnswerBytes::Small,
         [&] { return Models::Response(Run(auth->Register())); }},
        {"GET", "/prod/leaderboard/player", Models::AnswerBytes::Small,
         [&] { return Models::Response(Run(leaderboard->GetPlayerInfo())); }},
        {"GET", "/prod/leaderboard", GetLeaderboardRequest(1, "merge.stars", 25, std::nullopt).MaxAnswerBytes(),
         [&] { return Models::Response(Run(leaderboard->GetLeaderboard("merge.stars", 25, false))); }},
    };
    EXPECT_LT(routes[0].bound, 8 * 1024) << "a token's answer needs a few kilobytes";
    for (const auto& route : routes)
    {
        SCOPED_TRACE(route.path);
        // The real answer padded with spaces, which leaves its JSON as it reads: whole at the bound, refused past it.
        const std::string padded = Format("method={0},path={1}", route.method, route.path);
        // For the register route, whose limit is 4096, the first fault pads the answer to 4096
        // bytes, which is accepted, and the second to 4097, which is refused.
        ASSERT_TRUE(services.Switches().Arm(Format("pad,bytes={0},{1}", route.bound, padded)));
        EXPECT_TRUE(route.request().IsSuccess());
        ASSERT_TRUE(services.Switches().Arm(Format("pad,bytes={0},{1}", route.bound + 1, padded)));
        Testing::ExpectError(Format("The answer is longer than {0} bytes. Request [200]", route.bound));
        // The refusal counts as a network error although the status was 200.
        EXPECT_EQ(route.request().RequestResult, RequestResult::NetworkError);
    }

    // An answer that says it is 300 MB long is refused at its head, and nothing of it is shown.
    services.Switches().Arm("garbage,bytes=300000000,path=/prod/user/register");
    Testing::ExpectError("The answer is longer than 4096 bytes");
    // The loop has already logged this message for the routes with the same limit, so the test
    // counts from here and reads the last line.
    const std::size_t before = Testing::LogLines("The answer is longer than 4096 bytes").size();
    EXPECT_EQ(Run(auth->Register()).RequestResult, RequestResult::NetworkError);
    const std::vector<std::string> refused = Testing::LogLines("The answer is longer than 4096 bytes");
    ASSERT_EQ(refused.size(), before + 1);
    EXPECT_LT(refused.back().size(), 200U);
}

TEST_F(LocalServicesTest, AGarbageAnswerIsLoggedAsAShortEscapedPrefix)
{
    // Registering and fetching the player first leaves the leaderboard query as the next request,
    // so both faults below meet it.
    const auto leaderboard = std::make_shared<LeaderboardService>(*auth);
    ASSERT_TRUE(Run(leaderboard->GetPlayerInfo()).IsSuccess());
    // Random bytes within the route's bound, control bytes, NULs and all, on an error status.
    services.Switches().Arm("garbage,bytes=80000,method=GET,path=/prod/leaderboard");
    services.Switches().Arm("error,status=500,method=GET,path=/prod/leaderboard");
    Testing::ExpectError("JSON deserialization exception");
    EXPECT_FALSE(Run(leaderboard->GetLeaderboard("merge.stars", 25, false)).IsSuccess());
    const std::vector<std::string> logged = Testing::LogLines("JSON deserialization exception");
    ASSERT_EQ(logged.size(), 1U);
    EXPECT_LT(logged[0].size(), 2048U) << "a short prefix, not the answer";
    // The whole length is logged beside the prefix, so the log still tells how large the answer
    // was.
    EXPECT_THAT(logged[0], testing::HasSubstr("(80000 bytes"));
    EXPECT_TRUE(std::ranges::none_of(logged[0], [](char c) { return c == '\0' || c == '\n' || c == '\x1b'; }))
        << "one line, with nothing raw in it";
}

/// A route of the backend with a deadline short enough for a test.
struct Hurried final : Models::Request
{
    Hurried() : Request(RequestHttpMethod::Get, "/leaderboard/player", Models::AnswerBytes::Small)
    {
        // Sets the 2 s on which the time limits in the test below rest.
        SetAnswerSeconds(2);
    }
};

TEST_F(LocalServicesTest, AnAnswerSentAByteASecondOrStalledAfterItsHeadEndsAtItsDeadlineWithoutHoldingAFrame)
{
    // A token is obtained beforehand, so the time measured belongs to the faulty request alone.
    ASSERT_EQ(Run(auth->TryRegister()), RequestResult::Success);
    // The stalls last 60 s, far beyond the deadline, so a request that ends within the limits was
    // ended by the client and not by the server.
    for (const char* fault : {"slow", "stall,after=0,seconds=60", "stall,after=1,seconds=60"})
    {
        SCOPED_TRACE(fault);
        ASSERT_TRUE(services.Switches().Arm(Format("{0},path=/prod/leaderboard/player", fault)));
        Testing::ExpectError("Request timeout. Request [");
        const auto started = std::chrono::steady_clock::now();
        // Sent directly instead of through a service, so that the request carries its own short
        // deadline.
        auto routine = static_cast<IRequestSender&>(*auth).PerformRequest<Models::Response>(Hurried());
        std::chrono::steady_clock::duration longestFrame{};
        // Steps frames by hand instead of calling Run, because each step has to be timed without
        // the 2 ms sleep. The 10 s cap ends the loop if the deadline doesn't work.
        while (!routine.IsDone() && std::chrono::steady_clock::now() - started < std::chrono::seconds(10))
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            const auto frame = std::chrono::steady_clock::now();
            StepFrames();
            longestFrame = std::max(longestFrame, std::chrono::steady_clock::now() - frame);
        }
        ASSERT_TRUE(routine.IsDone());
        const auto took = std::chrono::steady_clock::now() - started;
        EXPECT_EQ(routine.Result().RequestResult, RequestResult::NetworkError);
        // The lower limit shows that the request waited for its deadline of 2 s and didn't fail at
        // once, with 100 ms left for timer tolerance. The upper one leaves room for a slow
        // machine.
        EXPECT_GE(took, std::chrono::milliseconds(1900));
        EXPECT_LT(took, std::chrono::seconds(5));
        EXPECT_LT(longestFrame, std::chrono::milliseconds(250)) << "the transfer runs beside the frames";
    }
}

TEST_F(LocalServicesTest, TheLocationComesFromTheGeoRoute)
{
    const auto provider = std::make_shared<Social::PlayerPropertiesProvider>();
    // Empty until a lookup has succeeded; afterwards it holds the city, while a locale isn't among
    // the members this lookup fills.
    EXPECT_TRUE(provider->ToDictionary().empty());
    Run(provider->FetchLocation());
    EXPECT_EQ(provider->CountryCode(), "NL");
    EXPECT_TRUE(provider->ToDictionary().contains("city"));
    EXPECT_FALSE(provider->ToDictionary().contains("locale"));
}

TEST_F(LocalServicesTest, ATimeOrALocationCutShortOnItsWayIsNone)
{
    CloudStorage::ServerTimeProvider clock;
    Run(clock.GetTime());
    ASSERT_TRUE(clock.ServerTime());
    // That many milliseconds after the epoch falls in September 2020, so a value given in seconds
    // or cut short would fail here.
    EXPECT_GT(clock.ServerTime()->ToUnixMilliseconds(), 1'600'000'000'000);
    // Half of the digits, under a status of 200, are a time in the first weeks of 1970.
    ASSERT_TRUE(services.Switches().Arm("cut,path=/time"));
    Testing::ExpectError("ServerTimeProvider: Request error. ");
    // The same provider is asked again, so this also shows that a failed request drops the time
    // read before instead of leaving it in place.
    Run(clock.GetTime());
    EXPECT_FALSE(clock.ServerTime());

    const auto location = std::make_shared<Social::PlayerPropertiesProvider>();
    // Spent by the first lookup, so the second one on the same provider gets a whole answer.
    ASSERT_TRUE(services.Switches().Arm("cut,path=/geo/json/"));
    Run(location->FetchLocation());
    EXPECT_FALSE(location->CountryCode());
    Run(location->FetchLocation());
    EXPECT_EQ(location->CountryCode(), "NL") << "a lookup cut short is tried again";
}

} // namespace
} // namespace OrvelEngine::Services

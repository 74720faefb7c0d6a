#include "engine/online/auth_service.h"
#include "engine/online/leaderboard_service.h"
#include "engine/online/player_asset_service.h"
#include "engine/online/player_properties_provider.h"
#include "engine/resources/zip/zip_writer.h"
#include "platform/core/console.h"
#include "platform/json/json.h"
#include "platform/net/http.h"
#include "platform/services/local_accounts.h"
#include "tests/engine/online/fake_backend.h"
#include "tools/services/local_services.h"

#include <gmock/gmock.h>

#include <regex>

namespace OrvelEngine::Services
{
namespace
{
using namespace Leaderboard::Models;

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
    LocalServicesTest() : services(::Services::Options{.store = store.Path(), .port = 0, .country = "NL"})
    {
        EXPECT_TRUE(services.Start());
        const Result<ServicesEndpoint> endpoint = ServicesEndpoint::Parse(services.ClientValues().dump());
        EXPECT_TRUE(endpoint) << endpoint.Error();
        ServicesEndpoint::SetCurrent(*endpoint);
        auth = std::make_shared<AuthService>(endpoint->BackendUrl(), "app.merge", playerId->id,
                                             endpoint->Signing("app.merge"), endpoint->passwordMarkers);
    }

    Testing::TempFolder store;
    ::Services::LocalServices services;
    std::shared_ptr<AuthService> auth;
};

TEST_F(LocalServicesTest, TheFirstStarsReachTheLeaderboardAmongTheBots)
{
    const auto leaderboard = std::make_shared<LeaderboardService>(*auth);
    leaderboard->SchedulePostScore("merge.stars", 150);
    leaderboard->SchedulePostAttributes(R"({"l":3})");
    EXPECT_TRUE(Run(leaderboard->WaitScoreSubmittion()));
    EXPECT_TRUE(Run(leaderboard->UpdatePlayer("Ann")).IsSuccess());

    for (const bool country : {true, false})
    {
        const GetLeadboardResponse table = Run(leaderboard->GetLeaderboard("merge.stars", 25, country));
        ASSERT_TRUE(table.IsSuccess());
        ASSERT_FALSE(table.Items.empty());
        const auto own = std::ranges::find_if(table.Items, &LeaderboardRecord::IsPlayer);
        ASSERT_NE(own, table.Items.end()) << "the player takes the last row when below the top";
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
    const std::vector<std::uint8_t> bytes = *zip.FinalizeArchiveInMemory();
    const auto assets = std::make_shared<PlayerAssetService>(*auth);

    // The local sign-in carries the account's token, which registers the account first.
    const LocalAccounts google(services.BaseUrl(), "/google", "google",
                               [this](bool renew) { return auth->TokenForSignIn(renew); });
    const LocalSignInResult signedIn = Run(google.SignIn({"ann", "ann's secret"}));
    ASSERT_TRUE(signedIn.account) << signedIn.error;
    const std::string googleId = signedIn.account->userId;

    Models::Metadata upload;
    upload.Set("asset", Json{{"level", 7}, {"diamonds", 20}, {"gold", 300}}).Set("google_id", googleId);
    EXPECT_TRUE(Run(assets->PutAsset("mg", "zip", upload, std::string(bytes.begin(), bytes.end()))).IsSuccess());

    Models::Metadata query;
    query.Set("google_id", googleId);
    const Records found = Run(assets->GetAsset<Records>("mg", "zip", query));
    ASSERT_TRUE(found.IsSuccess());
    ASSERT_EQ(found.items.size(), 1U);
    EXPECT_EQ(found.items[0].meta["level"], 7);
    HttpRequest download;
    download.url = found.items[0].getUrl;
    auto blob = Http::Send(download);
    EXPECT_EQ(Run(std::move(blob)).body.size(), bytes.size());

    Testing::ExpectError("assetBytes is null or empty");
    EXPECT_EQ(Run(assets->PutAsset("mg", "zip", upload, "")).RequestResult, RequestResult::ApiError);
}

TEST_F(LocalServicesTest, ACutAnswerOfARegistrationOrANewTokenLeavesNoTokenInTheLog)
{
    Testing::AllowError("AuthService: ");
    Testing::AllowError("LeaderboardService: ");
    ASSERT_TRUE(services.Switches().Arm("cut,path=/prod/user/register"));
    EXPECT_NE(Run(auth->TryRegister()), RequestResult::Success);
    EXPECT_EQ(Run(auth->TryRegister()), RequestResult::Success);

    // A refused token is renewed through the token route, whose answer is cut too.
    const auto leaderboard = std::make_shared<LeaderboardService>(*auth);
    services.Switches().Revoke();
    ASSERT_TRUE(services.Switches().Arm("cut,path=/prod/user/token"));
    Run(leaderboard->GetPlayerInfo());
    EXPECT_GE(Testing::LogCount("bytes not shown"), 2);
    EXPECT_EQ(Testing::LogCount("jwt"), 0);
}

TEST_F(LocalServicesTest, AHugeGarbageAnswerIsCutShortAndLoggedAsAShortEscapedPrefix)
{
    std::vector<std::string> errors;
    const Console::ListenerId listener = Console::AddListener([&errors](const LogEntry& entry) {
        if (entry.IsError())
        {
            errors.emplace_back(entry.message);
        }
    });
    const auto leaderboard = std::make_shared<LeaderboardService>(*auth);
    const struct
    {
        const char* path;
        std::function<bool()> request;
    } routes[] = {
        {"/prod/user/register", [&] { return Run(auth->Register()).IsSuccess(); }},
        {"/prod/leaderboard", [&] { return Run(leaderboard->GetLeaderboard("merge.stars", 25, false)).IsSuccess(); }},
    };
    for (const auto& route : routes)
    {
        SCOPED_TRACE(route.path);
        errors.clear();
        // Far more than any answer of the services, and no JSON at all: control bytes, NULs and all.
        services.Switches().Arm(std::string("garbage,bytes=300000000,path=") + route.path);
        Testing::ExpectError("JSON deserialization exception");
        EXPECT_FALSE(route.request());
        const auto logged = std::ranges::find_if(errors, [](const std::string& line) {
            return line.find("JSON deserialization exception") != std::string::npos;
        });
        ASSERT_NE(logged, errors.end());
        EXPECT_LT(logged->size(), 2048U) << "a short prefix, not the answer";
        std::smatch held;
        ASSERT_TRUE(std::regex_search(*logged, held, std::regex(R"(\((\d+) bytes(?: not shown)?\)$)")));
        EXPECT_LE(std::stoll(held[1]), Models::Request::DefaultMaxAnswerBytes)
            << "the answer was read no further than its bound";
        EXPECT_TRUE(std::ranges::none_of(*logged, [](char c) { return c == '\0' || c == '\n' || c == '\x1b'; }))
            << "one line, with nothing raw in it";
    }
    Console::RemoveListener(listener);
}

TEST_F(LocalServicesTest, TheLocationComesFromTheGeoRoute)
{
    const auto provider = std::make_shared<Social::PlayerPropertiesProvider>();
    EXPECT_TRUE(provider->ToDictionary().empty());
    Run(provider->FetchLocation());
    EXPECT_EQ(provider->CountryCode(), "NL");
    EXPECT_TRUE(provider->ToDictionary().contains("city"));
    EXPECT_FALSE(provider->ToDictionary().contains("locale"));
}

} // namespace
} // namespace OrvelEngine::Services

/*
 * Checks what PlayerAssetService puts on the wire for an upload and for a query, and that bad
 * arguments end in an error result with nothing sent. DirectSender takes the place of a sender
 * with a real account: it hands each request to PerformRequestAs with a fixed token and header. A
 * test runs a call to its end with Run, then reads what the fake backend received through Seen, in
 * order of arrival.
 */
#include "engine/core/app_global.h"
#include "engine/core/app_info.h"
#include "engine/online/auth_models.h"
#include "engine/online/player_asset_service.h"
#include "engine/online/request_sender_abstract.h"
#include "tests/engine/online/fake_backend.h"

#include <gmock/gmock.h>

namespace OrvelEngine::Services
{
namespace
{
using Testing::Answer;

/// Sends without an account of its own, straight to the fake backend.
struct DirectSender final : IRequestSender, RequestSenderAbstract<Auth::Models::ErrorModel>
{
    explicit DirectSender(std::string base) : RequestSenderAbstract(std::move(base), "DirectSender") {}
    std::optional<std::string> AuthToken() const override { return "tok"; }
    Routine<std::shared_ptr<Models::Response>> Send(std::shared_ptr<const Models::Request> request,
                                                    ResponseFactory make) override
    {
        return PerformRequestAs(std::move(request), &headers, make);
    }
    // Reports that no new session was made, so an unauthorised answer is not sent again.
    Routine<bool> GenerateNewSession() override { co_return false; }
    void HandleRequestErrorModel(const HttpResponse&, const Auth::Models::ErrorModel&, Models::Response&) override {}
    AuthHeaders headers{{"Authorization", "Bearer tok"}};
};

using PlayerAssetServiceTest = Testing::BackendTest;

TEST_F(PlayerAssetServiceTest, UploadsNameThePlatformAndQueriesAskForOneItem)
{
    Route("PUT /prod/asset", Answer{200, "{}"});
    Route("GET /prod/asset", Answer{200, R"({"items":[]})"});
    DirectSender sender(Backend());
    PlayerAssetService assets(sender);
    Models::Metadata metadata;
    metadata.Set("flag", false);

    // The upload runs with the flag set and the query with it cleared, so the two expected
    // addresses below belong to different settings.
    AppGlobal::SetIsSandbox(true);
    EXPECT_TRUE(Run(assets.PutAsset("mg", "zip", metadata, "PK")).IsSuccess());
    AppGlobal::SetIsSandbox(false);
    EXPECT_TRUE(Run(assets.GetAsset<Models::Response>("mg", "zip", metadata)).IsSuccess());

    const std::string m = "m=" + metadata.EncodeToString();
    const auto put = Seen("/prod/asset")[0];
    EXPECT_EQ(put.query, "f=mg._dev." + playerId->id + ".zip&" + m + "&v=" + AppInfo::Version() + "&auth=tok");
    EXPECT_EQ(put.body, "PK");
    EXPECT_EQ(put.Header("Content-Type"), "application/octet-stream");
    // The sender passes its headers for both calls, yet the upload's token travels as auth=tok in
    // the address and must not be repeated in a header. The query below does the reverse.
    EXPECT_EQ(put.Header("Authorization"), "");
    const auto get = Seen("/prod/asset")[1];
    EXPECT_EQ(get.query, "id=mg." + playerId->id + ".zip&" + m + "&l=1");
    EXPECT_EQ(get.Header("Authorization"), "Bearer tok");
}

TEST_F(PlayerAssetServiceTest, BadArgumentsNeverReachTheBackend)
{
    DirectSender sender(Backend());
    PlayerAssetService assets(sender);
    Models::Metadata metadata;
    Testing::ExpectError("Incorrect argument metadata");
    EXPECT_EQ(Run(assets.GetAsset<Models::Response>("mg", "zip", metadata)).RequestResult, RequestResult::ApiError);
    // One entry gets the metadata past the first check, so the next two calls fail on the empty
    // bytes and the empty app id.
    metadata.Set("google_id", "1");
    Testing::ExpectError("assetBytes is null or empty");
    EXPECT_EQ(Run(assets.PutAsset("mg", "zip", metadata, "")).HttpResponseCode, 0);
    Testing::ExpectError("Incorrect argument appId");
    EXPECT_TRUE(Run(assets.PutAsset("", "zip", metadata, "PK")).IsError());
    EXPECT_TRUE(Seen().empty());
}

} // namespace
} // namespace OrvelEngine::Services

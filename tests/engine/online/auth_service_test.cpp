/*
 * Runs AuthService against a local fake backend and checks how it registers a player, keeps the
 * token and renews it when a request is rejected. The fixture's routes hand out numbered tokens
 * and accept only the newest, so a test makes the current token stale just by moving the counter.
 * A request for player info then drives the whole path: registration if there is no token, the
 * call, a 401, a renewal and the repeated call. Tests replace single routes to make one of those
 * steps fail, then look at the requests seen, the stored settings and the log.
 */
#include "engine/core/app_global.h"
#include "engine/online/auth_service.h"
#include "engine/online/leaderboard_service.h"
#include "platform/json/json.h"
#include "platform/os/settings.h"
#include "tests/engine/online/fake_backend.h"
#include "tests/support/log_watch.h"

#include <gmock/gmock.h>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>

namespace OrvelEngine::Services
{
namespace
{
using Testing::Answer;
using Testing::SeenRequest;
using namespace Leaderboard::Models;

// Each character adds 6 bits to the group, and a byte is taken off the top as soon as 8 are
// waiting. For "QUI=" the values are 16, 20 and 8: after the second, 12 bits are held and the
// upper 8 give 65, 'A'; after the third, 10 are held and give 66, 'B'. The padding ends the loop.
// Bits already used stay in the group, which is why the byte is masked.
std::string DecodeBase64(const std::string& text)
{
    const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string bytes;
    int bits = 0;
    std::uint32_t group = 0;
    for (const char c : text)
    {
        if (c == '=')
        {
            break;
        }
        group = (group << 6) | static_cast<std::uint32_t>(alphabet.find(c));
        if ((bits += 6) >= 8)
        {
            bits -= 8;
            bytes += static_cast<char>((group >> bits) & 0xFF);
        }
    }
    return bytes;
}

class AuthServiceTest : public Testing::BackendTest
{
protected:
    AuthServiceTest()
    {
        // Registration and renewal draw on the same counter, so the first registration gives tok1
        // and any later token makes the earlier ones stale.
        Route("POST /prod/user/register", [this](const SeenRequest&) {
            return Answer{200, R"({"jwt":"tok)" + std::to_string(++tokens) + R"("})"};
        });
        Route("POST /prod/user/token", [this](const SeenRequest&) {
            return Answer{200, R"({"jwt":"tok)" + std::to_string(++tokens) + R"("})"};
        });
        // Accepts only the newest token.
        Route("GET /prod/leaderboard/player", [this](const SeenRequest& request) {
            return request.Header("Authorization") == "Bearer tok" + std::to_string(tokens)
                       ? Answer{200, R"({"name":"ann"})"}
                       : Answer{401, R"({"error":"unauthorized","message":"token"})"};
        });
    }

    std::shared_ptr<AuthService> MakeAuth(const std::string& app = "app.merge")
    {
        const ServicesEndpoint& endpoint = *ServicesEndpoint::Current();
        return std::make_shared<AuthService>(Backend(), app, playerId->id, endpoint.Signing(app),
                                             endpoint.passwordMarkers);
    }

    static Routine<PlayerInfoResponse> Info(IRequestSender& sender)
    {
        return sender.PerformRequest<PlayerInfoResponse>(PlayerInfoRequest(1));
    }

    // The number of the newest token. A test that sets it to 5 makes tok1 invalid, and the next
    // renewal hands out tok6. It is atomic because route handlers run beside the test's own
    // thread: the gated renewal below waits inside one while the test goes on.
    std::atomic<int> tokens = 0;
};

TEST_F(AuthServiceTest, CallsAtOnceRegisterOnceAndSendWithTheNewToken)
{
    // Another player's entry is in the settings beforehand, to show that saving this player's
    // token adds to the stored object and does not overwrite it.
    Settings::SetString(AuthService::SerializationKeyName, R"({"someone-else":{"jwt":"theirs"}})");
    const auto auth = MakeAuth();
    auto first = Info(*auth);
    // Both calls exist before either is run to its end, so neither can find a token left by the
    // other; they have to share one registration.
    auto second = Info(*auth);
    EXPECT_TRUE(Run(std::move(first)).IsSuccess());
    EXPECT_TRUE(Run(std::move(second)).IsSuccess());

    EXPECT_EQ(Seen("/prod/user/register").size(), 1U);
    const Json body = *ParseJson(Seen("/prod/user/register")[0].body);
    EXPECT_EQ(body["app"], "app.merge");
    EXPECT_EQ(body["name"], playerId->id);
    const Json stored = *ParseJson(Settings::GetString(AuthService::SerializationKeyName));
    EXPECT_EQ(stored["someone-else"]["jwt"], "theirs");
    EXPECT_EQ(stored[playerId->id]["jwt"], "tok1");

    // The services reverse the password: Base64, then the signing value, then the markers around the reversed name.
    const std::string signing = ServicesEndpoint::Current()->Signing("app.merge");
    std::string bytes = DecodeBase64(body["pass"].get<std::string>());
    for (std::size_t i = 0; i < bytes.size(); ++i)
    {
        // XOR with the same value undoes itself. The signing value is repeated as often as the
        // length needs, so the index wraps round.
        bytes[i] = static_cast<char>(bytes[i] ^ signing[i % signing.size()]);
    }
    ASSERT_EQ(bytes.size(), playerId->id.size() + 2);
    EXPECT_EQ(static_cast<std::uint8_t>(bytes.front()), 0x5A);
    EXPECT_EQ(static_cast<std::uint8_t>(bytes.back()), 0xA5);
    // Reads backwards while leaving out both markers: rbegin() + 1 skips the last byte and rend()
    // - 1 stops before the first. For a name "ann" the bytes are 5A, n, n, a, A5, and this gives
    // "ann" again.
    EXPECT_EQ(std::string(bytes.rbegin() + 1, bytes.rend() - 1), playerId->id);
}

TEST_F(AuthServiceTest, RequestsRejectedDuringARenewalShareIt)
{
    const auto auth = MakeAuth();
    EXPECT_EQ(Run(auth->TryRegister()), RequestResult::Success);
    tokens = 5; // the backend has moved on: tok1 is no longer accepted

    // The renewal's answer is held until the game has read all three rejections, so that each of them comes while it
    // runs, however the requests' threads are scheduled.
    struct Gate
    {
        void Open()
        {
            // The flag changes under the mutex, so a handler that has just found it false cannot
            // miss the notification before it starts to wait. Opening twice does no harm.
            const std::lock_guard lock(mutex);
            open = true;
            opened.notify_all();
        }
        std::mutex mutex;
        std::condition_variable opened;
        bool open = false;
    };
    // Shared with the route's handler, so the gate lives as long as the handler does, even past
    // the end of the test body.
    const auto gate = std::make_shared<Gate>();
    // A shared_ptr made with a deleter calls it even for a null pointer. The gate therefore opens
    // however the test is left, including through a failed ASSERT, and the handler's thread is not
    // left waiting.
    const std::shared_ptr<void> openedAtTheEnd(nullptr, [gate](void*) { gate->Open(); });
    Route("POST /prod/user/token", [this, gate](const SeenRequest&) {
        std::unique_lock lock(gate->mutex);
        gate->opened.wait(lock, [&] { return gate->open; });
        return Answer{200, R"({"jwt":"tok)" + std::to_string(++tokens) + R"("})"};
    });

    std::vector<Routine<PlayerInfoResponse>> calls;
    for (int i = 0; i < 3; ++i)
    {
        calls.push_back(Info(*auth));
    }
    ASSERT_TRUE(Finish([] { return Testing::LogCount("Access token expired") == 3; }));
    gate->Open();
    for (auto& call : calls)
    {
        EXPECT_TRUE(Run(std::move(call)).IsSuccess());
    }
    EXPECT_EQ(Seen("/prod/user/token").size(), 1U);
    // The renewal is sent with the old token, and the three waiting calls then go out again with
    // the new one.
    EXPECT_EQ(Seen("/prod/user/token")[0].Header("Authorization"), "Bearer tok1");
}

TEST_F(AuthServiceTest, AnUnauthorisedTokenRequestIsAFailedRenewal)
{
    const auto auth = MakeAuth();
    EXPECT_EQ(Run(auth->TryRegister()), RequestResult::Success);
    Route("POST /prod/user/token", Answer{401, R"({"error":"revoked","message":""})"});
    tokens = 5;
    EXPECT_EQ(Run(Info(*auth)).HttpResponseCode, 401);
    EXPECT_EQ(Run(Info(*auth)).HttpResponseCode, 401) << "the flag was cleared: a second renewal runs";
    // One renewal for each call: a rejected renewal is handed to the caller as 401 and is not
    // tried again within the same call.
    EXPECT_EQ(Seen("/prod/user/token").size(), 2U);
    EXPECT_EQ(*auth->AuthToken(), "tok1");
}

TEST_F(AuthServiceTest, AnAnswerWithoutATokenChangesNothing)
{
    const auto auth = MakeAuth();
    // A token that a header cannot carry would fail every later request before it left, and none would renew it.
    const struct
    {
        const char* answer;
        const char* log;
    } unusable[] = {
        {R"({"status":"ok"})", "The answer holds no token"},
        {R"({"jwt":"tok1\r\nX-Other: 1"})", "The answer's token is not one that a header can carry"},
        {R"({"jwt":"tok\u00001"})", "The answer's token is not one that a header can carry"},
    };
    // The escapes stand in raw strings, so it is the JSON reader that turns them into a real line
    // break and a zero character inside the token. Each round must leave the service unregistered
    // and the settings empty, which also gives the next round a clean start.
    for (const auto& answer : unusable)
    {
        Route("POST /prod/user/register", Answer{200, answer.answer});
        Testing::ExpectError(answer.log);
        EXPECT_EQ(Run(auth->TryRegister()), RequestResult::ApiError) << answer.answer;
        EXPECT_FALSE(auth->IsRegistered());
        EXPECT_FALSE(Settings::HasKey(AuthService::SerializationKeyName));
    }
    EXPECT_TRUE(Seen("/prod/leaderboard/player").empty());

    Route("POST /prod/user/register", Answer{200, R"({"jwt":"tok1"})"});
    EXPECT_EQ(Run(auth->TryRegister()), RequestResult::Success);
    Route("POST /prod/user/token", Answer{200, R"({})"});
    tokens = 5;
    Testing::ExpectError("The answer holds no token");
    // The renewal was answered with 200 but without a token, so the caller still gets the 401 of
    // its own request, and tok1 is kept instead of being wiped.
    EXPECT_EQ(Run(Info(*auth)).HttpResponseCode, 401);
    EXPECT_EQ(*auth->AuthToken(), "tok1");
}

TEST_F(AuthServiceTest, AStoredTokenThatAHeaderCannotCarryIsMadeAgain)
{
    // Kept by a version that stored any token it was given, or damaged on the disk: sent, it would fail every
    // request before it left, and no answer of 401 would ever renew it.
    for (const char* stored : {R"("tok0\r\nX-Other: 1")", R"("tok\u00000")", R"("")"})
    {
        SCOPED_TRACE(stored);
        Settings::SetString(AuthService::SerializationKeyName,
                            "{\"" + playerId->id + R"(":{"jwt":)" + stored + R"(},"someone-else":{"jwt":"theirs"}})");
        // Compared as a string_view to compare the text and not the pointers. This one value is
        // dropped without an error in the log, so none is announced for it.
        if (std::string_view(stored) != R"("")")
        {
            Testing::ExpectError("The stored token is not one that a header can carry");
        }
        const auto auth = MakeAuth();
        EXPECT_FALSE(auth->IsRegistered());
        EXPECT_TRUE(Run(Info(*auth)).IsSuccess());
        const Json kept = *ParseJson(Settings::GetString(AuthService::SerializationKeyName));
        // The counter runs on through the rounds, as each of them registers anew, so the expected
        // token is built from it and not written out.
        EXPECT_EQ(kept[playerId->id]["jwt"], "tok" + std::to_string(tokens));
        EXPECT_EQ(kept["someone-else"]["jwt"], "theirs");
    }
}

TEST_F(AuthServiceTest, AServersErrorReachesTheLogShortAndEscaped)
{
    const std::string longTail(400, 'x');
    Route("POST /prod/user/register", Answer{500, R"({"error":"first\nsecond )" + longTail + R"("})"});
    const auto auth = MakeAuth();
    // The server's JSON holds a real line break once it is read; the raw string here expects it in
    // the log as a backslash and an n, so one message cannot spread over two log lines. The start
    // of the tail is logged, but the full 400 characters must not be.
    Testing::ExpectError(R"(first\nsecond xx)");
    EXPECT_NE(Run(auth->TryRegister()), RequestResult::Success);
    EXPECT_EQ(Testing::LogCount(longTail), 0);
}

TEST_F(AuthServiceTest, AStoredTokenThatCantBeReadIsNotLogged)
{
    // Cut short inside the token, the reader's error would end with what it read of it.
    Settings::SetString(AuthService::SerializationKeyName,
                        "{\"" + playerId->id + R"(":{"jwt":"eyJhbGciOiJIUzI1NiJ9.cut-secret-part)");
    // Announced before the service is made, because its constructor already reads the stored
    // token.
    Testing::ExpectError("parse error");
    const auto auth = MakeAuth();
    EXPECT_FALSE(auth->IsRegistered());
    EXPECT_EQ(Testing::LogCount("cut-secret-part"), 0);
}

TEST_F(AuthServiceTest, WithoutANetworkNothingButTheRegistrationIsTried)
{
    const auto auth = MakeAuth();
    // The service has no token yet, so the call must register first. That failure is what the
    // caller receives, and nothing is written to the settings.
    server.Stop();
    EXPECT_EQ(Run(Info(*auth)).RequestResult, RequestResult::NetworkError);
    EXPECT_FALSE(Settings::HasKey(AuthService::SerializationKeyName));
}

TEST_F(AuthServiceTest, ASandboxPurchaseSendsOnlyTheFlagsThatAreSet)
{
    Route("POST /prod/purchase/make", Answer{200, R"({"status":"valid","iapId":"i1"})"});
    AppGlobal::SetIsSandbox(true);
    const auto auth = MakeAuth("app.merge.dev");
    const auto answer = Run(auth->MakePurchase("gems_1", false, Json::object(), "u1", "i1"));
    // The sandbox setting is global, so it is put back as soon as the request has been answered,
    // before any check.
    AppGlobal::SetIsSandbox(false);
    EXPECT_EQ(answer.Status, "valid");
    const Json body = *ParseJson(Seen("/prod/purchase/make")[0].body);
    EXPECT_EQ(body["sandbox"], true);
    // A flag that is false is left out of the body altogether, not sent as false.
    EXPECT_FALSE(body.contains("subscription"));
    EXPECT_EQ(body["platform"], "google");
    // The test did not register beforehand; the purchase did so on demand and was then sent with
    // the first token.
    EXPECT_EQ(Seen("/prod/purchase/make")[0].Header("Authorization"), "Bearer tok1");
}

} // namespace
} // namespace OrvelEngine::Services

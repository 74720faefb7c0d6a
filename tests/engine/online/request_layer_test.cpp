/*
 * Checks the request layer from the outgoing bytes to the result a caller sees, and the helpers
 * that prepare answers for the log. Client adds to RequestSenderAbstract a token, headers and a
 * renewal that a test can make fail, and it records the error models it is given. RequestLayerTest
 * sends a Probe through it to the fake backend, then compares the requests received with the Named
 * that came back. Renewing changes the client's token and headers, so within a test the order of
 * the sends matters. The log helpers are tested without a server, as plain text in and text out.
 */
#include "engine/core/net/answer_for_log.h"
#include "engine/online/auth_service.h"
#include "engine/online/request_sender_abstract.h"
#include "engine/online/shown_answer.h"
#include "platform/json/json_mapper.h"
#include "platform/os/settings.h"
#include "tests/engine/online/fake_backend.h"
#include "tests/support/loopback_server.h"

#include <gmock/gmock.h>

namespace OrvelEngine::Services
{
namespace
{
using Testing::Answer;
using testing::ElementsAre;
using Testing::SeenRequest;

// Maps a text, a flag and a number, so that one request shows how each kind looks at its default
// value, both in a JSON body and in a query string.
struct Probe final : Models::Request
{
    Probe(RequestHttpMethod method, AuthTokenPlace place = AuthTokenPlace::Header)
        : Request(method, "/probe", Models::AnswerBytes::Small)
    {
        SetTokenPlace(place);
    }
    void MapJson(JsonMapper& json) override { json.Member("id", id).Member("flag", flag).Member("l", l); }

    std::string id;
    bool flag = false;
    int l = 0;
};

/// Raw bytes with the token in the address, as an upload sends them.
struct Upload final : Models::Request
{
    Upload() : Request(RequestHttpMethod::PutBytes, "/probe", Models::AnswerBytes::Small)
    {
        // The address itself is now a credential, which matters when an answer redirects it to
        // another server.
        SetTokenPlace(AuthTokenPlace::QueryString);
        SetPayloadBytes("bytes");
    }
    void MapJson(JsonMapper&) override {}
};

// The tests take an empty name to mean that nothing was read from the body.
struct Named final : Models::Response
{
    void MapJson(JsonMapper& json) override { json.Member("name", name); }
    std::string name;
};

/// A client of its own, with a session that a test renews by hand.
class Client final : public RequestSenderAbstract<Auth::Models::ErrorModel>
{
public:
    explicit Client(std::string base) : RequestSenderAbstract(std::move(base), "Client") {}

    std::optional<std::string> AuthToken() const override { return token; }
    // The headers go in by address, so a resend after a renewal carries the new ones. The client
    // must outlive the routine for the same reason.
    Routine<Named> Send(Probe probe) { return PerformRequest<Named>(std::move(probe), &headers); }

    std::string token = "t0";
    bool renewals = true;
    int sessions = 0;
    std::vector<std::string> errors;
    AuthHeaders headers{{"Authorization", "Bearer t0"}};

protected:
    // Replaces the token and the headers even when renewals is false; that flag decides just what
    // the caller is told. A test can therefore tell a refused renewal from one whose new token is
    // refused.
    Routine<bool> GenerateNewSession() override
    {
        ++sessions;
        token = "t1";
        headers = {{"Authorization", "Bearer t1"}};
        co_return renewals;
    }
    // Keeps the text of an error model that could be read, so errors tells which failures got this
    // far.
    void HandleRequestErrorModel(const HttpResponse&, const Auth::Models::ErrorModel& error, Models::Response&) override
    {
        errors.push_back(error.Error);
    }
};

class RequestLayerTest : public Testing::BackendTest
{
protected:
    Named Send(Probe probe) { return Run(client.Send(std::move(probe))); }

    Client client{server.Url()};
};

TEST(ShownAnswerTest, CredentialRoutesShowNoBodyAndOthersHideTheirSecretsValues)
{
    // The first three addresses hide the body and show its length, even for a body cut off in the
    // middle: the first one has 22 bytes. Elsewhere the values of secret keys are hidden: one of
    // 16 characters keeps its last four, one of 8 keeps none. The last case has the word token
    // inside a value, behind an escaped quote, and must stay as it is.
    const struct
    {
        const char* url;
        const char* body;
        const char* shown;
    } cases[] = {
        {"http://127.0.0.1:1/prod/user/register", R"({"jwt":"eyJhbGciOiJIUz)", "(22 bytes not shown)"},
        {"http://127.0.0.1:1/v1/players/auth", R"({"sessionId":"abc"})", "(19 bytes not shown)"},
        {"http://127.0.0.1:1/social/login?x=1", "{}", "(2 bytes not shown)"},
        {"http://127.0.0.1:1/prod/asset?auth=***", R"({"items": [], "token" : "0123456789abcdef"})",
         R"({"items": [], "token" : "...cdef"})"},
        {"http://127.0.0.1:1/v1/matches/m1", R"({"a":"b","PlayerToken":"12345678","pass":"0123456789ab)",
         R"({"a":"b","PlayerToken":"...","pass":"...)"},
        {"http://127.0.0.1:1/v1/matches/m1", R"({"name":"session \" token","score":5})",
         R"({"name":"session \" token","score":5})"},
    };
    for (const auto& test : cases)
    {
        EXPECT_EQ(ShownAnswerBody(test.url, test.body), test.shown) << test.url << " " << test.body;
    }
    // The parser's message ends with the text it last read, which can be a piece of a secret, so
    // that tail is cut off.
    EXPECT_EQ(ShownReadError("[json.exception.parse_error.101] parse error: missing closing quote; last read: "
                             "'\"eyJhbG'"),
              "[json.exception.parse_error.101] parse error: missing closing quote");
}

TEST_F(RequestLayerTest, BodiesLeaveDefaultsOutAndQueriesKeepThemEncodedOnce)
{
    Route("POST /probe", Answer{200, R"({"name":"ann"})"});
    Route("PUT /probe", Answer{200, ""});
    Route("GET /probe", Answer{204, ""});

    Probe empty(RequestHttpMethod::Post);
    EXPECT_EQ(Send(empty).name, "ann");
    Send(Probe(RequestHttpMethod::Put));
    Probe query(RequestHttpMethod::Get, AuthTokenPlace::QueryString);
    // These characters would split or end a query string if sent raw. Encoded once, & becomes %26;
    // encoded twice, it would become %2526.
    query.id = "a&b#{c}";
    query.l = 1;
    const Named answer = Send(query);

    const std::vector<SeenRequest> seen = Seen("/probe");
    ASSERT_EQ(seen.size(), 3U);
    EXPECT_EQ(seen[0].body, R"({"id":""})") << "an empty text is a value, not a default";
    EXPECT_EQ(seen[0].Header("Content-Type"), "application/json");
    EXPECT_EQ(seen[0].Header("Authorization"), "Bearer t0");
    EXPECT_EQ(seen[1].body, R"({"id":""})");
    // The flag keeps its default here as flag=False, while the bodies above leave out both flag
    // and l.
    EXPECT_EQ(seen[2].query, "id=a%26b%23%7Bc%7D&flag=False&l=1&auth=t0");
    EXPECT_EQ(seen[2].Header("Authorization"), "") << "a token in the query goes nowhere else";
    // An empty body with status 204 is a success, so a caller cannot take an empty model for a
    // failure.
    EXPECT_TRUE(answer.IsSuccess());
    EXPECT_EQ(answer.HttpResponseCode, 204);
}

TEST_F(RequestLayerTest, AnswersBecomeOneOutcome)
{
    // An empty body is fine with status 200 but not with 500, and the text null is an error with
    // either kind of status. The 500 with a readable error model expects no log line, since the
    // handler receives it instead.
    const struct
    {
        int status;
        const char* body;
        RequestResult result;
        const char* error;
    } cases[] = {
        {200, "", RequestResult::Success, nullptr},
        {200, "not json", RequestResult::ApiError, "parse error"},
        {200, "null", RequestResult::ApiError, "The answer is null"},
        {500, R"({"error":"broken","message":"m"})", RequestResult::ApiError, nullptr},
        {500, "", RequestResult::ApiError, "Request [500]"},
        {502, "<html>", RequestResult::ApiError, "JSON deserialization exception [502]"},
        {403, "null", RequestResult::ApiError, "Deserialize object is null. null"},
    };
    for (const auto& item : cases)
    {
        Route("GET /probe", Answer{item.status, item.body});
        if (item.error != nullptr)
        {
            Testing::ExpectError(item.error);
        }
        const Named answer = Send(Probe(RequestHttpMethod::Get));
        EXPECT_EQ(answer.RequestResult, item.result) << item.status << " " << item.body;
        EXPECT_EQ(answer.HttpResponseCode, item.status) << item.body;
        EXPECT_EQ(answer.name, "") << "a failed read leaves no half-filled model";
    }
    // Of the seven answers one alone reaches the handler: the 500 with the JSON error. The empty
    // 500, the HTML and the null 403 hold no model to pass on.
    EXPECT_THAT(client.errors, ElementsAre("broken"));

    // A body that cannot be decoded is no success, even with nothing in it to read.
    Route("GET /probe", Answer{200, "not compressed", "gzip"});
    Testing::ExpectError("Request [200]");
    const Named undecodable = Send(Probe(RequestHttpMethod::Get));
    // The status stays 200 here, so callers must judge by RequestResult and not by the code.
    EXPECT_EQ(undecodable.RequestResult, RequestResult::ApiError);
    EXPECT_EQ(undecodable.HttpResponseCode, 200);

    server.Stop();
    const Named offline = Send(Probe(RequestHttpMethod::Get));
    EXPECT_EQ(offline.RequestResult, RequestResult::NetworkError);
    // With no answer there is no status, and 0 together with NetworkError tells this from a server
    // that refused.
    EXPECT_EQ(offline.HttpResponseCode, 0);
}

TEST(AnswerForLogTest, ALogLineShowsAShortEscapedPrefix)
{
    // The second text needs its length of 8, because a plain literal would end at the zero byte
    // after 1.2. Backslashes are doubled so that an escape in the log cannot be mistaken for text
    // of the answer. A text of exactly LoggedAnswerBytes is shown whole; one of 10000 is cut and
    // its full length added.
    const struct
    {
        std::string answer;
        std::string shown;
    } cases[] = {
        {R"({"error": "gone"})", R"({\"error\": \"gone\"})"},
        {std::string("1.2\0\x1b[2J", 8), "1.2\\x00\\x1b[2J"},
        {"two\r\nlines\tand \\", "two\\r\\nlines\\tand \\\\"},
        {"\xd0\x94\x7f", "\\xd0\\x94\\x7f"},
        {std::string(Net::LoggedAnswerBytes, 'a'), std::string(Net::LoggedAnswerBytes, 'a')},
        {std::string(10'000, 'b'), std::string(Net::LoggedAnswerBytes, 'b') + "... (10000 bytes)"},
    };
    for (const auto& item : cases)
    {
        EXPECT_EQ(Net::AnswerForLog(item.answer), item.shown);
    }
}

TEST_F(RequestLayerTest, ARedirectThatIsNotFollowedIsNoAnswer)
{
    // A request that carries credentials follows no redirect to another server, and what it then holds is the
    // redirect itself, not the answer: read as one, an empty redirect would count an upload or a score as stored.
    Testing::LoopbackServer other;
    int reached = 0;
    // Both handlers match any path, so a redirect followed by either kind of send would be
    // counted.
    other->Get(".*", [&reached](const httplib::Request&, httplib::Response&) { ++reached; });
    other->Put(".*", [&reached](const httplib::Request&, httplib::Response&) { ++reached; });
    other.Start();
    // One send carries its credentials in a header, the other in its address.
    const std::function<Named()> sends[] = {
        [&] { return Send(Probe(RequestHttpMethod::Get)); },
        [&] { return Run(client.PerformRequest<Named>(Upload(), &client.headers)); },
    };
    // The third redirect names no target and has a body that would read well as a Named; its name
    // must stay empty all the same.
    for (const Answer& redirect : {Answer{302, "", "", other.Url("/probe")}, Answer{307, "", "", other.Url("/probe")},
                                   Answer{302, R"({"name":"moved"})"}})
    {
        SCOPED_TRACE(redirect.status);
        Route("GET /probe", redirect);
        Route("PUT /probe", redirect);
        for (const auto& send : sends)
        {
            Testing::ExpectError("The answer redirects elsewhere. Request [");
            const Named answer = send();
            EXPECT_EQ(answer.RequestResult, RequestResult::ApiError);
            EXPECT_EQ(answer.HttpResponseCode, redirect.status);
            EXPECT_EQ(answer.name, "");
        }
    }
    EXPECT_EQ(reached, 0);

    // Within the same server the redirect is followed, credentials and all.
    Route("GET /probe", Answer{302, "", "", "/moved"});
    // Sends the received header back as the name, which lets the test see what the redirected
    // request carried.
    Route("GET /moved", [](const SeenRequest& request) {
        return Answer{200, R"({"name":")" + request.Header("Authorization") + R"("})"};
    });
    const Named moved = Send(Probe(RequestHttpMethod::Get));
    EXPECT_EQ(moved.RequestResult, RequestResult::Success);
    EXPECT_EQ(moved.name, "Bearer t0");
}

TEST_F(RequestLayerTest, AnUnauthorisedAnswerRenewsTheSessionOnceAndResends)
{
    // The first attempt carries t0 and gets 401; the renewal changes the headers to t1, and the
    // resend gets 200.
    Route("GET /probe", [](const SeenRequest& request) {
        return request.Header("Authorization") == "Bearer t1" ? Answer{200, R"({"name":"ok"})"} : Answer{401, ""};
    });
    EXPECT_EQ(Send(Probe(RequestHttpMethod::Get)).name, "ok");
    EXPECT_EQ(client.sessions, 1);

    // Now t1 is refused as well: one send, one renewal, one resend, then the 401 goes to the
    // caller. That takes sessions from 1 to 2.
    Route("GET /probe", Answer{401, R"({"error":"expired"})"});
    Testing::ExpectError("Can't create new session.");
    EXPECT_EQ(Send(Probe(RequestHttpMethod::Get)).HttpResponseCode, 401);
    EXPECT_EQ(client.sessions, 2) << "never a third attempt";

    // The renewal now reports failure, so the first 401 is final and the count of requests grows
    // by one, not two.
    client.renewals = false;
    const std::size_t before = Seen("/probe").size();
    EXPECT_EQ(Send(Probe(RequestHttpMethod::Get)).HttpResponseCode, 401);
    EXPECT_EQ(Seen("/probe").size(), before + 1) << "no resend after a failed renewal";
}

} // namespace
} // namespace OrvelEngine::Services

/*
 * Runs the HTTP client against servers on the loopback interface and checks what arrives there and
 * how each failure is reported. HttpTest starts a server whose routes echo, stream, redirect or
 * stall; Get adds the address to a request and blocks until the answer is there. Two routes hold
 * their handler until the fixture's promise is set, which its destructor does. Other tests count
 * threads and heap allocations around transfers, compare URL escaping with libcurl's, and try TLS
 * with a self-signed certificate and with a server that speaks none.
 */
#include "platform/net/http.h"

#include "platform/net/url_escapes.h"
#include "platform/objects/frame.h"
#include "tests/support/heap_count.h"
#include "tests/support/loopback_server.h"

#include <curl/curl.h>
#include <filesystem>
#include <future>
#include <gmock/gmock.h>
#include <openssl/x509.h>

namespace Platform
{
namespace
{

using httplib::Request;
using httplib::Response;

class HttpTest : public testing::Test
{
protected:
    HttpTest()
    {
        // Sends back the body, with the method and token in a header. Without a token the value
        // ends in a space, which is not part of a header's value, so the tests see just "HEAD".
        const auto echo = [](const Request& request, Response& response) {
            response.set_header("X-Seen", request.method + " " + request.get_header_value("X-Token"));
            response.set_content(request.body, "application/octet-stream");
        };
        server->Get("/echo", echo).Put("/echo", echo);
        server->Get("/text", [this](const Request&, Response& response) { response.set_content(text, "text/plain"); });
        // The same text as /text, but of a type that the server does not compress, so the answer
        // declares its full length.
        server->Get("/bytes", [this](const Request&, Response& response) {
            response.set_content(text, "application/octet-stream");
        });
        server->Get("/chunked", [this](const Request&, Response& response) {
            response.set_chunked_content_provider("text/plain", [this](size_t offset, httplib::DataSink& sink) {
                // Sends the 200,010 bytes as 200 pieces of 1,000 and a last one of 10. No length
                // is declared ahead, so a client learns the size only at the end.
                const size_t piece = std::min<size_t>(1000, text.size() - offset);
                sink.write(text.data() + offset, piece);
                if (offset + piece == text.size())
                {
                    sink.done();
                }
                return true;
            });
        });
        server->Get("/missing", [](const Request&, Response& response) {
            response.status = 404;
            response.set_content("no such page", "text/plain");
        });
        const auto go = [](const Request& request, Response& response) {
            // The test chooses the target with "to" and the kind of redirect with "status", which
            // is 302 when left out.
            const std::string status = request.get_param_value("status");
            response.set_redirect(request.get_param_value("to"), status.empty() ? 302 : std::stoi(status));
        };
        server->Get("/go", go).Put("/go", go).Post("/go", go);
        server->Post("/echo", echo);
        server->Get("/loop", [](const Request&, Response& response) { response.set_redirect("/loop"); });
        server->Get("/silent", [this](const Request&, Response&) { released.wait(); });
        server->Get("/stall", [this](const Request&, Response& response) {
            // Declares 4 bytes and sends 2, so a transfer's progress stays at exactly 0.5. Tests
            // wait for that value to know that the transfer is under way and stuck.
            response.set_content_provider(4, "application/octet-stream",
                                          [this](size_t, size_t, httplib::DataSink& sink) {
                                              sink.write("ab", 2);
                                              released.wait();
                                              return false;
                                          });
        });
        server.Start();
    }

    ~HttpTest() override
    {
        // The handlers of /silent and /stall wait for this. It has to come before the members are
        // destroyed, or those handlers would still be waiting when the server goes.
        release.set_value();
        Frame::Reset();
    }

    HttpResponse Get(const std::string& path, HttpRequest request = {})
    {
        request.url = server.Url(path);
        return Http::SendBlocking(std::move(request));
    }

    // The digits in front make a range easy to recognise, and the long run of one letter
    // compresses to far less than its length.
    const std::string text = "0123456789" + std::string(200'000, 'x');
    std::promise<void> release;
    std::shared_future<void> released = release.get_future();
    // Declared last and so destroyed first: its handlers use text and released.
    Testing::LoopbackServer server;
};

TEST_F(HttpTest, AnAwaitedRequestCarriesMethodHeadersAndBinaryBody)
{
    // The length is given because the body contains a zero byte, at which a plain literal would
    // end.
    const std::string body("a\0b\xff", 4);
    const Routine<HttpResponse> routine =
        Http::Send({.url = server.Url("/echo"), .method = "PUT", .headers = {{"X-Token", "t1"}}, .body = body});
    EXPECT_FALSE(routine.IsDone());
    // Nothing limits this loop, so a request that never finished would hang the test here.
    while (!routine.IsDone())
    {
        Frame::Step(0.01F);
    }
    EXPECT_EQ(routine.Result().status, 200);
    // The name is looked up in another case than the server sent it.
    EXPECT_EQ(routine.Result().Header("x-seen"), "PUT t1");
    EXPECT_EQ(routine.Result().body, body);
    EXPECT_EQ(routine.Result().declaredLength, 4);
    EXPECT_EQ(Get("/echo", {.method = "HEAD"}).Header("X-Seen"), "HEAD");
}

TEST_F(HttpTest, StreamsDecodedBodiesAndRanges)
{
    std::string streamed;
    // Returning true lets the transfer go on.
    const auto collect = [&streamed](std::string_view data) { return streamed += data, true; };
    const HttpResponse whole = Get("/text", {.onData = collect});
    EXPECT_EQ(whole.Header("Content-Encoding"), "gzip");
    // -1 means that no length is known: the body comes compressed, and the callback gets it
    // decoded.
    EXPECT_EQ(whole.declaredLength, -1);
    EXPECT_EQ(streamed, text);
    EXPECT_EQ(whole.body, "");

    // Both ends of a range count, so 2 to 5 is four bytes.
    const HttpResponse part = Get("/text", {.rangeStart = 2, .rangeEnd = 5});
    EXPECT_EQ(part.status, 206);
    EXPECT_EQ(part.body, "2345");

    // An error page must not end up in a download's file.
    streamed.clear();
    const HttpResponse missing = Get("/missing", {.onData = collect});
    EXPECT_TRUE(missing.IsProtocolError());
    EXPECT_EQ(missing.error, "HTTP/1.1 404 Not Found");
    EXPECT_EQ(missing.body, "no such page");
    EXPECT_EQ(streamed, "");
}

TEST_F(HttpTest, FollowsRedirectsButKeepsHeadersAndBodiesFromOtherServers)
{
    Testing::LoopbackServer other;
    other->Get("/", [](const Request&, Response& response) { response.set_content("other", "text/plain"); });
    other.Start();
    const HttpHeaders token = {{"X-Token", "t1"}};

    const auto shared = std::make_shared<const HttpHeaders>(token);

    // Within one server the token goes along, whether it comes from headers or from sharedHeaders.
    EXPECT_EQ(Get("/go?to=/echo", {.headers = token}).Header("X-Seen"), "GET t1");
    EXPECT_EQ(Get("/go?to=/echo", {.sharedHeaders = shared}).Header("X-Seen"), "GET t1");
    EXPECT_EQ(Get("/go?to=" + other.Url("/")).body, "other");
    // With headers of its own the request does not go on to another server: the caller gets the
    // 302 itself as the answer. Without them, one line above, it goes on and gets the page.
    EXPECT_EQ(Get("/go?to=" + other.Url("/"), {.headers = token}).status, 302);
    EXPECT_EQ(Get("/go?to=" + other.Url("/"), {.sharedHeaders = shared}).status, 302);
    // A body that would go on with the request stays too; one that the redirect drops lets it go on.
    EXPECT_EQ(Get("/go?to=" + other.Url("/") + "&status=307", {.method = "POST", .body = "secret"}).status, 307);
    EXPECT_EQ(Get("/go?to=" + other.Url("/") + "&status=303", {.method = "POST", .body = "secret"}).body, "other");
    // A redirect may not lead out of HTTP to a local file.
    EXPECT_EQ(Get("/go?to=file:///etc/passwd").transfer, TransferStatus::InvalidRequest);
    EXPECT_FALSE(Get("/loop").Succeeded());
}

TEST_F(HttpTest, AMovedUploadGoesOnWithItsMethodAndBody)
{
    // What each redirect leaves of a request with a body: the method the target sees, and the body it echoes.
    const struct
    {
        const char* method;
        int status;
        const char* seen;
        const char* body;
    } cases[] = {
        {"PUT", 301, "PUT", "bytes"}, {"PUT", 302, "PUT", "bytes"},   {"PUT", 307, "PUT", "bytes"},
        {"PUT", 308, "PUT", "bytes"}, {"PUT", 303, "GET", ""},        {"POST", 302, "GET", ""},
        {"POST", 303, "GET", ""},     {"POST", 307, "POST", "bytes"},
    };
    for (const auto& [method, status, seen, body] : cases)
    {
        // Both /go and /echo answer GET, PUT and POST, so a request whose method changed on the
        // way still ends in 200 and shows the change in X-Seen. PUT with 303, for example, arrives
        // as GET with no body, while PUT with 302 stays as it is.
        const HttpResponse answer =
            Get("/go?to=/echo&status=" + std::to_string(status), {.method = method, .body = "bytes"});
        EXPECT_EQ(answer.status, 200) << method << " " << status;
        EXPECT_EQ(answer.Header("X-Seen"), seen) << method << " " << status;
        EXPECT_EQ(answer.body, body) << method << " " << status;
    }
}

TEST_F(HttpTest, TellsFailuresApart)
{
    EXPECT_EQ(Http::SendBlocking({.url = "file:///etc/passwd"}).transfer, TransferStatus::InvalidRequest);
    // A line break in a value would start a header of its own on the wire, so the request is
    // refused, for shared headers too.
    EXPECT_EQ(Get("/echo", {.headers = {{"X-Token", "a\r\nHost: b"}}}).transfer, TransferStatus::InvalidRequest);
    EXPECT_EQ(
        Get("/echo", {.sharedHeaders = std::make_shared<const HttpHeaders>(HttpHeaders{{"X-Token", "a\nb"}})}).transfer,
        TransferStatus::InvalidRequest);
    // Three limits with one outcome: the whole transfer, the wait for an answer that never begins,
    // and a pause in the middle of a body.
    EXPECT_EQ(Get("/silent", {.timeout = 0.05}).transfer, TransferStatus::Timeout);
    EXPECT_EQ(Get("/silent", {.responseTimeout = 0.05}).transfer, TransferStatus::Timeout);
    EXPECT_EQ(Get("/stall", {.stallTimeout = 0.1}).transfer, TransferStatus::Timeout);
    EXPECT_EQ(Get("/text", {.onHeaders = [](const HttpResponse&) { return false; }}).transfer,
              TransferStatus::RequestCanceled);

    Testing::LoopbackServer gone;
    // Starting and stopping a server gives an address at which nothing listens any more.
    gone.Start();
    gone.Stop();
    const HttpResponse refused = Http::SendBlocking({.url = gone.Url("/")});
    EXPECT_EQ(refused.transfer, TransferStatus::ConnectFailure);
    EXPECT_TRUE(refused.IsConnectionError());
    EXPECT_EQ(refused.status, 0);
}

TEST_F(HttpTest, AnAnswerLongerThanItsLimitFailsUnlessItIsStreamed)
{
    // One that declares its length is refused at its head; one sent compressed or in chunks once its bytes pass the
    // limit.
    const HttpResponse declared = Get("/bytes", {.maxBodyBytes = 8});
    EXPECT_EQ(declared.transfer, TransferStatus::ReceiveFailure);
    EXPECT_EQ(declared.error, "The answer is longer than 8 bytes");
    EXPECT_EQ(declared.declaredLength, static_cast<int64_t>(text.size()));
    EXPECT_TRUE(declared.body.empty());
    // One byte less than the text, so this limit must fail and the next higher one, the exact
    // length, must pass.
    const int64_t longest = static_cast<int64_t>(text.size()) - 1;
    const HttpResponse chunked = Get("/chunked", {.maxBodyBytes = longest});
    EXPECT_EQ(chunked.transfer, TransferStatus::ReceiveFailure);
    // What had arrived before the failure may remain in the body, but never more than the limit.
    EXPECT_LE(static_cast<int64_t>(chunked.body.size()), longest);
    for (const char* path : {"/bytes", "/text", "/chunked"})
    {
        SCOPED_TRACE(path);
        const HttpResponse over = Get(path, {.maxBodyBytes = longest});
        EXPECT_EQ(over.transfer, TransferStatus::ReceiveFailure);
        // For /text the limit counts decoded bytes: the compressed answer is far shorter than the
        // limit and still too long.
        EXPECT_TRUE(over.tooLong);
        EXPECT_EQ(Get(path, {.maxBodyBytes = longest + 1}).body, text);
    }

    std::string streamed;
    // With onData nothing gathers in the body, so the limit of 8 does not apply.
    const HttpResponse whole = Get(
        "/text", {.maxBodyBytes = 8, .onData = [&streamed](std::string_view data) { return streamed += data, true; }});
    EXPECT_TRUE(whole.Succeeded());
    EXPECT_EQ(streamed, text);
}

TEST_F(HttpTest, AnAbortFreesTheConnectionForTheNextInLine)
{
    // The limit belongs to Http as a whole and not to one transfer, so it is put back at the end
    // for the other tests.
    const int limitBefore = Http::ConnectionLimit();
    Http::SetConnectionLimit(1);
    HttpTransfer stalled({.url = server.Url("/stall")});
    // Half of the body has arrived, so this transfer now holds the only connection.
    while (stalled.Progress() < 0.5F)
    {
        std::this_thread::yield();
    }
    // The time spent waiting in line counts towards the timeout: /echo would answer at once, but
    // the request never gets a connection.
    EXPECT_EQ(Get("/echo", {.timeout = 0.1}).transfer, TransferStatus::Timeout);

    // Created before the abort, so that it is already in line when the connection comes free.
    const HttpTransfer next({.url = server.Url("/echo")});
    stalled.Abort();
    EXPECT_EQ(stalled.Response().transfer, TransferStatus::RequestCanceled);
    EXPECT_TRUE(next.Response().Succeeded());
    Http::SetConnectionLimit(limitBefore);
}

TEST_F(HttpTest, DroppingTheRoutineAbortsItsRequest)
{
    // Starts as Success, so a callback that never ran would fail the check. It is read right after
    // Stop, so the callback has to run before Stop returns.
    TransferStatus outcome = TransferStatus::Success;
    Routine<HttpResponse> routine =
        Http::Send({.url = server.Url("/silent"),
                    .onFinished = [&](const HttpResponse& response) { outcome = response.transfer; }});
    routine.Stop();
    EXPECT_EQ(outcome, TransferStatus::RequestCanceled);
}

TEST_F(HttpTest, TransfersThatFollowOneAnotherTakeNothingFromTheCallersThreadAndOverlappingOnesRunApart)
{
    const auto threads = [] {
        // Linux keeps one entry here for each thread of the process.
        const std::filesystem::directory_iterator tasks("/proc/self/task");
        return std::distance(begin(tasks), end(tasks));
    };
    // The first transfer may start threads that are kept for later ones, so the count is taken
    // after it.
    EXPECT_TRUE(HttpTransfer({.url = server.Url("/echo")}).TakeResponse().Succeeded());
    const auto threadsBefore = threads();
    // The request is moved in, or copied from one that the caller keeps and fills anew.
    HttpRequest kept{.method = "PUT", .headers = {{"X-Token", std::string(20, 't')}}};
    for (const bool copying : {false, true})
    {
        for (int transfer = 0; transfer < 3; ++transfer)
        {
            // Built before the count is read, so its own texts are not counted.
            HttpRequest request{
                .url = server.Url("/echo?" + std::string(40, 'q')), .method = "PUT", .body = std::string(100, 'b')};
            const std::int64_t before = Testing::HeapAllocations();
            kept.url.assign(request.url);
            // The body grows from 1 to 3 bytes, so each copy differs from the last, and a stale
            // body would show in the echo.
            kept.body.assign(transfer + 1, 'k');
            HttpResponse response =
                copying ? HttpTransfer::Copying(kept).TakeResponse() : HttpTransfer(std::move(request)).TakeResponse();
            // The first of each kind makes room: in the kept request, and in the thread's for the header.
            if (transfer > 0)
            {
                EXPECT_EQ(Testing::HeapAllocations() - before, 0) << transfer;
            }
            EXPECT_EQ(response.body, copying ? std::string(transfer + 1, 'k') : std::string(100, 'b'));
        }
    }
    EXPECT_EQ(threads(), threadsBefore);

    std::thread::id stalledOn;
    std::thread::id overlappingOn;
    // onFinished runs on the thread of its transfer, so the id it stores tells which thread that
    // was.
    HttpTransfer stalled({.url = server.Url("/stall"),
                          .onFinished = [&stalledOn](const HttpResponse&) { stalledOn = std::this_thread::get_id(); }});
    while (stalled.Progress() < 0.5F)
    {
        std::this_thread::yield();
    }
    HttpTransfer overlapping({.url = server.Url("/echo"), .onFinished = [&overlappingOn](const HttpResponse&) {
                                  overlappingOn = std::this_thread::get_id();
                              }});
    EXPECT_TRUE(overlapping.TakeResponse().Succeeded());
    stalled.Abort();
    // Waits until the transfer has ended, so stalledOn is written before it is compared.
    EXPECT_EQ(stalled.Response().transfer, TransferStatus::RequestCanceled);
    EXPECT_NE(stalledOn, overlappingOn);
}

TEST(Http, EscapesEveryByteButLettersDigitsAndFourMarksAsTheTransferLibraryDoes)
{
    // Includes the zero byte, so the calls below pass lengths and do not rely on a terminator.
    std::string everyByte;
    for (int byte = 0; byte < 256; ++byte)
    {
        everyByte += static_cast<char>(byte);
    }
    // The text is allocated by libcurl and must be given back with curl_free.
    const std::unique_ptr<char, decltype(&curl_free)> library(
        curl_easy_escape(nullptr, everyByte.data(), static_cast<int>(everyByte.size())), &curl_free);
    EXPECT_EQ(Http::EscapeUrl(everyByte), library.get());
    EXPECT_EQ(Http::UnescapeUrl(Http::EscapeUrl(everyByte)), everyByte);
    // A '%' without two hexadecimal digits after it stays as it is.
    for (const std::string escaped : {"", "%", "100%", "%4", "%4g", "%%41", "a%2fb%2F+c", "%D1%81%zz%", "%00x"})
    {
        // The decoded length is needed because "%00x" decodes to a text with a zero byte in it. In
        // "%%41" the first mark stays and the rest decodes, giving "%A"; a '+' stays a '+'.
        int length = 0;
        const std::unique_ptr<char, decltype(&curl_free)> decoded(
            curl_easy_unescape(nullptr, escaped.data(), static_cast<int>(escaped.size()), &length), &curl_free);
        EXPECT_EQ(Http::UnescapeUrl(escaped), std::string(decoded.get(), length)) << escaped;
    }
    EXPECT_EQ(Http::EscapeUrl("../a b&c=d"), "..%2Fa%20b%26c%3Dd");
    EXPECT_EQ(Http::EscapeUrl(""), "");
    std::string url = "/m/";
    // Each of these letters is two bytes in UTF-8 and so becomes two escapes. The text already in
    // url is not escaped again.
    Http::AppendEscapedUrl(url, "сад");
    EXPECT_EQ(url, "/m/%D1%81%D0%B0%D0%B4");
}

TEST(Https, RefusesASelfSignedCertificate)
{
    const std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256"),
                                                                  &EVP_PKEY_free);
    const std::unique_ptr<X509, decltype(&X509_free)> certificate(X509_new(), &X509_free);
    X509_NAME* name = X509_get_subject_name(certificate.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1,
                               0);
    // Issuer and subject are the same, which together with signing by its own key makes the
    // certificate self-signed.
    X509_set_issuer_name(certificate.get(), name);
    // Valid from a minute ago until an hour from now, so the dates give no reason to refuse it.
    X509_gmtime_adj(X509_getm_notBefore(certificate.get()), -60);
    X509_gmtime_adj(X509_getm_notAfter(certificate.get()), 3600);
    X509_set_pubkey(certificate.get(), key.get());
    // Signing comes last because the signature covers all the fields set above.
    X509_sign(certificate.get(), key.get(), EVP_sha256());

    Testing::LoopbackServer server(std::make_unique<httplib::SSLServer>(certificate.get(), key.get()));
    server.Start();
    const HttpResponse response = Http::SendBlocking({.url = server.Url("/")});
    EXPECT_EQ(response.transfer, TransferStatus::SecureChannelFailure);
    EXPECT_THAT(response.error, testing::HasSubstr("certificate"));
}

TEST(Https, EveryFailureOfTheSecureChannelIsOneStatus)
{
    // A handshake that never comes, as from a server that speaks plain HTTP, fails as the certificate above does.
    Testing::LoopbackServer plain;
    plain->Get(
        "/", [](const httplib::Request&, httplib::Response& response) { response.set_content("plain", "text/plain"); });
    plain.Start();
    std::string url = plain.Url("/");
    ASSERT_EQ(url.rfind("http://", 0), 0U);
    url.insert(4, "s");
    const HttpResponse response = Http::SendBlocking({.url = url});
    EXPECT_EQ(response.transfer, TransferStatus::SecureChannelFailure) << response.error;

    // Once nothing listens there, the same address is a failure to connect, not one of the channel.
    plain.Stop();
    EXPECT_EQ(Http::SendBlocking({.url = url}).transfer, TransferStatus::ConnectFailure);
}

} // namespace
} // namespace Platform

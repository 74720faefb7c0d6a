/*
 * Checks server time, the internet probes and the HTTP connection against a server on the local
 * machine. The requested address dictates the answer, so each test spells out the response it
 * wants. Helpers store the addresses in the settings, start the transfer and step frames until it
 * is done.
 */
#include "engine/core/net/http_connection.h"
#include "engine/core/net/reachability.h"
#include "engine/core/time/time_service.h"
#include "platform/os/device.h"
#include "platform/os/settings.h"
#include "tests/support/loopback_server.h"
#include "tests/support/platform_test.h"

namespace OrvelEngine
{
namespace
{

using States = Web::HttpConnection::States;

class CoreNetworkTest : public Testing::PlatformTest
{
protected:
    CoreNetworkTest()
    {
        // The path gives the status and the query gives the header and body: "/404?body=c" answers
        // 404 with the body "c". A missing parameter gives an empty text.
        server->Get(R"(/(\d+))", [](const httplib::Request& request, httplib::Response& response) {
            response.status = std::stoi(request.matches[1]);
            response.set_header("unix-time", request.get_param_value("time"));
            response.body = request.get_param_value("body");
        });
        server.Start();
        Device::OverrideReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
    }
    // The override belongs to the device, not to the fixture, so it would otherwise last into
    // later tests.
    ~CoreNetworkTest() override { Device::OverrideReachability(std::nullopt); }

    /// Transfers take real time, which stepped frames do not.
    static void Finish(const auto& work)
    {
        // Gives up after 5000 rounds of at least 2 ms, some 10 seconds, so a stuck transfer cannot
        // hang the run.
        for (int frame = 0; frame < 5000 && !work.IsDone(); ++frame)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            StepFrames();
        }
    }

    std::optional<DateTime> ServerTime(const std::string& url)
    {
        Settings::SetString(TimeService::UrlSetting, url);
        // The service is a temporary that is gone after this line, so the request has to finish
        // without it.
        const auto time = TimeService().GetDateTime();
        Finish(time);
        return time.Result();
    }

    bool Probe(const std::string& first, const std::string& second)
    {
        Settings::SetString(Utils::EmptyPageProbeSetting, server.Url(first));
        Settings::SetString(Utils::NoContentProbeSetting, server.Url(second));
        const Completion<bool> online;
        Utils::CheckInternetReachabilityAsync(online);
        Finish(online);
        return online.Result();
    }

    Testing::LoopbackServer server;
};

TEST_F(CoreNetworkTest, ServerTimeNeedsAGoodAnswer)
{
    EXPECT_EQ(ServerTime(server.Url("/200?time=1700000000123")), DateTime::FromUnixMilliseconds(1'700'000'000'123));
    // A good time with an error status, a text, a zero and a missing time all count as no answer.
    for (const char* path : {"/500?time=1700000000123", "/200?time=abc", "/200?time=0", "/200"})
    {
        EXPECT_FALSE(ServerTime(server.Url(path))) << path;
    }
    EXPECT_FALSE(ServerTime(""));
}

TEST_F(CoreNetworkTest, EitherProbeProvesAConnection)
{
    // The first probe needs an empty page, the second a 204. A page with content, such as a login
    // portal's, proves nothing, and neither does a 200 from the second.
    EXPECT_TRUE(Probe("/200", "/404"));
    EXPECT_TRUE(Probe("/200?body=portal", "/204"));
    EXPECT_FALSE(Probe("/200?body=portal", "/200"));

    // Both probes would succeed here, but the device's own report comes first.
    Device::OverrideReachability(NetworkReachability::NotReachable);
    EXPECT_FALSE(Probe("/200", "/204"));
}

TEST_F(CoreNetworkTest, ConnectionReportsEveryOutcomeToItsCallback)
{
    std::string received;
    // Data can be read inside the callback even after a failed transfer, when it is empty. Once
    // the request is over it is null.
    Web::HttpConnection connection([&received](Web::HttpConnection& done) { received += *done.Data() + ";"; }, 10);
    const auto request = [&](const std::string& path) {
        Finish(connection.Request(server.Url(path), "GET"));
        return connection.State();
    };

    EXPECT_EQ(request("/200?body=a"), States::DataReceived);
    EXPECT_EQ(request("/400?body=b"), States::RequestError);
    EXPECT_EQ(request("/404?body=c"), States::Error);
    EXPECT_EQ(connection.Data(), nullptr);

    server.Stop();
    Testing::ExpectError("##### HttpConnection Error: ");
    EXPECT_EQ(request("/200"), States::None);
    // The last, lone semicolon is the callback for the stopped server.
    EXPECT_EQ(received, "a;b;c;;");
}

} // namespace
} // namespace OrvelEngine

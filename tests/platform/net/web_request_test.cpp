/*
 * Makes real requests to a loopback HTTP server and checks how a download reaches its handler, how
 * a handler stops it and how a proxy named in the environment is used or bypassed. The fixture
 * serves `body`; the two download tests start a routine with SendWebRequest and step frames by
 * hand until it is done, while the proxy test makes blocking calls. KeepingHandler records what it
 * is given, and the checks read that record after the run.
 */
#include "platform/net/web_request.h"

#include "platform/objects/frame.h"
#include "tests/support/loopback_server.h"

#include <cstdlib>
#include <gmock/gmock.h>
#include <thread>

namespace Platform
{
namespace
{

/// Keeps what it is handed; stops after `stopAfter` bytes when that is set.
class KeepingHandler final : public DownloadHandlerScript
{
public:
    explicit KeepingHandler(size_t bufferSize, size_t stopAfter = 0)
        : DownloadHandlerScript(std::vector<std::uint8_t>(bufferSize)), stopAfter(stopAfter)
    {
    }

    void ReceiveContentLength(std::int64_t length) override { declared = length; }
    bool ReceiveData(const std::uint8_t* data, int length) override
    {
        EXPECT_EQ(std::this_thread::get_id(), mainThread);
        largestBlock = std::max(largestBlock, length);
        kept.append(reinterpret_cast<const char*>(data), static_cast<size_t>(length));
        // The block is kept before the answer is given. With full blocks of 1000 and a limit of
        // 5000, the fifth block makes 5000 < 5000 false, so exactly 5000 bytes stay.
        return stopAfter == 0 || kept.size() < stopAfter;
    }
    void CompleteContent() override { ++completions; }

    // Taken when the handler is built, so it has to be built on the thread that steps the frames.
    const std::thread::id mainThread = std::this_thread::get_id();
    size_t stopAfter;
    std::int64_t declared = -1;
    int largestBlock = 0;
    int completions = 0;
    std::string kept;
};

class WebRequestTest : public testing::Test
{
protected:
    WebRequestTest()
    {
        server->Get("/body", [this](const httplib::Request&, httplib::Response& response) {
            response.set_content(body, "application/octet-stream");
        });
        server.Start();
    }
    ~WebRequestTest() override { Frame::Reset(); }

    static void Run(const Routine<>& routine)
    {
        // The sleep gives the transfer real time to go on. One that hangs ends the loop after 3000
        // rounds, and the caller's check of IsDone then fails.
        for (int i = 0; i < 3000 && !routine.IsDone(); ++i)
        {
            Frame::Step(0.01F);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    // Declared before the server, which reads it through `this`, so that it is destroyed after it.
    // Its 3,000,003 bytes need at least 733 blocks of 4096, and the different ending shows up a
    // lost tail.
    std::string body = std::string(3'000'000, 'w') + "end";
    Testing::LoopbackServer server;
};

TEST_F(WebRequestTest, HandsTheBodyToTheHandlerOnTheMainThreadInBlocksOfItsBuffer)
{
    const auto request = WebRequest::Get(server.Url("/body"));
    const auto handler = std::make_shared<KeepingHandler>(4096);
    request->SetDownloadHandler(handler, false);
    const Routine<> routine = request->SendWebRequest();
    EXPECT_FALSE(request->IsDone());
    Run(routine);
    ASSERT_TRUE(request->IsDone());
    EXPECT_FALSE(request->IsConnectionError());
    EXPECT_EQ(request->ResponseCode(), 200);
    EXPECT_EQ(handler->kept, body);
    EXPECT_EQ(handler->declared, static_cast<std::int64_t>(body.size()));
    EXPECT_LE(handler->largestBlock, 4096);
    EXPECT_EQ(handler->completions, 1);
    EXPECT_EQ(request->DownloadedBytes(), body.size());
    EXPECT_FLOAT_EQ(request->DownloadProgress(), 1);
}

TEST_F(WebRequestTest, AHandlerThatRefusesABlockStopsTheTransfer)
{
    const auto request = WebRequest::Get(server.Url("/body"));
    const auto handler = std::make_shared<KeepingHandler>(1000, 5000);
    request->SetDownloadHandler(handler, true);
    const Routine<> routine = request->SendWebRequest();
    Run(routine);
    ASSERT_TRUE(request->IsDone());
    EXPECT_TRUE(request->IsConnectionError());
    EXPECT_EQ(handler->kept.size(), 5000U);
    EXPECT_EQ(handler->completions, 0);
    request->Dispose();
    EXPECT_EQ(request->Handler(), nullptr);
}

TEST_F(WebRequestTest, ABypassedProxyIsNotAsked)
{
    // A proxy that nothing listens on: a request through it fails, one that bypasses it reaches the server.
    ASSERT_EQ(setenv("http_proxy", "http://127.0.0.1:1", 1), 0);
    const HttpResponse through = Http::SendBlocking({.url = server.Url("/body")});
    const HttpResponse bypassed = Http::SendBlocking({.url = server.Url("/body"), .bypassProxy = true});
    // The variable belongs to the whole process: left set, it would send later requests to the
    // dead proxy too.
    unsetenv("http_proxy");
    EXPECT_TRUE(through.IsConnectionError());
    EXPECT_EQ(bypassed.status, 200);
    EXPECT_EQ(bypassed.body, body);
}

} // namespace
} // namespace Platform

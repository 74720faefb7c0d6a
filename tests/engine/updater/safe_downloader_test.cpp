/*
 * Tests downloads that retry, against a local server that can fail a set number of times, insist
 * on a signature and record what it was asked. Synchronous calls block until the series ends and
 * return its result. Asynchronous ones are followed with WaitFor, which keeps running
 * DownloaderHelper passes while it polls. The queue tests build on the same server and provider;
 * their callbacks may run on another thread, so what they share with the test is atomic or guarded
 * by a mutex.
 */
#include "engine/updater/download/safe_downloader.h"

#include "engine/resources/md5_utils.h"
#include "engine/updater/download/downloader_helper.h"
#include "engine/updater/download/safe_downloader_async_queue.h"
#include "platform/os/files.h"
#include "tests/engine/updater/download_server.h"
#include "tests/support/temp_folder.h"

#include <gmock/gmock.h>
#include <thread>

namespace OrvelEngine::UpdateSystem
{
namespace
{

using Testing::DownloadServer;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;

// The span looks at the text's own bytes without copying them, so it is valid only as long as the
// text, here for the length of the call.
std::string Md5Of(std::string_view text)
{
    return ResourceSystem::Md5Utils::GetMd5HashString(
        std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

/// Paths of the test server; a signed address carries "Policy=N", renewed by counting up.
class CountingProvider final : public IUrlProvider
{
public:
    explicit CountingProvider(DownloadServer& server) : server(server) {}

    // The policy number is read at each call, so an address obtained before a renewal keeps its
    // old number and has to be asked for again. With the flag off no query is added.
    std::string GetUrl(const std::string& path, bool usePolicy) override
    {
        return server.Url(path) + (usePolicy ? "?Policy=" + std::to_string(policy.load()) : "");
    }
    // The policy starts at 1 and the renewals at 0, so after one renewal they stand at 2 and 1.
    void UpdatePolicy() override
    {
        ++policy;
        ++renewals;
    }

    DownloadServer& server;
    // Atomic, so the test may read the counters while a download on another thread renews the
    // policy.
    std::atomic<int> policy = 1;
    std::atomic<int> renewals = 0;
};

// Returns true as soon as the condition holds; if it holds at the start, no pass is run. Otherwise
// each round sleeps 5 ms and runs a helper pass on the calling thread. The deadline uses the
// steady clock, which changes of the system time do not move, and a timeout is returned as false
// for the caller to assert on.
bool WaitFor(const std::function<bool()>& condition, double seconds = 10)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!condition())
    {
        if (std::chrono::steady_clock::now() > end)
        {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        DownloaderHelper::RunPass();
    }
    return true;
}

class SafeDownloaderTest : public testing::Test
{
protected:
    // A last pass for work still waiting, while the server, provider and owner exist: members are
    // destroyed only after this body.
    ~SafeDownloaderTest() override { DownloaderHelper::RunPass(); }

    // The downloader is shared because a running series holds a reference of its own, which the
    // abort test watches through use_count.
    std::shared_ptr<SafeDownloader> Make(int retries, bool usePolicy = false, int maxDelay = 10000)
    {
        return std::make_shared<SafeDownloader>(retries, false, true, maxDelay, 5000, 5000, provider, usePolicy);
    }

    // 5003 bytes in all. The tail differs from the rest, so a body that lost its end or was joined
    // wrongly does not compare equal.
    DownloadServer server{std::string(5000, 'z') + "end"};
    // The provider keeps a reference to the server, so the server must be declared before it. In
    // the same way the target path needs the folder.
    std::shared_ptr<CountingProvider> provider = std::make_shared<CountingProvider>(server);
    Testing::TempFolder folder;
    std::string target = (folder / "pack.bin").string();
    std::shared_ptr<Object> owner = std::make_shared<Object>();
};

TEST_F(SafeDownloaderTest, RetriesWhatMayPassAndStopsAtWhatCannot)
{
    // The retries do not include the first attempt, so a series sends at most retries + 1
    // requests. The message starts follow the order of ErrorMessages, where the summary of an
    // exhausted series stands before the messages of its attempts.
    struct Case
    {
        std::string name;
        std::string path;
        int failures;
        int failStatus;
        int retries;
        DownloaderState state;
        int requests;
        std::vector<std::string> messageStarts;
    };
    // Server errors 500 and 503 are tried again. A 404 and an unsigned 403 end the series after
    // one request, although five retries are allowed.
    const std::vector<Case> cases = {
        {"first try", "/file", 0, 500, 5, DownloaderState::Completed, 1, {}},
        {"two server errors", "/flaky", 2, 503, 5, DownloaderState::Completed, 3, {"Downloader: ", "Downloader: "}},
        {"too many errors",
         "/flaky",
         5,
         500,
         1,
         DownloaderState::Failed,
         2,
         {"SafeDownloader Downloading url '/flaky' failed after 2 attempts!", "Downloader: ", "Downloader: "}},
        {"missing", "/missing", 0, 500, 5, DownloaderState::Failed, 1, {"Downloader: "}},
        {"forbidden unsigned", "/forbidden", 0, 500, 5, DownloaderState::Failed, 1, {"Downloader: "}},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        // Set anew for each case: "too many errors" uses up two of its five failures, and the
        // other three would stay on the server.
        server.failuresLeft = test.failures;
        server.failStatus = test.failStatus;
        // The server counts through all cases, so each one is judged by the difference.
        const int before = server.Requests();
        const auto downloader = Make(test.retries);
        const auto started = std::chrono::steady_clock::now();
        const auto result = downloader->DownloadToMemory(test.path, -1, "", nullptr, nullptr, false, false);
        const auto slept = std::chrono::steady_clock::now() - started;
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(result->State(), test.state);
        EXPECT_EQ(server.Requests() - before, test.requests);
        // The first attempt is no retry: three requests make a count of 2.
        EXPECT_EQ(downloader->RetryCount(), test.requests - 1);
        EXPECT_TRUE(downloader->Done());
        EXPECT_EQ(downloader->Result(), result);
        // An assertion, because the loop below indexes the messages by the expected size.
        ASSERT_EQ(result->ErrorMessages().size(), test.messageStarts.size());
        for (size_t i = 0; i < test.messageStarts.size(); ++i)
        {
            EXPECT_THAT(result->ErrorMessages()[i], StartsWith(test.messageStarts[i]));
        }
        if (test.state == DownloaderState::Completed)
        {
            EXPECT_EQ(result->Text(), server.content);
        }
        if (test.name == "too many errors")
        {
            // Two attempts have one gap between them, and no wait follows the last. A second wait
            // of 200 ms would break the upper bound.
            EXPECT_GE(slept, std::chrono::milliseconds(200));
            EXPECT_LT(slept, std::chrono::milliseconds(400)) << "one back-off of 200 ms";
        }
    }
}

TEST_F(SafeDownloaderTest, AWrongDigestRestartsTheFileFromItsFirstByte)
{
    // A wrong beginning of 1000 bytes. The first request resumes after it and fetches the other
    // 4003, so the size of 5003 fits and only the digest gives the file away.
    ASSERT_TRUE(Files::Write(target, std::string(1000, 'q')));
    const auto result = Make(3)->DownloadToDisk("/file", target, static_cast<std::int64_t>(server.content.size()),
                                                Md5Of(server.content), nullptr, nullptr, true, false);
    EXPECT_EQ(result->State(), DownloaderState::Completed);
    EXPECT_THAT(server.Ranges(), ElementsAre("bytes=1000-", ""));
    EXPECT_THAT(result->ErrorMessages(),
                ElementsAre(StartsWith("Downloader: Calculated MD5"),
                            AllOf(StartsWith("SafeDownloader Download failed - calculated MD5"),
                                  HasSubstr("Retrying download from the beginning!"))));
    EXPECT_EQ(Files::ReadText(target).ValueOr(""), server.content);
}

TEST_F(SafeDownloaderTest, AFullDiskEndsTheSeriesAtOnce)
{
    // On Linux every write to /dev/full fails with the error of a full disk, so none has to be
    // filled for the test.
    const auto result = Make(5)->DownloadToDisk("/file", "/dev/full", -1, "", nullptr, nullptr, false, false);
    EXPECT_EQ(result->State(), DownloaderState::Failed);
    ASSERT_NE(result->Exception(), nullptr);
    EXPECT_TRUE(IsDiskFullError(*result->Exception()));
    // Five retries were allowed and none was used.
    EXPECT_EQ(server.Requests(), 1);
}

TEST_F(SafeDownloaderTest, ARefusedSignatureRenewsThePolicyBeforeTheRetry)
{
    // The provider begins with policy 1, so the first address is refused and a single renewal
    // makes the second one fit.
    server.Accept("Policy=2");
    const auto result = Make(3, true)->DownloadToMemory("/signed", -1, "", nullptr, nullptr, false, false);
    EXPECT_EQ(result->State(), DownloaderState::Completed);
    EXPECT_EQ(provider->renewals, 1);
    // The second target shows that the address is built again for each attempt; one kept from the
    // start would repeat Policy=1.
    EXPECT_THAT(server.Targets(), ElementsAre("/signed?Policy=1", "/signed?Policy=2"));
}

TEST_F(SafeDownloaderTest, AnAsynchronousSeriesReportsOnceAndShowsNoResultUntilThen)
{
    // One failure makes the series take two attempts, yet the callback must come once and not per
    // attempt.
    server.failuresLeft = 1;
    int reports = 0;
    const auto downloader = Make(3);
    downloader->AsyncDownloadToMemory("/flaky", -1, "", nullptr,
                                      IDownloader::CompleteAction(owner.get(), [&](IDownloader&) { ++reports; }), false,
                                      false);
    EXPECT_EQ(downloader->Result(), nullptr);
    // This start returns nothing that would tell of its refusal. The request count at the end
    // proves it: the two requests are the two attempts at "/flaky".
    downloader->AsyncDownloadToMemory("/file", -1, "", nullptr, nullptr, false, false);
    EXPECT_EQ(downloader->DownloadToMemory("/file", -1, "", nullptr, nullptr, false, false), nullptr)
        << "a second start while a series runs";
    ASSERT_TRUE(WaitFor([&] { return reports > 0; }));
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(downloader->RetryCount(), 1);
    EXPECT_EQ(downloader->Result()->State(), DownloaderState::Completed);
    EXPECT_EQ(downloader->Result()->Text(), server.content);
    EXPECT_EQ(server.Requests(), 2);
}

TEST_F(SafeDownloaderTest, AbortOrDisposalDuringTheBackOffEndsTheSeriesAborted)
{
    // The back-off is measured on a clock that stands still until the test moves it: only the abort can end it.
    std::atomic<std::int64_t> now = 0;
    for (const bool dispose : {false, true})
    {
        SCOPED_TRACE(dispose ? "Dispose" : "Abort");
        // More failures than the series has attempts, so it cannot complete by itself.
        server.failuresLeft = 100;
        const int before = server.Requests();
        int reports = 0;
        auto downloader = Make(5);
        // Set before the start, so that the very first back-off is already measured on this clock.
        downloader->SetRetryClock([&now] { return now.load(); });
        downloader->AsyncDownloadToMemory("/flaky", -1, "", nullptr,
                                          IDownloader::CompleteAction(owner.get(), [&](IDownloader&) { ++reports; }),
                                          false, false);
        // The count rises when a retry is due, before its request is sent. At 1 the first attempt
        // has failed and the series is in its back-off.
        ASSERT_TRUE(WaitFor([&] { return downloader->RetryCount() == 1; }));
        dispose ? downloader->Dispose() : downloader->Abort();
        ASSERT_TRUE(WaitFor([&] { return reports > 0; }));
        EXPECT_EQ(downloader->Result()->State(), DownloaderState::Aborted);
        // Past every back-off; once the transfer thread has let the downloader go, nothing of the series is left.
        now += 60'000;
        ASSERT_TRUE(WaitFor([&] { return downloader.use_count() == 1; }));
        // One more pass, so that a late second report would be counted before the check.
        DownloaderHelper::RunPass();
        EXPECT_EQ(reports, 1);
        EXPECT_EQ(server.Requests() - before, 1) << "nothing more starts";
    }
}

TEST_F(SafeDownloaderTest, AQueueSkipsOrStopsAtAFailedElementAsItsCallbackSays)
{
    for (const bool skip : {true, false})
    {
        SCOPED_TRACE(skip ? "skip" : "stop");
        SafeDownloaderAsyncQueue queue(provider);
        const auto size = static_cast<std::int32_t>(server.content.size());
        queue.EnqueueDownload("/file", (folder / "a").string(), size, "", "a");
        queue.EnqueueDownload("/missing", (folder / "b").string(), size, "", "b");
        queue.EnqueueDownload("/file", (folder / "c").string(), size, "", "c");
        EXPECT_EQ(queue.TotalSize(), 3 * size);
        // These locals are destroyed before the queue, which is declared above them. The queue's
        // callbacks must have ended by then, which is why the test waits for the completion.
        std::mutex mutex;
        std::vector<std::string> succeeded;
        std::vector<std::string> failed;
        std::atomic<int> completions = 0;
        // The flag is captured by value in the failure callback, as that callback outlives the
        // call of this lambda. The captures by reference are locals of the loop body, which last
        // longer.
        const auto start = [&](bool skipFailed) {
            return queue.Start(
                nullptr,
                [&](const IDownloadResult& result) {
                    const std::lock_guard lock(mutex);
                    succeeded.push_back(result.DownloadInfo()->Url() + " " +
                                        *result.DownloadInfo()->DownloadLocation());
                },
                [&, skipFailed](const IDownloadResult& result) {
                    const std::lock_guard lock(mutex);
                    failed.push_back(result.DownloadInfo()->Url());
                    // True drops the failed element and goes on; false stops the queue in the
                    // state Failed.
                    return skipFailed;
                },
                [&](ISafeDownloaderAsyncQueue&) { ++completions; }, false);
        };
        // Takes the lock itself, so it must not be called while the mutex is held: a std::mutex
        // cannot be locked twice by one thread.
        const auto failures = [&] {
            const std::lock_guard lock(mutex);
            return failed.size();
        };
        EXPECT_TRUE(start(skip));
        if (!skip)
        {
            ASSERT_TRUE(WaitFor([&] { return failures() == 1; }));
            EXPECT_EQ(queue.State(), ISafeDownloaderAsyncQueue::InternalState::Failed);
            EXPECT_THAT(queue.Errors(), testing::Not(testing::IsEmpty()));
            EXPECT_FALSE(queue.Continue()) << "only an aborted queue continues";
            // The failed element stayed at the head: a new start begins with it, and this time goes past it.
            EXPECT_TRUE(start(true));
        }
        // The completion is the queue's last word; after it nothing of the queue runs.
        ASSERT_TRUE(WaitFor([&] { return completions > 0; }));
        EXPECT_EQ(queue.State(), ISafeDownloaderAsyncQueue::InternalState::Complete);
        const std::lock_guard lock(mutex);
        // When the queue stops first, "/missing" is asked for in both starts and fails twice. The
        // element before it is not fetched again, so the successes are the same in both rounds.
        EXPECT_EQ(failed, std::vector<std::string>(skip ? 1 : 2, "/missing"));
        EXPECT_EQ(succeeded,
                  (std::vector<std::string>{"/file " + (folder / "a").string(), "/file " + (folder / "c").string()}));
        // The start that stopped at the failure brought no completion.
        EXPECT_EQ(completions, 1);
    }
}

TEST_F(SafeDownloaderTest, NothingOfAQueueRunsOnceItIsDisposed)
{
    // Disposed from the callback of the first element, and from the main thread while that callback runs.
    for (const bool fromCallback : {true, false})
    {
        SCOPED_TRACE(fromCallback ? "from the callback" : "from another thread");
        // Held by pointer, so the test chooses the moment of destruction, before its locals go.
        auto queue = std::make_unique<SafeDownloaderAsyncQueue>(provider);
        const auto size = static_cast<std::int32_t>(server.content.size());
        queue->EnqueueDownload("/file", (folder / "a").string(), size, "", "a");
        queue->EnqueueDownload("/file", (folder / "b").string(), size, "", "b");
        const int before = server.Requests();
        std::atomic<int> successes = 0;
        std::atomic<int> completions = 0;
        std::atomic<bool> inCallback = false;
        std::atomic<bool> callbackLeft = false;
        queue->Start(
            nullptr,
            [&](const IDownloadResult&) {
                // Only the first success acts; a later one is just counted, for the check at the
                // end.
                if (++successes > 1)
                {
                    return;
                }
                if (fromCallback)
                {
                    // Dispose has to return although this callback is still running; waiting here
                    // for the callback to end would wait forever.
                    queue->Dispose();
                    return;
                }
                inCallback = true;
                // Keeps the callback open long enough for the test, which polls every 5 ms, to
                // call Dispose in the middle of it. The flag after the sleep is set last, so
                // finding it true proves that Dispose waited.
                std::this_thread::sleep_for(std::chrono::milliseconds(200));
                callbackLeft = true;
            },
            nullptr, [&](ISafeDownloaderAsyncQueue&) { ++completions; }, false);
        ASSERT_TRUE(WaitFor([&] { return fromCallback ? successes > 0 : inCallback.load(); }));
        if (!fromCallback)
        {
            queue->Dispose();
            EXPECT_TRUE(callbackLeft) << "Dispose returned while the queue's callback ran";
        }
        queue.reset();
        // Time for a second element to be fetched and reported, were one started.
        WaitFor([] { return false; }, 0.5);
        // Two elements were queued. One success and no completion show that the second was dropped
        // and that disposal does not count as completing.
        EXPECT_EQ(successes, 1);
        EXPECT_EQ(completions, 0);
        EXPECT_EQ(server.Requests() - before, 1) << "no element starts after Dispose";
    }
}

} // namespace
} // namespace OrvelEngine::UpdateSystem

/*
 * Runs the downloader against a real loopback server and checks what it reports, what lands on
 * disk or in memory, and which requests it sent. Synchronous downloads return their result at
 * once. Asynchronous ones run on a thread of their own and queue their completion with
 * DownloaderHelper, so the test thread has to run the helper's passes, by hand through RunPass or
 * through the platform's frames, before a report arrives. Callbacks capture locals by reference,
 * so a test waits for its reports before those locals go.
 */
#include "engine/updater/download/downloader.h"

#include "engine/resources/md5_utils.h"
#include "engine/updater/download/downloader_helper.h"
#include "platform/objects/scene.h"
#include "platform/objects/template.h"
#include "platform/os/files.h"
#include "tests/engine/updater/download_server.h"
#include "tests/support/log_watch.h"
#include "tests/support/platform_test.h"
#include "tests/support/temp_folder.h"

#include <gmock/gmock.h>
#include <thread>

namespace OrvelEngine::UpdateSystem
{
namespace
{

using Testing::DownloadServer;

std::string Md5Of(std::string_view text)
{
    return ResourceSystem::Md5Utils::GetMd5HashString(
        std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

// Letters in steps of seven, "ahov...", which repeat every 26 bytes because 7 and 26 share no
// factor. A tail put at the wrong place shows: byte 1000 is 'g', whereas the content starts with
// 'a'.
std::string Content(size_t size)
{
    std::string text(size, '\0');
    for (size_t i = 0; i < size; ++i)
    {
        text[i] = static_cast<char>('a' + (i * 7) % 26);
    }
    return text;
}

class DownloaderTest : public testing::Test
{
protected:
    // One more pass, so that a completion still queued is not left for the next test. The server
    // and the folder are members and still exist here.
    ~DownloaderTest() override { DownloaderHelper::RunPass(); }

    std::shared_ptr<Downloader> Make(int responseTimeout = 5000, int readTimeout = 5000)
    {
        return std::make_shared<Downloader>(responseTimeout, readTimeout);
    }

    std::string Held() const { return Files::ReadText(target).ValueOr("<none>"); }

    /// Runs the helper's passes until the downloader has reported.
    static void WaitForReport(const int& reports, int count = 1)
    {
        for (int i = 0; i < 1000 && reports < count; ++i)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            DownloaderHelper::RunPass();
        }
    }

    DownloadServer server{Content(300'000)};
    Testing::TempFolder folder;
    // Built from `folder`, so it has to be declared after it.
    std::string target = (folder / "pack.bin").string();
};

TEST_F(DownloaderTest, ResumesAHeldFileOrKnowsItWhole)
{
    const std::string& content = server.content;
    const std::string md5 = Md5Of(content);
    // One download: what lies at the target before it, what is asked for, and what must come out.
    // A `held` without a value means no file at all, while "" means an empty file; an
    // `expectedSize` of -1 and an empty `expectedMd5` mean that nothing is known; an empty `range`
    // means that the request carried no Range header.
    struct Case
    {
        std::string name;
        std::optional<std::string> held;
        std::int64_t expectedSize;
        std::string expectedMd5;
        std::string path;
        DownloaderState state;
        std::string range;
        int status;
    };
    // A held part is resumed from its length, and if the server ignores the range, the whole body
    // has to replace it. With a known size a whole file needs no range, though a request still
    // goes out. Without a size the downloader asks from byte 300000 on, gets a 416 that names
    // 300000 as the whole length, and takes the file as complete, with 200 as its status.
    const std::vector<Case> cases = {
        {"nothing held", std::nullopt, 300'000, md5, "/file", DownloaderState::Completed, "", 200},
        {"half held, range answered", content.substr(0, 1000), 300'000, md5, "/file", DownloaderState::Completed,
         "bytes=1000-", 206},
        {"half held, range ignored", content.substr(0, 1000), 300'000, md5, "/whole", DownloaderState::Completed,
         "bytes=1000-", 200},
        {"whole held", content, 300'000, md5, "/file", DownloaderState::Completed, "", 200},
        {"whole held without a size", content, -1, "", "/file", DownloaderState::Completed, "bytes=300000-", 200},
        {"empty file held", "", -1, md5, "/file", DownloaderState::Completed, "", 200},
        {"whole held, other digest", content, 300'000, Md5Of("x"), "/file", DownloaderState::Failed, "", 200},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        // Nothing is there on the first round, so Remove has to count an absent file as success.
        ASSERT_TRUE(Files::Remove(target));
        if (test.held)
        {
            ASSERT_TRUE(Files::Write(target, *test.held));
        }
        const int before = server.Requests();
        const auto downloader = Make();
        const auto result = downloader->DownloadToDisk(server.Url(test.path), target, test.expectedSize,
                                                       test.expectedMd5, nullptr, nullptr, true, false);
        EXPECT_EQ(result->State(), test.state);
        EXPECT_EQ(result->LastStatusCode(), test.status);
        // An assertion rather than an expectation, because back() below needs at least one
        // recorded request.
        ASSERT_EQ(server.Requests(), before + 1);
        EXPECT_EQ(server.Ranges().back(), test.range);
        if (test.state == DownloaderState::Completed)
        {
            EXPECT_EQ(result->Exception(), nullptr);
            EXPECT_EQ(Held(), content);
            // A range past the end reads no body, so the size stays unknown.
            EXPECT_EQ(result->DownloadedSize(), test.range == "bytes=300000-" ? 0 : 300'000);
            // The digest is given only when there was one to compare with.
            EXPECT_EQ(result->Md5(), test.expectedMd5.empty() ? std::nullopt : std::optional(md5));
        }
        else
        {
            // The cast gives null for a missing exception as well as for one of another type, so
            // this line covers both.
            EXPECT_NE(dynamic_cast<const WrongMd5Exception*>(result->Exception().get()), nullptr);
            EXPECT_THAT(result->ErrorMessages(),
                        testing::ElementsAre("Downloader: Calculated MD5: " + md5 +
                                             " is different from expected MD5: " + Md5Of("x") + "!"));
            EXPECT_EQ(Held(), content) << "a held file is only read";
        }
        EXPECT_EQ(downloader->Result(), result);
    }
}

TEST_F(DownloaderTest, AnEmptyFileIsCheckedAgainstItsDigestToo)
{
    // A server of its own, as the one in the fixture has content. No body byte arrives here, so a
    // check made only while bytes are written would miss the wrong digest.
    DownloadServer empty{""};
    for (const auto& [expectedMd5, state] :
         {std::pair(Md5Of(""), DownloaderState::Completed), std::pair(Md5Of("x"), DownloaderState::Failed)})
    {
        SCOPED_TRACE(expectedMd5);
        ASSERT_TRUE(Files::Remove(target));
        const auto result =
            Make()->DownloadToDisk(empty.Url("/file"), target, 0, expectedMd5, nullptr, nullptr, true, false);
        EXPECT_EQ(result->State(), state);
        // The digest of what was received is reported on failure too.
        EXPECT_EQ(result->Md5(), Md5Of(""));
        EXPECT_EQ(dynamic_cast<const WrongMd5Exception*>(result->Exception().get()) != nullptr,
                  state == DownloaderState::Failed);
    }
}

TEST(DownloaderRangeTest, ARefusedRangeNamesTheWholeLengthOnlyInItsOwnForm)
{
    const std::pair<std::string_view, std::optional<std::int64_t>> cases[] = {
        {"bytes */500", 500},
        {"bytes */4294967296", 4294967296}, // beyond what an int holds
        {"*/500", std::nullopt},
        {"bytes */", std::nullopt},
        {"bytes */-5", std::nullopt},
        {"bytes */5 ", std::nullopt},
        {"bytes 0-4/500", std::nullopt},
        {"bytes */99999999999999999999", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [header, length] : cases)
    {
        EXPECT_EQ(Downloader::UnsatisfiedRangeLength(header), length) << header;
    }
}

TEST_F(DownloaderTest, AHeldFileLongerThanExpectedFailsWithoutARequest)
{
    ASSERT_TRUE(Files::Write(target, std::string(500, 'x')));
    const auto result = Make()->DownloadToDisk(server.Url("/file"), target, 400, "", nullptr, nullptr, true, false);
    EXPECT_EQ(result->State(), DownloaderState::Failed);
    EXPECT_STREQ(result->Exception()->what(), "Received size 500 is different from expected size 400!");
    // 500 bytes held against 400 expected can't be mended by fetching more, so the downloader has
    // to fail before it connects.
    EXPECT_EQ(server.Requests(), 0);
}

TEST_F(DownloaderTest, ABodyOfAnotherSizeFailsThoughNoLengthOrDigestWasDeclared)
{
    // Without a declared length only the bytes received can be held against the size expected.
    const auto result =
        Make()->DownloadToDisk(server.Url("/chunked"), target, 1000, "", nullptr, nullptr, false, false);
    EXPECT_EQ(result->State(), DownloaderState::Failed);
    EXPECT_NE(dynamic_cast<const WrongSizeException*>(result->Exception().get()), nullptr);
    // Only the end of the message is fixed, since the size received depends on how the bytes were
    // split up on their way.
    EXPECT_THAT(result->Exception()->what(), testing::EndsWith("is different from expected size 1000!"));
    EXPECT_LE(Files::Size(target).value_or(0), 1000) << "no byte beyond the size expected reaches the disk";

    // With -1 there is no size to hold the body against. The first try may have left up to 1000
    // bytes at the target, and "/chunked" sends everything whatever the range, so the body has to
    // replace them and not follow them.
    const auto whole = Make()->DownloadToDisk(server.Url("/chunked"), target, -1, "", nullptr, nullptr, true, false);
    EXPECT_EQ(whole->State(), DownloaderState::Completed);
    EXPECT_EQ(whole->DownloadedSize(), 300'000);
    EXPECT_EQ(Held(), server.content);
}

TEST_F(DownloaderTest, AFileDownloadStopsAsOnAFullDiskBeforeItTakesTheRoomItLeaves)
{
    const std::optional<std::int64_t> room = Files::FreeSpace(folder.Path());
    ASSERT_TRUE(room);
    const auto refused = Make();
    // One GiB more than is free now, so that room freed by other programs during the test does not
    // let the download through. The shift is done in 64 bits.
    refused->SetDiskReserve(*room + (std::int64_t{1} << 30));
    const auto result = refused->DownloadToDisk(server.Url("/file"), target, -1, "", nullptr, nullptr, false, false);
    EXPECT_EQ(result->State(), DownloaderState::Failed);
    ASSERT_NE(result->Exception(), nullptr);
    EXPECT_TRUE(IsDiskFullError(*result->Exception())) << result->Exception()->what();
    EXPECT_EQ(Files::Size(target).value_or(0), 0) << "no byte reaches a disk that has no room to spare";

    const auto allowed = Make();
    // A reserve of one byte shows that a reserve alone does not stop a download.
    allowed->SetDiskReserve(1);
    EXPECT_EQ(allowed->DownloadToDisk(server.Url("/file"), target, -1, "", nullptr, nullptr, false, false)->State(),
              DownloaderState::Completed);
    EXPECT_EQ(Held(), server.content);
}

TEST_F(DownloaderTest, AMemoryDownloadGrowsAsTheBytesComeUpToItsLimit)
{
    // The handlers read `content` without a lock, so it may change only between requests; the
    // synchronous downloads here see to that.
    server.content = "abc";
    const auto downloader = Make();
    const auto small = downloader->DownloadToMemory(server.Url("/file"), -1, "", nullptr, nullptr, false, false);
    EXPECT_EQ(small->State(), DownloaderState::Completed);
    EXPECT_EQ(small->Data(), (DownloadData{'a', 'b', 'c'}));
    EXPECT_EQ(small->Text(), "abc");
    EXPECT_EQ(small->DownloadedSize(), 3);

    server.content = Content(70'000);
    downloader->SetMemoryLimit(Downloader::VersionTextMemoryLimit);
    // "/file" declares its length and "/chunked" does not, so the limit has to hold both for a
    // size announced and for bytes merely counted. The 70000 bytes must stay above
    // VersionTextMemoryLimit for this to test anything.
    for (const std::string path : {"/file", "/chunked"})
    {
        SCOPED_TRACE(path);
        const auto large = downloader->DownloadToMemory(server.Url(path), -1, "", nullptr, nullptr, false, false);
        EXPECT_EQ(large->State(), DownloaderState::Failed);
        EXPECT_EQ(large->Data(), std::nullopt);
        EXPECT_NE(dynamic_cast<const WrongSizeException*>(large->Exception().get()), nullptr);
    }
}

TEST_F(DownloaderTest, TransferErrorsAreKeptOrFilteredAsAsked)
{
    const auto downloader = Make();
    // The last argument is true, which drops errors that came without an HTTP status. A 404 has
    // one, so its exception and its message are kept.
    const auto missing = downloader->DownloadToMemory(server.Url("/missing"), -1, "", nullptr, nullptr, false, true);
    EXPECT_EQ(missing->State(), DownloaderState::Failed);
    EXPECT_EQ(missing->LastStatusCode(), 404);
    const auto* error = dynamic_cast<const TransferException*>(missing->Exception().get());
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->HttpStatus(), 404);
    EXPECT_EQ(missing->ErrorMessages().size(), 1U);

    // A port that nothing listens on.
    const std::string refused = "http://127.0.0.1:1/file";
    const auto critical = downloader->DownloadToMemory(refused, -1, "", nullptr, nullptr, false, true);
    EXPECT_EQ(critical->State(), DownloaderState::Failed);
    // The download still counts as failed, but nothing says why: a caller that passes true has to
    // look at the state, not at the exception.
    EXPECT_EQ(critical->Exception(), nullptr);
    EXPECT_TRUE(critical->ErrorMessages().empty());
    // No answer came at all, so 200 is merely what the status holds until a server sets it and is
    // no proof of success.
    EXPECT_EQ(critical->LastStatusCode(), 200);

    const auto all = downloader->DownloadToMemory(refused, -1, "", nullptr, nullptr, false, false);
    ASSERT_NE(dynamic_cast<const TransferException*>(all->Exception().get()), nullptr);
    EXPECT_THAT(all->ErrorMessages(), testing::ElementsAre(testing::StartsWith("Downloader: ")));

    // The scheme is turned down as a malformed URL, with an exception type of its own instead of a
    // transfer error.
    const auto malformed = downloader->DownloadToMemory("ftp://host/file", -1, "", nullptr, nullptr, false, false);
    EXPECT_EQ(malformed->State(), DownloaderState::Failed);
    EXPECT_NE(dynamic_cast<const UrlFormatException*>(malformed->Exception().get()), nullptr);
}

TEST_F(DownloaderTest, AnAsynchronousDownloadReportsOnceOnTheMainThreadWithProgress)
{
    int reports = 0;
    int progressCalls = 0;
    std::int64_t lastTotal = 0;
    const auto downloader = Make();
    // The actions take a plain pointer to their owner, so it is kept alive until the test ends.
    const auto owner = std::make_shared<Object>();
    // Atomic because the direct action raises it on the transfer's thread, unlike the plain
    // counters above, which change during RunPass.
    std::atomic<int> direct = 0;
    downloader->SetOnDownloadComplete([&](IDownloader&) { ++direct; });
    downloader->AsyncDownloadToDisk(
        server.Url("/file"), target, 300'000, Md5Of(server.content),
        IDownloader::ProgressAction(owner.get(),
                                    [&](const IDownloadInfo&, std::int64_t, std::int64_t total) {
                                        ++progressCalls;
                                        lastTotal = total;
                                    }),
        IDownloader::CompleteAction(owner.get(),
                                    [&](IDownloader& ended) {
                                        ++reports;
                                        EXPECT_EQ(ended.Result()->State(), DownloaderState::Completed);
                                    }),
        false, false);
    WaitForReport(reports);
    EXPECT_EQ(reports, 1);
    // The direct action runs on the transfer's thread just after the report was queued.
    for (int i = 0; i < 400 && direct == 0; ++i)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(direct, 1);
    EXPECT_EQ(Held(), server.content);
    // Progress is not certain: a short transfer may be over before a pass gets to report any. If
    // it was reported, its total has to be the full size.
    if (progressCalls > 0)
    {
        EXPECT_EQ(lastTotal, 300'000);
    }
    // A further pass must not deliver the same completion again.
    DownloaderHelper::RunPass();
    EXPECT_EQ(reports, 1);
}

TEST_F(DownloaderTest, AbortEndsAWaitingOrReadingDownloadAsAbortedAndReportsOnce)
{
    const auto owner = std::make_shared<Object>();
    for (const std::string path : {"/silent", "/stall"})
    {
        SCOPED_TRACE(path);
        int reports = 0;
        const auto downloader = Make();
        downloader->AsyncDownloadToDisk(server.Url(path), target, -1, "", nullptr,
                                        IDownloader::CompleteAction(owner.get(), [&](IDownloader&) { ++reports; }),
                                        false, false);
        // "/silent" sends not even a header, so the download stays in Prepare. "/stall" sends its
        // headers and two of four bytes, which takes it to Downloading, where it waits for the
        // rest. Aborting before that state is reached would test something else.
        const DownloaderState awaited = path == "/silent" ? DownloaderState::Prepare : DownloaderState::Downloading;
        for (int i = 0; i < 400 && downloader->State() != awaited; ++i)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        ASSERT_EQ(downloader->State(), awaited);
        downloader->Abort();
        WaitForReport(reports);
        EXPECT_EQ(reports, 1);
        EXPECT_EQ(downloader->Result()->State(), DownloaderState::Aborted);
        // A second Abort must leave the state as it is, and Dispose may be called twice.
        downloader->Abort();
        EXPECT_EQ(downloader->State(), DownloaderState::Aborted);
        downloader->Dispose();
        downloader->Dispose();
    }
}

TEST_F(DownloaderTest, AnAnswerLateBeyondTheResponseTimeoutFailsOnceWithoutTheQueryInTheLog)
{
    const auto owner = std::make_shared<Object>();
    int reports = 0;
    // Only the response timeout is short; the read timeout keeps its 5000, so it can't be what
    // ends the download.
    const auto downloader = Make(200);
    downloader->AsyncDownloadToMemory(server.Url("/silent?Policy=secret&Signature=secret"), -1, "", nullptr,
                                      IDownloader::CompleteAction(owner.get(), [&](IDownloader&) { ++reports; }), false,
                                      false);
    WaitForReport(reports);
    EXPECT_EQ(reports, 1);
    const auto result = downloader->Result();
    EXPECT_EQ(result->State(), DownloaderState::Failed);
    ASSERT_NE(result->Exception(), nullptr);
    EXPECT_STREQ(result->Exception()->what(), "Request was aborted due to custom timeout");
    EXPECT_EQ(Testing::LogCount("request will be aborted due to timeout!"), 1);
    // The warning counted above concerns a URL whose query holds "secret" twice, and neither may
    // reach the log.
    EXPECT_EQ(Testing::LogCount("secret"), 0);
}

TEST_F(DownloaderTest, TheHelperWarnsOfDoubleRegistrationsAndRunsCompletionsQueuedDuringItsPass)
{
    const auto downloader = Make();
    // Making the downloader has registered it already, so this single Init is the second
    // registration and brings the warning.
    downloader->Init();
    EXPECT_EQ(Testing::LogCount("DownloaderHelper: Update action was already registered for downloader!"), 1);
    downloader->Dispose();
    // Dispose has taken the registration away, so there is nothing left to remove.
    DownloaderHelper::UnRegisterUpdateAction(downloader.get());
    EXPECT_EQ(Testing::LogCount("DownloaderHelper: There is no any registered update action for downloader!"), 1);

    const auto owner = std::make_shared<Object>();
    std::vector<int> order;
    // The first completion queues another while the pass is running. One RunPass has to run both,
    // so the pass must cope with a queue that grows under it and go on until it is empty.
    DownloaderHelper::AddCompleteAction(
        downloader, IDownloader::CompleteAction(owner.get(), [&](IDownloader& d) {
            order.push_back(1);
            DownloaderHelper::AddCompleteAction(
                SharedFrom(&d), IDownloader::CompleteAction(owner.get(), [&](IDownloader&) { order.push_back(2); }));
        }));
    DownloaderHelper::RunPass();
    EXPECT_THAT(order, testing::ElementsAre(1, 2));
}

} // namespace
} // namespace OrvelEngine::UpdateSystem

namespace OrvelEngine::UpdateSystem
{
namespace
{

// Needs the platform with its scenes and frames, which the fixture above does without.
class DownloaderHelperTest : public Testing::PlatformTest
{
};

TEST_F(DownloaderHelperTest, OneHelperOutlivesSceneLoadsAndRunsItsPassEveryFrame)
{
    DownloaderHelper::InitHelper();
    // The second call has to find the helper that is there and add none.
    DownloaderHelper::InitHelper();
    ASSERT_EQ(Scenes::FindComponents<DownloaderHelper>().size(), 1U);

    // A Single load replaces the current scene, so a helper that belonged to it would be gone
    // afterwards and queued completions would never run.
    const auto load = Scenes::LoadAsync(Template::Parse("next", "{}"), "next", "", SceneLoadMode::Single);
    ASSERT_TRUE(StepUntil([&] { return load.IsDone(); }));
    ASSERT_EQ(Scenes::FindComponents<DownloaderHelper>().size(), 1U);

    const auto downloader = std::make_shared<Downloader>(1000, 1000);
    const auto owner = std::make_shared<Object>();
    int reports = 0;
    DownloaderHelper::AddCompleteAction(downloader,
                                        IDownloader::CompleteAction(owner.get(), [&](IDownloader&) { ++reports; }));
    // Adding only queues the action; it does not run in place.
    EXPECT_EQ(reports, 0);
    // No RunPass here: the helper's component has to run its pass by itself as the frames go by.
    StepFrames();
    EXPECT_EQ(reports, 1);
}

} // namespace
} // namespace OrvelEngine::UpdateSystem

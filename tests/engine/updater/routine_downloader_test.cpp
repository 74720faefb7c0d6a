/*
 * Tests the download pieces from the bottom up: the chunked memory stream, the handler that takes
 * in blocks and judges the digest, then single downloaders and a queue of them against a local
 * server. The first two groups call the objects directly with hand-made data, so no request is
 * involved. The fixture's tests start a routine and usually hand it to Run, which steps frames
 * until the routine is done; state, sizes and files are read only after that. The server counts
 * its requests, which lets a test prove that none was sent.
 */
#include "engine/updater/download/routine_downloader.h"

#include "engine/resources/md5_utils.h"
#include "platform/objects/frame.h"
#include "platform/os/files.h"
#include "tests/engine/updater/download_server.h"
#include "tests/support/log_watch.h"
#include "tests/support/temp_folder.h"

#include <gmock/gmock.h>
#include <thread>

namespace OrvelEngine::UpdateSystem
{
namespace
{

using HandlerState = DownloadHandlerUniversal::DownloadHandlerState;
using Bytes = std::vector<std::uint8_t>;

// Byte i is (i * 31 + 7) modulo 256: index 0 gives 7, index 8 gives 255 and index 9 wraps to 30.
// As 31 is odd, all 256 values occur before the sequence repeats, so data shifted by less than 256
// bytes never compares equal.
Bytes Pattern(size_t size)
{
    Bytes bytes(size);
    for (size_t i = 0; i < size; ++i)
    {
        bytes[i] = static_cast<std::uint8_t>(i * 31 + 7);
    }
    return bytes;
}

TEST(ChunkedMemoryStreamTest, GrowsByWholeChunksAndReadsBackWhatWasWritten)
{
    ChunkedMemoryStream exact;
    exact.Write(Pattern(65536));
    EXPECT_EQ(exact.Length(), 65536);
    EXPECT_EQ(exact.ChunkCount(), 2U) << "the second one empty";
    EXPECT_EQ(exact.ToArray(), Pattern(65536));

    // One byte past the chunk border, written singly, so the border is crossed by WriteByte and
    // not by a block write as above.
    ChunkedMemoryStream bytes;
    const Bytes written = Pattern(65537);
    for (const std::uint8_t byte : written)
    {
        bytes.WriteByte(byte);
    }
    EXPECT_EQ(bytes.Length(), 65537);
    // The writes left the position at the end; without the rewind the first ReadByte would already
    // report the end and nothing would be compared.
    bytes.SetPosition(0);
    Bytes read;
    // The int matters: the end is a negative value, which a byte type could not tell apart from
    // data such as 255.
    for (int byte = bytes.ReadByte(); byte >= 0; byte = bytes.ReadByte())
    {
        read.push_back(static_cast<std::uint8_t>(byte));
    }
    EXPECT_EQ(read, written);

    // Reads and writes across chunk borders, with an offset into the caller's buffer.
    ChunkedMemoryStream small(7);
    const Bytes source = Pattern(50);
    // Stores source[3] to source[42]. With chunks of 7 the 40 bytes take five full chunks and 5
    // bytes of a sixth.
    small.Write(source.data(), source.size(), 3, 40);
    EXPECT_EQ(small.Length(), 40);
    Bytes target(45, 0);
    // 30 before the end of 40 is position 10, which holds source[13]. The request for 40 bytes is
    // cut to the 30 that remain, and they land in target[5] to target[34].
    small.Seek(-30, ChunkedMemoryStream::SeekOrigin::End);
    EXPECT_EQ(small.Read(target.data(), target.size(), 5, 40), 30);
    EXPECT_TRUE(std::equal(target.begin() + 5, target.begin() + 35, source.begin() + 13));
    // At the end a read gives 0 bytes and does not throw.
    EXPECT_EQ(small.Read(target.data(), target.size(), 0, 1), 0);
}

TEST(ChunkedMemoryStreamTest, TruncatesAndRefusesWhatLiesOutOfRange)
{
    ChunkedMemoryStream stream;
    stream.Write(Pattern(100'000));
    // The position stood at 100,000, past the new end, and is pulled back to 65,536, so the next
    // write appends. The cut keeps one chunk, whereas writing up to the same border leaves two.
    stream.SetLength(65536);
    EXPECT_EQ(stream.Length(), 65536);
    EXPECT_EQ(stream.ChunkCount(), 1U);
    EXPECT_EQ(stream.Position(), 65536);
    stream.Write(Pattern(10));
    EXPECT_EQ(stream.Length(), 65546);

    // Even at length 0 one chunk is kept, and the stream can be written again.
    stream.SetLength(0);
    EXPECT_EQ(stream.Length(), 0);
    EXPECT_EQ(stream.ChunkCount(), 1U);
    stream.Write(Pattern(3));
    EXPECT_EQ(stream.ToArray(), Pattern(3));

    EXPECT_THROW(stream.Seek(stream.Length() + 1, ChunkedMemoryStream::SeekOrigin::Begin), std::out_of_range);
    // An origin outside the enum does not throw. The 3 returned is where the last write ended.
    EXPECT_EQ(stream.Seek(1, static_cast<ChunkedMemoryStream::SeekOrigin>(7)), 3) << "an unknown origin";
    // SetLength only shortens: 4 is refused for a stream of 3 bytes.
    EXPECT_THROW(stream.SetLength(4), std::out_of_range);
    for (const int size : {0, 85'000})
    {
        EXPECT_THROW(stream.SetChunkSize(size), std::out_of_range);
    }
    EXPECT_NO_THROW(stream.SetChunkSize(84'999));

    Bytes buffer(4);
    // A null buffer is refused even when no bytes are asked for.
    EXPECT_THROW(stream.Read(nullptr, 0, 0, 0), std::invalid_argument);
    EXPECT_THROW(stream.Read(buffer.data(), buffer.size(), -1, 1), std::out_of_range);
    // Offset 2 plus count 3 needs 5 bytes of a buffer of 4. This is an invalid argument, while the
    // negative offset above is out of range.
    EXPECT_THROW(stream.Write(buffer.data(), buffer.size(), 2, 3), std::invalid_argument);
    EXPECT_THROW(stream.WriteTo(static_cast<ChunkedMemoryStream*>(nullptr)), std::invalid_argument);

    stream.Dispose();
    EXPECT_THROW(stream.Length(), std::logic_error);

    // The flag has to be cleared before Dispose; the bytes then stay readable afterwards.
    ChunkedMemoryStream kept(Pattern(5));
    kept.SetFreeOnDispose(false);
    kept.Dispose();
    EXPECT_EQ(kept.ToArray(), Pattern(5));
}

TEST(DownloadHandlerUniversalTest, ChecksTheDigestAtTheEndAndTellsTheLengthOnTheSecondBlock)
{
    const std::string abc = "abc";
    const std::string md5 = ResourceSystem::Md5Utils::GetMd5HashString(Bytes(abc.begin(), abc.end()));
    std::vector<std::int32_t> told;
    // Both handlers below append to the same vector, so the check that the first told nothing must
    // come before the second receives its blocks.
    const auto tell = [&](std::int32_t length) { told.push_back(length); };

    DownloadHandlerUniversal whole(Bytes(16), md5, "", tell);
    whole.ReceiveContentLength(3);
    EXPECT_TRUE(whole.ReceiveData(reinterpret_cast<const std::uint8_t*>(abc.data()), 3));
    whole.CompleteContent();
    EXPECT_EQ(whole.State(), HandlerState::NoError);
    EXPECT_EQ(whole.GetData(), Bytes(abc.begin(), abc.end()));
    EXPECT_EQ(whole.GetText(), "abc");
    EXPECT_TRUE(told.empty()) << "a body in one block never tells";

    DownloadHandlerUniversal twoBlocks(Bytes(16), "0123456789abcdef0123456789abcdef", "", tell);
    twoBlocks.ReceiveContentLength(3);
    EXPECT_TRUE(twoBlocks.ReceiveData(reinterpret_cast<const std::uint8_t*>(abc.data()), 2));
    EXPECT_TRUE(twoBlocks.ReceiveData(reinterpret_cast<const std::uint8_t*>(abc.data()) + 2, 1));
    // One entry, holding the announced length of 3 and not the size of a block.
    EXPECT_EQ(told, std::vector<std::int32_t>{3});
    EXPECT_EQ(twoBlocks.State(), HandlerState::NoError) << "the digest is judged only at the end";
    twoBlocks.CompleteContent();
    EXPECT_EQ(twoBlocks.State(), HandlerState::FailedMd5);

    DownloadHandlerUniversal empty(Bytes(16), "", "", nullptr);
    EXPECT_FALSE(empty.ReceiveData(nullptr, 0));
    EXPECT_EQ(empty.State(), HandlerState::FailedToReceiveData);

    Testing::ExpectError("Cannot create");
    const Testing::TempFolder folder;
    // The file is opened on construction. Its folder does not exist, so the handler has failed
    // before a block arrives and refuses those that follow.
    DownloadHandlerUniversal nowhere(Bytes(16), "", (folder / "missing" / "file.tmp").string(), nullptr);
    EXPECT_EQ(nowhere.State(), HandlerState::FailedToCreateFile);
    EXPECT_FALSE(nowhere.ReceiveData(reinterpret_cast<const std::uint8_t*>(abc.data()), 3));

    EXPECT_THROW(DownloadHandlerUniversal("file"), std::logic_error);
}

// The destructor body runs before the members are destroyed, so the frame state is reset while the
// server, the folder and the callback owner still exist.
class RoutineDownloaderTest : public testing::Test
{
protected:
    ~RoutineDownloaderTest() override { Frame::Reset(); }

    // Each pass advances the frame time by 0.01 s and sleeps 1 ms, which gives other threads real
    // time to work. The limit of 2000 passes, 20 s of frame time, turns a hung download into a
    // failure. ASSERT_TRUE leaves only Run, so the calling test goes on after it.
    static void Run(const Routine<>& routine)
    {
        for (int i = 0; i < 2000 && !routine.IsDone(); ++i)
        {
            Frame::Step(0.01F);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(routine.IsDone());
    }

    Testing::DownloadServer server{std::string(200'000, 'r')};
    Testing::TempFolder folder;
    std::shared_ptr<Object> owner = std::make_shared<Object>();
};

TEST_F(RoutineDownloaderTest, DownloadsIntoAFileThroughItsTemporaryName)
{
    const std::string target = (folder / "pack.bin").string();
    const std::string md5 =
        ResourceSystem::Md5Utils::GetMd5HashString(Bytes(server.content.begin(), server.content.end()));
    const auto downloader = RoutineDownloader::DownloadToFile(server.Url("/file"), target, 0, md5);
    int ends = 0;
    const Routine<> routine = downloader->Start({owner.get(), [&](IRoutineDownloader&) { ++ends; }});
    Run(routine);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(downloader->State(), IRoutineDownloader::DownloadState::Success);
    EXPECT_EQ(downloader->ResponseCode(), 200);
    EXPECT_EQ(Files::ReadText(target).ValueOr(""), server.content);
    EXPECT_FALSE(Files::IsFile(target + ".tmp"));
    EXPECT_EQ(downloader->DownloadedSize(), 200'000);
    EXPECT_FLOAT_EQ(downloader->Progress(), 1);
    std::int32_t length = 0;
    EXPECT_EQ(downloader->GetContentLength(length), IRoutineDownloader::ContentLengthResult::Success);
    EXPECT_EQ(length, 200'000);
    EXPECT_EQ(downloader->Name(), "pack.bin");

    // A destination that exists is taken as it is, without a request.
    const int requests = server.Requests();
    // Run is not needed here: Start has finished and called back before it returns, with no frame
    // stepped.
    const auto again = RoutineDownloader::DownloadToFile(server.Url("/file"), target, 0, "");
    int againEnds = 0;
    const Routine<> quick = again->Start({owner.get(), [&](IRoutineDownloader&) { ++againEnds; }});
    EXPECT_TRUE(quick.IsDone());
    EXPECT_EQ(againEnds, 1);
    EXPECT_EQ(again->State(), IRoutineDownloader::DownloadState::Success);
    EXPECT_EQ(server.Requests(), requests);
}

TEST_F(RoutineDownloaderTest, FailuresLeaveTheDestinationAlone)
{
    // A refusal by the server keeps its status code and leaves the handler at NoError. A wrong
    // digest is the reverse: the handler says FailedMd5 and the response code is 0.
    struct Case
    {
        std::string path;
        std::string md5;
        std::int64_t code;
        HandlerState handler;
        std::string logged;
    };
    const std::vector<Case> cases = {
        {"/missing", "", 404, HandlerState::NoError, "404 Not Found"},
        {"/forbidden", "", 403, HandlerState::NoError, "403 Forbidden."},
        {"/file", "0123456789abcdef0123456789abcdef", 0, HandlerState::FailedMd5, "Handler State: FailedMd5"},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.path);
        Testing::ExpectError(test.logged);
        // The cases share one target. A file left by one of them would be taken as finished by the
        // next, which would then succeed.
        const std::string target = (folder / "pack.bin").string();
        const auto downloader = RoutineDownloader::DownloadToFile(server.Url(test.path), target, 0, test.md5);
        Run(downloader->Start(nullptr));
        EXPECT_EQ(downloader->State(), IRoutineDownloader::DownloadState::Failed);
        EXPECT_EQ(downloader->ResponseCode(), test.code);
        EXPECT_EQ(downloader->HandlerState(), test.handler);
        EXPECT_FALSE(Files::IsFile(target));
    }
}

TEST_F(RoutineDownloaderTest, FactoriesRefuseAnEmptyPathOrAnAddressWithoutScheme)
{
    // Two ways of refusing: an empty destination throws, while an address without a scheme logs an
    // error and gives a null pointer that the caller has to check.
    EXPECT_THROW(RoutineDownloader::DownloadToFile(server.Url("/file"), "", 0, ""), std::invalid_argument);
    Testing::ExpectError("Downloader: Wrong URL: 'example/file'");
    EXPECT_EQ(RoutineDownloader::DownloadToFile("example/file", "x", 0, ""), nullptr);
    EXPECT_EQ(RoutineDownloader::DownloadToMemory("example/file"), nullptr);
}

TEST_F(RoutineDownloaderTest, AQueueRunsItsDownloadersInTurnAndReportsEachAndAll)
{
    DownloaderQueue queue;
    Testing::AllowError("404 Not Found");
    EXPECT_TRUE(queue.AddNewDownloadTask(server.Url("/file"), (folder / "a").string(), 0, ""));
    EXPECT_TRUE(queue.AddNewDownloadTask(server.Url("/missing"), (folder / "b").string(), 0, ""));
    // A download to memory has no file to be named after, hence the empty third name below.
    queue.AddFileDownloader(RoutineDownloader::DownloadToMemory(server.Url("/chunked")));
    std::vector<std::string> ended;
    int all = 0;
    // The second callback adds the length of the list, so one call with three downloaders gives 3
    // and a repeated call would give 6.
    Run(queue.Start({owner.get(), [&](IRoutineDownloader& downloader) { ended.push_back(downloader.Name()); }},
                    {owner.get(), [&](IDownloaderQueue&, const auto& list) { all += static_cast<int>(list.size()); }}));
    EXPECT_THAT(ended, testing::ElementsAre("a", "b", ""));
    EXPECT_EQ(all, 3);
    EXPECT_EQ(queue.DownloadedBytes(), 400'000) << "an error page reaches no handler";

    DownloaderQueue empty;
    // A queue with nothing in it still reports its end once, and its progress stays 0.
    int emptyAll = 0;
    Run(empty.Start(nullptr, {owner.get(), [&](IDownloaderQueue&, const auto&) { ++emptyAll; }}));
    EXPECT_EQ(emptyAll, 1);
    EXPECT_EQ(empty.Progress(), 0);
}

} // namespace
} // namespace OrvelEngine::UpdateSystem

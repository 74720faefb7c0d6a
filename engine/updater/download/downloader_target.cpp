/*
 * Takes received bytes into the memory vector or a stdio stream and decides whether the held
 * content is whole. An opener sets file and fileWritable, Write adds chunks after its limit
 * checks, and CompletenessCheck and CheckMd5 compare length and digest with the server's answer
 * and DownloadInfo. CloseCompletedTarget and ReleaseStreams both end the target through
 * CloseTarget. lockObject covers publishing a writable stream and taking the stream or the request
 * away.
 */
#include "engine/updater/download/downloader.h"

#include "engine/updater/download/attempt_error.h"
#include "engine/updater/download/md5_digest.h"
#include "platform/os/files.h"
#include "platform/os/write_steps.h"
#include "platform/text/strings.h"

#include <cerrno>
#include <system_error>

#include <unistd.h>

// The downloader's target, a file or memory: its writes, its length, and the checks of what arrived.

namespace OrvelEngine::UpdateSystem
{
namespace
{

constexpr std::size_t FileBufferSize = 16384;
constexpr int RangeNotSatisfiable = 416;

} // namespace

void Downloader::Write(std::string_view data)
{
    if (memory)
    {
        // Tested before the insert, so a refused chunk leaves the vector unchanged: with a limit
        // of 1000 and 900 bytes held, 100 more fit and 101 raise.
        if (static_cast<std::int64_t>(memory->size() + data.size()) > memoryLimit)
        {
            Raise<WrongSizeException>(static_cast<std::int64_t>(memory->size() + data.size()), memoryLimit);
        }
        memory->insert(memory->end(), data.begin(), data.end());
        return;
    }
    if (!file || !fileWritable)
    {
        Raise<std::runtime_error>("ResultStream is NULL!");
    }
    const auto info = DownloadInfo();
    const std::string& path = *info->DownloadLocation();
    // A file of a known size takes no byte more than announced: what a server sends beyond it never reaches the disk.
    const std::int64_t expected = info->ExpectedSize();
    // A negative expected size or a failed ftell (-1) skips the check. With 1000 announced and 900
    // written, a chunk of 200 makes 1100 and raises before any of it is written.
    if (const long written = std::ftell(file);
        expected >= 0 && written >= 0 && written + static_cast<std::int64_t>(data.size()) > expected)
    {
        Raise<WrongSizeException>(written + static_cast<std::int64_t>(data.size()), expected);
    }
    // A disk that a download filled would take the saves with it.
    if (diskReserve > 0)
    {
        // The reserve must still be free after this chunk: with 1500 free and a reserve of 1000, a
        // chunk of 600 leaves 900 and raises. When the free space is unknown, the write goes
        // ahead.
        const std::optional<std::int64_t> room = Files::FreeSpace(path);
        if (room && *room - static_cast<std::int64_t>(data.size()) < diskReserve)
        {
            Raise<std::system_error>(std::make_error_code(std::errc::no_space_on_device), path);
        }
    }
    const Platform::WriteSteps::Step step(Platform::WriteSteps::Kind::Write, path);
    // The stream is buffered, so a full count here does not prove that the bytes reached the file;
    // a late failure can appear at fclose in CloseTarget.
    if (std::fwrite(data.data(), 1, data.size(), file) != data.size())
    {
        RaiseFileError(path);
    }
}

std::optional<std::int64_t> Downloader::UnsatisfiedRangeLength(std::string_view contentRange)
{
    const size_t marker = contentRange.find("*/");
    if (marker == std::string_view::npos || marker == 0)
    {
        return std::nullopt;
    }
    const std::string_view rest = contentRange.substr(marker + 2);
    const bool digits = !rest.empty() && rest.find_first_not_of("0123456789") == std::string_view::npos;
    return digits ? Strings::ParseInt64(rest) : std::nullopt;
}

// A 416 can mean that the file is already whole. It counts as such only when the server's total
// equals the held length; then the digest decides, and without an expected digest the length alone
// gives Yes. NoAnswer means that the response settles nothing.
Downloader::Md5Check Downloader::CompletenessCheck(const Platform::HttpResponse& response)
{
    if (response.status == 0)
    {
        return Md5Check::NoAnswer;
    }
    statusCode = response.status;
    if (!IsFileDownload() || !file || response.status != RangeNotSatisfiable)
    {
        return Md5Check::NoAnswer;
    }
    const std::optional<std::int64_t> length = UnsatisfiedRangeLength(response.Header("Content-Range").value_or(""));
    if (!length || *length != TargetLength())
    {
        return Md5Check::NoAnswer;
    }
    // TargetLength has flushed a writable stream by now, so hashing the file through its path sees
    // the buffered bytes too.
    const Md5Check check = CheckMd5();
    return check == Md5Check::NoAnswer ? Md5Check::Yes : check;
}

Downloader::Md5Check Downloader::CheckMd5()
{
    const auto info = DownloadInfo();
    // An empty file has a digest too: one that a catalogue gives for content it sizes at 0 bytes must be that one.
    if (!HasTarget() || info->ExpectedMd5().empty())
    {
        return Md5Check::NoAnswer;
    }
    // Without a running digest the file is read back from its first byte. md5 must be set before
    // the call, because HashHeldFile feeds it.
    if (IsFileDownload() && !md5)
    {
        md5 = std::make_unique<Md5Digest>();
        HashHeldFile();
    }
    if (!md5)
    {
        return Md5Check::Yes;
    }
    std::string digest = md5->Finish();
    const bool same = Strings::EqualsIgnoreCase(digest, info->ExpectedMd5());
    {
        const std::lock_guard lock(fieldsMutex);
        md5Text = std::move(digest);
    }
    return same ? Md5Check::Yes : Md5Check::No;
}

void Downloader::HashHeldFile()
{
    const std::string& path = *DownloadInfo()->DownloadLocation();
    std::FILE* held = std::fopen(path.c_str(), "rb");
    if (!held)
    {
        RaiseFileError(path);
    }
    size_t count = 0;
    while ((count = std::fread(bufferRead.data(), 1, bufferRead.size(), held)) > 0)
    {
        md5->Add(bufferRead.data(), count);
    }
    // fread returns 0 both at the end and on an error. The error flag tells them apart and must be
    // read before fclose.
    const bool failed = std::ferror(held) != 0;
    std::fclose(held);
    if (failed)
    {
        RaiseFileError(path);
    }
}

void Downloader::OpenTargetForReading()
{
    const std::string& path = *DownloadInfo()->DownloadLocation();
    file = std::fopen(path.c_str(), "rb");
    // With this false, Write refuses the stream, TargetLength skips the flush and CloseTarget
    // ignores a failed close.
    fileWritable = false;
    if (!file)
    {
        RaiseFileError(path);
    }
}

void Downloader::OpenTargetForWriting(bool append)
{
    const std::string& path = *DownloadInfo()->DownloadLocation();
    // The lambda limits the Step to the fopen call. Mode "wb" empties an existing file as it
    // opens, hence the Truncate kind; "ab" keeps its bytes.
    std::FILE* opened = [&] {
        const Platform::WriteSteps::Step step(
            append ? Platform::WriteSteps::Kind::Write : Platform::WriteSteps::Kind::Truncate, path);
        return std::fopen(path.c_str(), append ? "ab" : "wb");
    }();
    if (!opened)
    {
        RaiseFileError(path);
    }
    // setvbuf has to precede any other operation on the stream, so it runs before the stream is
    // published.
    std::setvbuf(opened, nullptr, _IOFBF, FileBufferSize);
    const std::lock_guard lock(lockObject);
    file = opened;
    fileWritable = true;
}

std::int64_t Downloader::TargetLength() const
{
    if (memory)
    {
        return static_cast<std::int64_t>(memory->size());
    }
    if (!file)
    {
        return 0;
    }
    if (fileWritable)
    {
        std::fflush(file);
    }
    return Files::Size(*DownloadInfo()->DownloadLocation()).value_or(0);
}

void Downloader::CloseTarget()
{
    std::FILE* closing = nullptr;
    {
        const std::lock_guard lock(lockObject);
        // The exchange hands the stream to one caller; a later close finds null and does not close
        // it twice.
        closing = std::exchange(file, nullptr);
    }
    // fclose writes out what is still buffered, so its failure can mean lost bytes. An exception
    // recorded earlier is kept as the cause.
    if (closing && std::fclose(closing) != 0 && fileWritable && !exception)
    {
        const int error = errno;
        Fail(std::make_shared<std::system_error>(error, std::generic_category(), *DownloadInfo()->DownloadLocation()));
    }
    fileWritable = false;
}

void Downloader::CloseCompletedTarget()
{
    // Where the transfer ends, which for an asynchronous download is its own thread: a large file's bytes would
    // otherwise reach the disk later, and the main thread's next durable save would wait for all of them.
    const auto synced = [this] {
        const Platform::WriteSteps::Step step(Platform::WriteSteps::Kind::Sync, *DownloadInfo()->DownloadLocation());
        return fsync(fileno(file)) == 0;
    };
    if (file && fileWritable && !synced())
    {
        // Closing may change errno, so the sync error is saved first.
        const int error = errno;
        CloseTarget();
        Fail(std::make_shared<std::system_error>(error, std::generic_category(), *DownloadInfo()->DownloadLocation()));
        return;
    }
    CloseTarget();
    state = DownloaderState::Completed;
}

void Downloader::ReleaseStreams()
{
    if (streamsAreDisposed)
    {
        return;
    }
    streamsAreDisposed = true;
    CloseTarget();
    memory.reset();
    // Moved out under the lock but destroyed after it, so the request's destructor does not run
    // with lockObject held.
    std::unique_ptr<Platform::HttpTransfer> request;
    {
        const std::lock_guard lock(lockObject);
        request = std::move(httpWebRequest);
    }
    // Dropping it from its own thread lets that thread finish on its own.
    request.reset();
}

} // namespace OrvelEngine::UpdateSystem

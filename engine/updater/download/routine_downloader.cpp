/*
 * Downloads single addresses as coroutines and runs lists of them in sequence.
 * RoutineDownloader::Download sends the request, the handler takes the bytes, and Finish turns the
 * outcome into a state, moves a finished temporary file into place, saves the figures and raises
 * the end event. While request is set, progress is read from it; afterwards from the saved fields.
 * DownloaderQueue awaits each downloader in turn and adds up their figures.
 */
#include "engine/updater/download/routine_downloader.h"

#include "engine/core/logger.h"
#include "engine/updater/download/download_result.h"
#include "platform/objects/waits.h"
#include "platform/os/files.h"
#include "platform/text/enum_names.h"
#include "platform/text/strings.h"

#include <filesystem>
#include <numeric>
#include <stdexcept>

namespace OrvelEngine::UpdateSystem
{
namespace
{

constexpr int Ok = 200;
constexpr int Forbidden = 403;
constexpr int NotFound = 404;

const ConsoleLogger Log;

template <class... Args>
std::string Prefixed(std::string_view format, const Args&... args)
{
    return Format(std::string(RoutineDownloader::LogPrefix) + std::string(format), args...);
}

bool IsAbsoluteUrl(std::string_view url)
{
    const size_t scheme = url.find("://");
    if (scheme == std::string_view::npos || scheme == 0 || scheme + 3 >= url.size())
    {
        return false;
    }
    const bool letters = std::all_of(url.begin(), url.begin() + static_cast<std::ptrdiff_t>(scheme), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.';
    });
    return letters && url[scheme + 3] != '/' &&
           url.find_first_of(std::string_view("\r\n\0 ", 4)) == std::string_view::npos;
}

} // namespace

std::shared_ptr<RoutineDownloader> RoutineDownloader::DownloadToFile(std::string url, std::string saveFilePathName,
                                                                     std::int32_t size, std::string md5)
{
    if (saveFilePathName.empty())
    {
        throw std::invalid_argument("saveFilePathName can't be null");
    }
    if (!IsAbsoluteUrl(url))
    {
        EngineLog.Error(Prefixed("Wrong URL: '{0}'", WithoutQuery(url)));
        return nullptr;
    }
    return std::make_shared<RoutineDownloader>(std::move(url), std::move(saveFilePathName), size, std::move(md5));
}

std::shared_ptr<RoutineDownloader> RoutineDownloader::DownloadToMemory(std::string url)
{
    if (!IsAbsoluteUrl(url))
    {
        EngineLog.Error(Prefixed("Wrong URL: '{0}'", WithoutQuery(url)));
        return nullptr;
    }
    return std::make_shared<RoutineDownloader>(std::move(url));
}

// The temporary name is built from the member, because the parameter has been moved from by then.
// This relies on downloadedFilePathName being declared before downloadedFilePathNameTmp.
RoutineDownloader::RoutineDownloader(std::string url, std::string saveFilePathName, std::int32_t size, std::string md5)
    : url(std::move(url)), downloadedFilePathName(std::move(saveFilePathName)),
      downloadedFilePathNameTmp(downloadedFilePathName + ".tmp"), md5(std::move(md5)), contentLength(size)
{
}

// The destination path stays empty, which is how Download and Finish recognise a download to
// memory.
RoutineDownloader::RoutineDownloader(std::string url) : url(std::move(url)) {}

RoutineDownloader::~RoutineDownloader()
{
    Dispose();
}

std::string RoutineDownloader::Name() const
{
    return std::filesystem::path(downloadedFilePathName).filename().string();
}

float RoutineDownloader::Progress() const
{
    return request ? request->DownloadProgress() : downloadProgress;
}

std::int32_t RoutineDownloader::DownloadedSize() const
{
    return request ? static_cast<std::int32_t>(request->DownloadedBytes()) : downloadedBytes;
}

IRoutineDownloader::ContentLengthResult RoutineDownloader::GetContentLength(std::int32_t& length) const
{
    length = contentLength;
    return contentLengthState;
}

const std::optional<std::string>& RoutineDownloader::Text()
{
    if (!textMade)
    {
        textMade = true;
        if (data && !data->empty())
        {
            std::string made;
            for (const std::uint8_t byte : *data)
            {
                made += byte < 0x80 ? static_cast<char>(byte) : '?';
            }
            text = std::move(made);
        }
    }
    return text;
}

Routine<> RoutineDownloader::Start(Callback<void(IRoutineDownloader&)> completeAction)
{
    if (completeAction)
    {
        onDownloadEndEvent.AddListener(completeAction);
    }
    return Download();
}

Routine<> RoutineDownloader::Download()
{
    state = DownloadState::Downloading;
    handlerState = DownloadHandlerUniversal::DownloadHandlerState::NoError;
    const bool toFile = !downloadedFilePathName.empty();
    if (!toFile)
    {
        Log.InfoFormat(Prefixed("Downloading from URL: '{0}' to memory.", WithoutQuery(url)));
    }
    else
    {
        Log.InfoFormat(
            Prefixed("Downloading from URL: '{0}' to file: '{1}'", WithoutQuery(url), downloadedFilePathNameTmp));
        // An existing destination ends the download as a success without a request, so the
        // response code, data and progress keep their earlier values. Listeners are still told.
        if (Files::IsFile(downloadedFilePathName))
        {
            state = DownloadState::Success;
            onDownloadEndEvent.InvokeGuarded(*this);
            co_return;
        }
    }
    request = Platform::WebRequest::Get(url);
    handler = std::make_shared<DownloadHandlerUniversal>(std::vector<std::uint8_t>(ReceiveBufferSize), md5,
                                                         toFile ? downloadedFilePathNameTmp : std::string(),
                                                         [this](std::int32_t reported) { OnContentLength(reported); });
    request->SetDownloadHandler(handler, false);
    // Stopping the routine, or its owner going, ends the request with it.
    struct DisposeOnExit
    {
        std::unique_ptr<Platform::WebRequest>& request;
        ~DisposeOnExit()
        {
            // After a normal end Finish has already reset request, and nothing is left to do here.
            // If the coroutine is destroyed while suspended, this disposes of the live request.
            // The guard refers to a member, so the downloader must outlive the coroutine frame.
            if (request)
            {
                request->Dispose();
                request.reset();
            }
        }
    } const disposeOnExit{request};
    co_await request->SendWebRequest();
    Finish();
}

void RoutineDownloader::Finish()
{
    using HandlerState = DownloadHandlerUniversal::DownloadHandlerState;
    const bool toFile = !downloadedFilePathName.empty();
    const std::string shownUrl = WithoutQuery(url);
    // Transport and handler failures are settled before the status code is looked at: a 200 whose
    // handler reports an error still fails. responseCode is not updated on this path; the code
    // appears in the log only.
    if (request->IsConnectionError() || handler->State() != HandlerState::NoError)
    {
        state = DownloadState::Failed;
        handlerState = handler->State();
        EngineLog.Error(Prefixed("Download FAIL for URL: '{0}'. {1}\nResponse Code: {2}\nHandler State: {3}", shownUrl,
                                 request->Error(), request->ResponseCode(), EnumName(handlerState)));
    }
    else
    {
        responseCode = request->ResponseCode();
        switch (responseCode)
        {
        case Ok:
            // A download to memory skips the move through the short circuit. For a file, success
            // also depends on the move.
            state = !toFile || MoveIntoPlace() ? DownloadState::Success : DownloadState::Failed;
            break;
        case Forbidden:
            state = DownloadState::Failed;
            EngineLog.Error(Prefixed("Download FAIL for URL: '{0}'. 403 Forbidden.", shownUrl));
            break;
        case NotFound:
            state = DownloadState::Failed;
            EngineLog.Error(Prefixed("Download FAIL for URL: '{0}'. 404 Not Found", shownUrl));
            break;
        default:
            state = DownloadState::Failed;
            Log.InfoFormat(Prefixed("Download FAIL for URL: '{0}'. Unknown response code {1}", shownUrl, responseCode));
            break;
        }
    }
    // The results are copied before the request goes, since Progress and DownloadedSize switch to
    // the saved fields once request is null. The event comes last, so listeners see the final
    // values. Data is taken after a failure too.
    data = handler->GetData();
    downloadProgress = request->DownloadProgress();
    downloadedBytes = static_cast<std::int32_t>(request->DownloadedBytes());
    request->Dispose();
    request.reset();
    onDownloadEndEvent.InvokeGuarded(*this);
}

bool RoutineDownloader::MoveIntoPlace()
{
    const Result<> removed = Files::Remove(downloadedFilePathName);
    // The move is tried only if the removal succeeded; otherwise the removal's error is carried on
    // and logged below.
    const Result<> moved = removed ? Files::Move(downloadedFilePathNameTmp, downloadedFilePathName) : removed;
    if (!moved)
    {
        EngineLog.Error(Prefixed("Cannot move '{0}' into place: {1}", downloadedFilePathNameTmp, moved.Error()));
        return false;
    }
    return true;
}

// Settles the length from the server's figure and the caller's, where 0 means not given. Known 500
// and reported 480 warns and keeps 480; known 500 and reported 0 warns and keeps 500; both 0 gives
// Fail.
void RoutineDownloader::OnContentLength(std::int32_t reported)
{
    const std::int32_t known = contentLength;
    if (reported != 0)
    {
        if (known != 0 && reported != known)
        {
            EngineLog.Warning(
                Prefixed("Received ContentLength size for URL: '{0}' and known size are not matched ({1}!={2})!!!",
                         WithoutQuery(url), reported, known));
        }
        contentLength = reported;
        contentLengthState = ContentLengthResult::Success;
    }
    else if (known == 0)
    {
        contentLengthState = ContentLengthResult::Fail;
        EngineLog.Warning(Prefixed("Can't receive ContentLength size for URL: '{0}'!!!", WithoutQuery(url)));
    }
    else
    {
        contentLengthState = ContentLengthResult::Success;
        EngineLog.Warning(Prefixed("Can't receive ContentLength size for URL: '{0}'. Known size {1} will be used!!!",
                                   WithoutQuery(url), known));
    }
}

void RoutineDownloader::Dispose()
{
    // The request stops before the handler it was given is disposed of. Resetting both pointers
    // makes a second call harmless.
    if (request)
    {
        request->Dispose();
        request.reset();
    }
    if (handler)
    {
        handler->Dispose();
        handler.reset();
    }
}

// The sum is 32-bit, so the sizes together must stay within 2147483647 bytes.
std::int32_t DownloaderQueue::DownloadedBytes() const
{
    return std::accumulate(downloadQueue.begin(), downloadQueue.end(), std::int32_t{0},
                           [](std::int32_t sum, const auto& downloader) { return sum + downloader->DownloadedSize(); });
}

// Averages the items without weighing them by size: one at 1.0 and one at 0.5 give 0.75, however
// large each is. An empty queue gives 0 and avoids a division by zero.
float DownloaderQueue::Progress() const
{
    if (downloadQueue.empty())
    {
        return 0;
    }
    const float sum =
        std::accumulate(downloadQueue.begin(), downloadQueue.end(), 0.0F,
                        [](float total, const auto& downloader) { return total + downloader->Progress(); });
    return sum / static_cast<float>(downloadQueue.size());
}

// The pointer must not be null, because the totals, Run and Dispose use it unchecked.
void DownloaderQueue::AddFileDownloader(std::shared_ptr<IRoutineDownloader> downloader)
{
    downloadQueue.push_back(std::move(downloader));
}

// Returns false for a malformed address and leaves the queue as it was; an empty path throws out
// of DownloadToFile.
bool DownloaderQueue::AddNewDownloadTask(std::string url, std::string downloadPathName, std::int32_t size,
                                         std::string md5)
{
    auto downloader =
        RoutineDownloader::DownloadToFile(std::move(url), std::move(downloadPathName), size, std::move(md5));
    if (!downloader)
    {
        return false;
    }
    AddFileDownloader(std::move(downloader));
    return true;
}

Routine<> DownloaderQueue::Start(NextEndEvent::Listener onNextDownloadEndEvent,
                                 AllEndEvent::Listener onAllDownloadEndEvent)
{
    if (onNextDownloadEndEvent)
    {
        onNextDownloadEndEvent_.AddListener(onNextDownloadEndEvent);
    }
    if (onAllDownloadEndEvent)
    {
        onAllDownloadEndEvent_.AddListener(onAllDownloadEndEvent);
    }
    return Run();
}

Routine<> DownloaderQueue::Run()
{
    // Runs over a copy, so a listener may add downloaders without invalidating the loop. Those
    // added during the run are not started by it, yet they are in the list passed to the final
    // event.
    const std::vector<std::shared_ptr<IRoutineDownloader>> list = downloadQueue;
    for (const auto& downloader : list)
    {
        // No callback is passed, since the queue reports each end through its own signal below.
        // The state is not examined, so a failure leads on to the next item.
        co_await downloader->Start(nullptr);
        onNextDownloadEndEvent_.InvokeGuarded(*downloader);
    }
    onAllDownloadEndEvent_.InvokeGuarded(*this, downloadQueue);
}

void DownloaderQueue::Dispose()
{
    for (const auto& downloader : downloadQueue)
    {
        downloader->Dispose();
    }
}

} // namespace OrvelEngine::UpdateSystem

/*
 * Runs a queue of files through one SafeDownloader, one element at a time. Start and Continue call
 * Loop to request the front element; when its series ends, the downloader's completion action
 * calls Loop again, which settles that element and requests the next, until the queue is empty or
 * stops on a failure or an abort. The continuation's recursive mutex keeps these runs apart from
 * each other and from Dispose. The second mutex guards the queue, callbacks and results, and is
 * released around each callback, so a callback may call back into the queue.
 */
#include "engine/updater/download/safe_downloader_async_queue.h"

namespace OrvelEngine::UpdateSystem
{
namespace
{

constexpr int QueueRetries = 5;
constexpr int QueueRetryDelay = 10000;
constexpr int QueueResponseTimeout = 5000;
constexpr int QueueReadTimeout = 10000;

} // namespace

// Inside the parentheses `id` is the parameter, outside them the member. The url is a path that
// the provider later turns into an address.
QueueElementDownloadInfo::QueueElementDownloadInfo(std::string url, std::optional<std::string> downloadLocation,
                                                   std::int32_t expectedSize, std::string expectedMd5, std::string id)
    : DownloadInfo(std::move(url), std::move(downloadLocation), expectedSize, std::move(expectedMd5)), id(std::move(id))
{
}

// The flags keep the partial file after a lost connection, fetch from scratch after other errors,
// and request addresses with the access policy.
SafeDownloaderAsyncQueue::SafeDownloaderAsyncQueue(std::shared_ptr<IUrlProvider> provider)
    : downloader(std::make_shared<SafeDownloader>(QueueRetries, false, true, QueueRetryDelay, QueueResponseTimeout,
                                                  QueueReadTimeout, std::move(provider), true))
{
}

SafeDownloaderAsyncQueue::~SafeDownloaderAsyncQueue()
{
    // The callbacks reach the members through `this`, so a running one must finish before any
    // member is destroyed.
    Dispose();
}

std::int64_t SafeDownloaderAsyncQueue::ReceivedSize() const
{
    return currentElementReceivedSize + completedElementsReceivedSize;
}

void SafeDownloaderAsyncQueue::EnqueueDownload(std::string url, std::string savePathName, std::int32_t expectedSize,
                                               std::string expectedMd5, std::string id)
{
    const std::lock_guard lock(mutex);
    // Appending is possible during a run: Loop looks at the queue again after each element. It
    // starts nothing by itself, so a queue that has already completed needs another Start.
    urlsQueue.push_back(std::make_shared<QueueElementDownloadInfo>(
        std::move(url), std::move(savePathName), expectedSize, std::move(expectedMd5), std::move(id)));
    totalSize += expectedSize;
}

bool SafeDownloaderAsyncQueue::Start(ProgressAction progress, ElementSuccessAction success, ElementFailFunction fail,
                                     CompleteAction complete, bool resume)
{
    const std::lock_guard running(continuation->mutex);
    if (continuation->disposed || state == InternalState::Downloading)
    {
        return false;
    }
    {
        const std::lock_guard lock(mutex);
        onDownloadProgress = std::move(progress);
        onElementSuccessDownload = std::move(success);
        onElementDownloadFail = std::move(fail);
        onDownloadComplete = std::move(complete);
        tryResume = resume;
        lastResult.reset();
    }
    state = InternalState::Downloading;
    // The copied pointer keeps the mutex and flag alive without the queue, and `this` is used only
    // after the flag was read under that mutex.
    downloader->SetOnSafeDownloadComplete([this, guard = continuation](IDownloader&) {
        const std::lock_guard running(guard->mutex);
        // A series that ends after the queue was disposed reports to nobody: the queue may be gone.
        if (!guard->disposed)
        {
            Loop(true);
        }
    });
    // With an empty queue this goes straight to Complete and runs the complete callback before
    // Start returns true.
    Loop(false);
    return true;
}

bool SafeDownloaderAsyncQueue::Continue()
{
    const std::lock_guard running(continuation->mutex);
    if (continuation->disposed || state != InternalState::Aborted)
    {
        return false;
    }
    state = InternalState::Downloading;
    // The aborted element is still at the front, so it is requested again, with the callbacks and
    // resume choice of the last Start.
    Loop(false);
    return true;
}

void SafeDownloaderAsyncQueue::Loop(bool afterElement)
{
    // A callback may dispose of the queue, or end it: only this copy is read after one.
    const std::shared_ptr<Continuation> guard = continuation;
    std::unique_lock lock(mutex);
    if (afterElement)
    {
        lastResult = downloader->Result();
        if (lastResult)
        {
            completedElementsReceivedSize += downloader->ReceivedBytes();
            currentElementReceivedSize = 0;
            const std::shared_ptr<const IDownloadResult> ended = lastResult;
            if (ended->State() == DownloaderState::Completed)
            {
                urlsQueue.pop_front();
                downloadInfo.reset();
                // Copied under the lock, so the callable outlives the queue if it disposes of it.
                // `guard->disposed` is then read before relocking, because the mutex itself may be
                // gone.
                const ElementSuccessAction success = onElementSuccessDownload;
                lock.unlock();
                if (success)
                {
                    success(*ended);
                }
                if (guard->disposed)
                {
                    return;
                }
                lock.lock();
            }
            else
            {
                downloadInfo.reset();
                if (ended->State() == DownloaderState::Aborted)
                {
                    // No callback reports an abort. The element stays queued for Continue.
                    state = InternalState::Aborted;
                    return;
                }
                errors = ended->ErrorMessages();
                state = InternalState::Failed;
                const ElementFailFunction fail = onElementDownloadFail;
                lock.unlock();
                // Without a handler the answer is false: the queue stops as Failed with the
                // element still in front. Continue refuses that state, so only a new Start tries
                // it again.
                const bool skip = fail && fail(*ended);
                if (guard->disposed)
                {
                    return;
                }
                lock.lock();
                if (!skip)
                {
                    return;
                }
                urlsQueue.pop_front();
            }
        }
    }
    if (!urlsQueue.empty())
    {
        downloadInfo = urlsQueue.front();
        // Copies are taken because the download is started unlocked; OnProgress takes the same
        // mutex.
        const auto element = downloadInfo;
        const bool resume = tryResume;
        lock.unlock();
        downloader->StartAsyncDownload(
            element,
            IDownloader::ProgressAction(this, [this](const IDownloadInfo& info, std::int64_t received,
                                                     std::int64_t total) { OnProgress(info, received, total); }),
            nullptr, resume, false);
        return;
    }
    downloadInfo.reset();
    state = InternalState::Complete;
    const CompleteAction complete = onDownloadComplete;
    lock.unlock();
    if (complete)
    {
        complete(*this);
    }
}

void SafeDownloaderAsyncQueue::OnProgress(const IDownloadInfo&, std::int64_t received, std::int64_t)
{
    currentElementReceivedSize = static_cast<std::int32_t>(received);
    ProgressAction progress;
    {
        const std::lock_guard lock(mutex);
        progress = onDownloadProgress;
    }
    if (progress)
    {
        // Reports the whole queue, not the element: with 100 bytes from ended elements, 20 of the
        // current one and 400 enqueued, the callback gets 120 and 400.
        progress(currentElementReceivedSize + completedElementsReceivedSize, totalSize);
    }
}

std::vector<std::string> SafeDownloaderAsyncQueue::Errors() const
{
    const std::lock_guard lock(mutex);
    return errors;
}

std::shared_ptr<const IDownloadResult> SafeDownloaderAsyncQueue::LastResult() const
{
    const std::lock_guard lock(mutex);
    return lastResult;
}

void SafeDownloaderAsyncQueue::Dispose()
{
    // Waits for a continuation that runs now on a transfer's thread, which stops after its callback; none starts
    // after this.
    continuation->disposed = true;
    {
        const std::lock_guard running(continuation->mutex);
    }
    downloader->SetOnSafeDownloadComplete(nullptr);
    downloader->Dispose();
}

} // namespace OrvelEngine::UpdateSystem

#pragma once

#include "engine/core/disposable.h"
#include "engine/updater/download/safe_downloader.h"

#include <atomic>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace OrvelEngine::UpdateSystem
{

class IQueueElementDownloadInfo : public virtual IDownloadInfo
{
public:
    virtual const std::string& Id() const = 0;
};

class QueueElementDownloadInfo final : public DownloadInfo, public IQueueElementDownloadInfo
{
public:
    QueueElementDownloadInfo(std::string url, std::optional<std::string> downloadLocation, std::int32_t expectedSize,
                             std::string expectedMd5, std::string id);

    const std::string& Url() const override { return DownloadInfo::Url(); }
    const std::optional<std::string>& DownloadLocation() const override { return DownloadInfo::DownloadLocation(); }
    std::int64_t ExpectedSize() const override { return DownloadInfo::ExpectedSize(); }
    const std::string& ExpectedMd5() const override { return DownloadInfo::ExpectedMd5(); }
    const std::string& Id() const override { return id; }

private:
    std::string id;
};

class ISafeDownloaderAsyncQueue : public IDisposable
{
public:
    enum class InternalState
    {
        None = 0,
        /// An element is being downloaded.
        Downloading = 1,
        /// An element failed; stays so while later ones go on after a skip.
        Failed = 2,
        /// The downloader was aborted; Continue resumes.
        Aborted = 3,
        /// The queue ran empty.
        Complete = 4,
    };

    using ProgressAction = std::function<void(std::int64_t received, std::int64_t total)>;
    using ElementSuccessAction = std::function<void(const IDownloadResult&)>;
    /// True skips the failed element.
    using ElementFailFunction = std::function<bool(const IDownloadResult&)>;
    using CompleteAction = std::function<void(ISafeDownloaderAsyncQueue&)>;

    virtual std::int64_t TotalSize() const = 0;
    virtual std::int64_t ReceivedSize() const = 0;
    virtual InternalState State() const = 0;
    virtual void EnqueueDownload(std::string url, std::string savePathName, std::int32_t expectedSize,
                                 std::string expectedMd5, std::string id) = 0;
    /// False while Downloading.
    virtual bool Start(ProgressAction onDownloadProgress, ElementSuccessAction onElementSuccessDownload,
                       ElementFailFunction onElementDownloadFail, CompleteAction onDownloadComplete,
                       bool tryResume) = 0;
    /// Only after an abort.
    virtual bool Continue() = 0;
};

/// Downloads a queue of files one after another through one safe downloader. Its callbacks, but for progress, run on
/// the thread that ended an element, not on the main thread. Once Dispose has returned none of them runs again and no
/// further element starts: Dispose waits for a callback that runs on another thread meanwhile, so it must not be
/// called from a thread that such a callback waits for.
class SafeDownloaderAsyncQueue final : public ISafeDownloaderAsyncQueue
{
public:
    explicit SafeDownloaderAsyncQueue(std::shared_ptr<IUrlProvider> provider);
    ~SafeDownloaderAsyncQueue() override;

    std::int64_t TotalSize() const override { return totalSize; }
    std::int64_t ReceivedSize() const override;
    InternalState State() const override { return state; }
    void EnqueueDownload(std::string url, std::string savePathName, std::int32_t expectedSize, std::string expectedMd5,
                         std::string id) override;
    bool Start(ProgressAction onDownloadProgress, ElementSuccessAction onElementSuccessDownload,
               ElementFailFunction onElementDownloadFail, CompleteAction onDownloadComplete, bool tryResume) override;
    bool Continue() override;
    void Dispose() override;

    /// The messages of the last failed element.
    std::vector<std::string> Errors() const;
    std::shared_ptr<const IDownloadResult> LastResult() const;

private:
    void Loop(bool afterElement);
    void OnProgress(const IDownloadInfo& info, std::int64_t received, std::int64_t total);

    /// Held by the owner's Dispose and by whatever of the queue runs on a transfer's thread, so that the two never
    /// overlap; shared with the downloader's continuation, which may outlive the queue. Recursive, as a callback may
    /// dispose the queue.
    struct Continuation
    {
        std::recursive_mutex mutex;
        /// Set before Dispose waits, so that a running continuation stops after the callback in hand.
        std::atomic<bool> disposed = false;
    };
    std::shared_ptr<Continuation> continuation = std::make_shared<Continuation>();

    mutable std::mutex mutex;
    std::deque<std::shared_ptr<const IQueueElementDownloadInfo>> urlsQueue;
    std::shared_ptr<SafeDownloader> downloader;
    bool tryResume = false;
    std::atomic<std::int64_t> currentElementReceivedSize = 0;
    std::atomic<std::int64_t> completedElementsReceivedSize = 0;
    std::shared_ptr<const IQueueElementDownloadInfo> downloadInfo;
    ProgressAction onDownloadProgress;
    ElementSuccessAction onElementSuccessDownload;
    ElementFailFunction onElementDownloadFail;
    CompleteAction onDownloadComplete;
    std::atomic<InternalState> state = InternalState::None;
    std::atomic<std::int64_t> totalSize = 0;
    std::vector<std::string> errors;
    std::shared_ptr<const IDownloadResult> lastResult;
};

} // namespace OrvelEngine::UpdateSystem

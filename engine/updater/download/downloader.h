#pragma once

#include "engine/core/disposable.h"
#include "engine/core/logger.h"
#include "engine/updater/download/download_result.h"
#include "platform/core/callback.h"
#include "platform/net/http.h"

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace OrvelEngine::UpdateSystem
{

class Md5Digest;

/// The HTTP download of one address into a file or into memory, blocking or on the HTTP client's threads.
class IDownloader : public IDisposable
{
public:
    /// The request, the bytes held and the whole size; on the main thread, every frame while Downloading.
    using ProgressAction = Callback<void(const IDownloadInfo&, std::int64_t, std::int64_t)>;
    /// On the main thread, in the next frame after the download ended; the result is in Result().
    using CompleteAction = Callback<void(IDownloader&)>;
    /// On the thread that ended the download, at once.
    using DirectCompleteAction = std::function<void(IDownloader&)>;

    virtual DirectCompleteAction OnDownloadComplete() const = 0;
    virtual void SetOnDownloadComplete(DirectCompleteAction action) = 0;
    virtual std::shared_ptr<const IDownloadInfo> DownloadInfo() const = 0;
    virtual std::int64_t ReceivedBytes() const = 0;
    virtual std::int64_t TotalBytes() const = 0;
    virtual std::optional<std::string> Md5() const = 0;
    virtual DownloaderState State() const = 0;
    virtual std::shared_ptr<const IDownloadResult> Result() const = 0;
    virtual void StartAsyncDownload(std::shared_ptr<const IDownloadInfo> downloadInfo,
                                    ProgressAction onDownloadProgressUiAction,
                                    CompleteAction onDownloadCompleteUiAction, bool resume,
                                    bool criticalErrorMessagesOnly) = 0;
    /// Stops the running download, which then reports as Aborted. Any thread.
    virtual void Abort() = 0;
    /// Blocks until the download ends. Empty only when a safe downloader's series is already running.
    virtual std::shared_ptr<const IDownloadResult> DownloadToDisk(std::string url, std::string downloadLocation,
                                                                  std::int64_t expectedSize, std::string expectedMd5,
                                                                  ProgressAction onDownloadProgressUiAction,
                                                                  CompleteAction onDownloadCompleteUiAction,
                                                                  bool resume, bool criticalErrorMessagesOnly) = 0;
    virtual std::shared_ptr<const IDownloadResult> DownloadToMemory(std::string url, std::int64_t expectedSize,
                                                                    std::string expectedMd5,
                                                                    ProgressAction onDownloadProgressUiAction,
                                                                    CompleteAction onDownloadCompleteUiAction,
                                                                    bool resume, bool criticalErrorMessagesOnly) = 0;
    /// Return once the request is begun.
    virtual void AsyncDownloadToDisk(std::string url, std::string downloadLocation, std::int64_t expectedSize,
                                     std::string expectedMd5, ProgressAction onDownloadProgressUiAction,
                                     CompleteAction onDownloadCompleteUiAction, bool resume,
                                     bool criticalErrorMessagesOnly) = 0;
    virtual void AsyncDownloadToMemory(std::string url, std::int64_t expectedSize, std::string expectedMd5,
                                       ProgressAction onDownloadProgressUiAction,
                                       CompleteAction onDownloadCompleteUiAction, bool resume,
                                       bool criticalErrorMessagesOnly) = 0;
};

/// Fetches one address over HTTP. A partly downloaded file is resumed with a byte range, the size and the MD5 digest
/// (computed while the bytes stream in) are checked, and every attempt ends with one result and one report.
///
/// A downloader that runs asynchronously must be held by a shared_ptr: the attempt keeps it alive until its report
/// has run. `DownloaderHelper::InitHelper` must have run on the main thread before the first downloader is made.
class Downloader : public virtual IDownloader
{
public:
    /// The most a memory download holds unless set otherwise: enough for a catalogue.
    static constexpr std::int64_t DefaultMemoryLimit = 16 * 1024 * 1024;
    /// Enough for a version text.
    static constexpr std::int64_t VersionTextMemoryLimit = 64 * 1024;
    static constexpr std::size_t ReadBufferSize = 65536;

    /// Both in milliseconds: until the answer's headers arrive, and for any stretch in which no byte moves.
    Downloader(int responseTimeout, int readTimeout);
    ~Downloader() override;

    DirectCompleteAction OnDownloadComplete() const override;
    void SetOnDownloadComplete(DirectCompleteAction action) override;
    std::shared_ptr<const IDownloadInfo> DownloadInfo() const override;
    std::int64_t ReceivedBytes() const override { return receivedBytes; }
    std::int64_t TotalBytes() const override { return totalBytes; }
    std::optional<std::string> Md5() const override;
    DownloaderState State() const override { return state; }
    std::shared_ptr<const IDownloadResult> Result() const override;

    void StartAsyncDownload(std::shared_ptr<const IDownloadInfo> downloadInfo,
                            ProgressAction onDownloadProgressUiAction, CompleteAction onDownloadCompleteUiAction,
                            bool resume, bool criticalErrorMessagesOnly) override;
    void Abort() override;
    std::shared_ptr<const IDownloadResult> DownloadToDisk(std::string url, std::string downloadLocation,
                                                          std::int64_t expectedSize, std::string expectedMd5,
                                                          ProgressAction onDownloadProgressUiAction,
                                                          CompleteAction onDownloadCompleteUiAction, bool resume,
                                                          bool criticalErrorMessagesOnly) override;
    std::shared_ptr<const IDownloadResult> DownloadToMemory(std::string url, std::int64_t expectedSize,
                                                            std::string expectedMd5,
                                                            ProgressAction onDownloadProgressUiAction,
                                                            CompleteAction onDownloadCompleteUiAction, bool resume,
                                                            bool criticalErrorMessagesOnly) override;
    void AsyncDownloadToDisk(std::string url, std::string downloadLocation, std::int64_t expectedSize,
                             std::string expectedMd5, ProgressAction onDownloadProgressUiAction,
                             CompleteAction onDownloadCompleteUiAction, bool resume,
                             bool criticalErrorMessagesOnly) override;
    void AsyncDownloadToMemory(std::string url, std::int64_t expectedSize, std::string expectedMd5,
                               ProgressAction onDownloadProgressUiAction, CompleteAction onDownloadCompleteUiAction,
                               bool resume, bool criticalErrorMessagesOnly) override;

    /// Aborts a running download and removes the progress registration. May be called twice.
    void Dispose() final;
    /// Registers the progress action again; the helper then warns that it already has one.
    void Init();

    /// The most bytes a memory download may hold; a longer answer fails the attempt. Version texts want little.
    void SetMemoryLimit(std::int64_t bytes) { memoryLimit = bytes; }
    std::int64_t MemoryLimit() const { return memoryLimit; }
    /// The room that a file download leaves on its disk: a write that would take the free space below it fails as a
    /// full disk does. None by default.
    void SetDiskReserve(std::int64_t bytes) { diskReserve = bytes; }

    /// An error line with the local time: "HH:mm:ss.fff text".
    static void DebugLog(std::string_view text);

    /// The whole length that a 416 answer's "Content-Range: bytes */LENGTH" gives; none for any other form.
    static std::optional<std::int64_t> UnsatisfiedRangeLength(std::string_view contentRange);

protected:
    virtual const ILogger& Logger() const { return logger; }
    virtual void SetResult(std::shared_ptr<const IDownloadResult> value);
    virtual void RegisterProgressAction();
    /// The blocking attempt behind DownloadToDisk and DownloadToMemory.
    virtual std::shared_ptr<const IDownloadResult> StartDownload(std::shared_ptr<const IDownloadInfo> downloadInfo,
                                                                 ProgressAction onDownloadProgressUiAction,
                                                                 CompleteAction onDownloadCompleteUiAction, bool resume,
                                                                 bool criticalErrorMessagesOnly);
    /// The address actually requested: the request's Url here.
    virtual std::string DownloadUrl() const;
    virtual void Dispose(bool disposing);

    /// The progress action that the helper runs every frame.
    virtual void ReportProgress();
    /// Asked as a transfer begins: true makes it end at once as Aborted.
    virtual bool AttemptCancelled() const { return false; }
    /// After an abort that found no attempt running.
    void MarkAborted() { state = DownloaderState::Aborted; }
    /// Queues the main-thread action, then runs the direct one.
    void ReportCompletion(const CompleteAction& uiAction, const DirectCompleteAction& directAction);
    /// The stored request and actions of the current attempt, for a retry.
    ProgressAction StoredProgressAction() const;
    bool TryResume() const { return tryResume; }
    void SetTryResume(bool value) { tryResume = value; }
    bool CriticalErrorMessagesOnly() const { return criticalErrorMessages; }
    bool IsDisposed() const { return disposed; }
    /// The shared hold that an asynchronous attempt keeps; empty when the downloader is not shared.
    std::shared_ptr<Downloader> SharedSelf();

private:
    enum class Md5Check
    {
        Yes,
        No,
        NoAnswer,
    };

    void SetUpAttempt(std::shared_ptr<const IDownloadInfo> info, ProgressAction progress, CompleteAction complete,
                      bool resume, bool criticalOnly, bool async);
    Platform::HttpRequest BuildRequest();
    void BeginTransfer(Platform::HttpRequest request);
    bool OnHeaders(const Platform::HttpResponse& response);
    void PrepareBody(const Platform::HttpResponse& response);
    bool OnData(std::string_view data);
    void EndAttempt(const Platform::HttpResponse& response);
    void EndAfterBody(const Platform::HttpResponse& response);
    void EndWithTransferError(const Platform::HttpResponse& response, bool customTimeout);
    void Fail(std::shared_ptr<const std::exception> error);
    Md5Check CompletenessCheck(const Platform::HttpResponse& response);
    Md5Check CheckMd5();
    std::shared_ptr<const IDownloadResult> FinishAttempt();
    void OfferTransferError(const TransferException& error);
    void AddMessage(std::string_view message);
    void OpenTargetForReading();
    void OpenTargetForWriting(bool append);
    void Write(std::string_view data);
    void HashHeldFile();
    void CloseTarget();
    /// Closes a file that came whole once its bytes are on the disk, so that nothing later waits for them.
    void CloseCompletedTarget();
    void ReleaseStreams();
    std::int64_t TargetLength() const;
    bool HasTarget() const { return file != nullptr || memory.has_value(); }
    bool IsFileDownload() const;

    ConsoleLogger logger{"Downloader"};
    mutable std::mutex lockObject;
    std::vector<char> bufferRead;
    int responseTimeout;
    int readTimeout;
    std::atomic<bool> disposed = false;
    std::int64_t memoryLimit = DefaultMemoryLimit;
    std::int64_t diskReserve = 0;

    /// Guards the fields that other threads read: the actions, the request, the digest text and the result.
    mutable std::mutex fieldsMutex;
    ProgressAction onDownloadProgressUiAction;
    CompleteAction onDownloadCompleteUiAction;
    DirectCompleteAction onDownloadComplete;
    std::shared_ptr<const IDownloadInfo> downloadInfo;
    std::optional<std::string> md5Text;
    std::shared_ptr<const IDownloadResult> result;

    std::atomic<std::int64_t> receivedBytes = 0;
    std::atomic<std::int64_t> totalBytes = 0;
    std::atomic<DownloaderState> state = DownloaderState::None;

    std::unique_ptr<Platform::HttpTransfer> httpWebRequest;
    std::FILE* file = nullptr;
    bool fileWritable = false;
    std::optional<DownloadData> memory;
    std::unique_ptr<Md5Digest> md5;
    bool tryResume = false;
    bool useResume = false;
    bool alreadyDownloaded = false;
    bool isAsync = false;
    /// The answer's head arrived and the body phase began.
    bool answered = false;
    /// The body was not read to the transfer's end: stopped on purpose, or for an error of ours.
    bool stoppedByUs = false;
    std::int64_t declaredLength = -1;
    std::shared_ptr<const std::exception> exception;
    /// An error met while the body was read, on the transfer's thread.
    std::shared_ptr<const std::exception> bodyError;
    Platform::TransferStatus webExceptionStatus = Platform::TransferStatus::Success;
    std::vector<std::string> errorMessages;
    bool criticalErrorMessages = false;
    int statusCode = 0;
    bool streamsAreDisposed = false;
};

} // namespace OrvelEngine::UpdateSystem

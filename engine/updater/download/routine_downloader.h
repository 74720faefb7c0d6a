#pragma once

#include "engine/core/disposable.h"
#include "engine/core/vocabulary.h"
#include "engine/updater/download/download_handler_universal.h"
#include "platform/core/signal.h"
#include "platform/net/web_request.h"
#include "platform/routines/routine.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace OrvelEngine::UpdateSystem
{

class IRoutineDownloader : public IDisposable
{
public:
    enum class DownloadState
    {
        Init = 0,
        Downloading = 1,
        /// Ended without the content.
        Failed = 2,
        /// The content is present: downloaded, or the destination file already existed.
        Success = 3,
    };

    enum class ContentLengthResult
    {
        /// No length reported yet.
        Pending = 0,
        /// Neither the server nor the caller gave one.
        Fail = 1,
        Success = 2,
    };

    using EndEvent = Signal<IRoutineDownloader&>;

    virtual const std::string& DownloadedFilePathName() const = 0;
    virtual std::string Name() const = 0;
    /// The routine of the download; the caller runs it.
    virtual Routine<> Start(Callback<void(IRoutineDownloader&)> completeAction) = 0;
    virtual float Progress() const = 0;
    virtual ContentLengthResult GetContentLength(std::int32_t& contentLength) const = 0;
    virtual std::int32_t DownloadedSize() const = 0;
    virtual DownloadState State() const = 0;
    virtual std::int64_t ResponseCode() const = 0;
    /// Raised once, when the download ends.
    virtual EndEvent& OnDownloadEndEvent() = 0;
    virtual const std::optional<std::vector<std::uint8_t>>& Data() const = 0;
    virtual const std::optional<std::string>& Text() = 0;
};

/// Downloads one address with a frame-stepped web request, everything on the main thread: no resume, no retries.
/// The bytes go through the universal handler to "<destination>.tmp" or into memory; a whole file then replaces
/// the destination.
class RoutineDownloader final : public IRoutineDownloader
{
public:
    static constexpr std::string_view LogPrefix = "Downloader: ";
    static constexpr std::size_t ReceiveBufferSize = 65536;

    /// Throws std::invalid_argument for an empty path; none, with an error logged, for an address that is not
    /// absolute and well formed. `size` is the expected size, 0 when none is given.
    static std::shared_ptr<RoutineDownloader> DownloadToFile(std::string url, std::string saveFilePathName,
                                                             std::int32_t size, std::string md5);
    static std::shared_ptr<RoutineDownloader> DownloadToMemory(std::string url);

    RoutineDownloader(std::string url, std::string saveFilePathName, std::int32_t size, std::string md5);
    explicit RoutineDownloader(std::string url);
    ~RoutineDownloader() override;

    const std::string& DownloadedFilePathName() const override { return downloadedFilePathName; }
    std::string Name() const override;
    Routine<> Start(Callback<void(IRoutineDownloader&)> completeAction) override;
    float Progress() const override;
    ContentLengthResult GetContentLength(std::int32_t& contentLength) const override;
    std::int32_t DownloadedSize() const override;
    DownloadState State() const override { return state; }
    std::int64_t ResponseCode() const override { return responseCode; }
    EndEvent& OnDownloadEndEvent() override { return onDownloadEndEvent; }
    const std::optional<std::vector<std::uint8_t>>& Data() const override { return data; }
    const std::optional<std::string>& Text() override;
    /// The handler's state after a failure.
    DownloadHandlerUniversal::DownloadHandlerState HandlerState() const { return handlerState; }
    void Dispose() override;

private:
    Routine<> Download();
    void OnContentLength(std::int32_t reported);
    void Finish();
    bool MoveIntoPlace();

    std::string url;
    std::string downloadedFilePathName;
    std::string downloadedFilePathNameTmp;
    std::string md5;
    std::shared_ptr<DownloadHandlerUniversal> handler;
    std::unique_ptr<Platform::WebRequest> request;
    float downloadProgress = 0;
    std::int32_t downloadedBytes = 0;
    std::int32_t contentLength = 0;
    ContentLengthResult contentLengthState = ContentLengthResult::Pending;
    DownloadState state = DownloadState::Init;
    std::int64_t responseCode = 0;
    DownloadHandlerUniversal::DownloadHandlerState handlerState =
        DownloadHandlerUniversal::DownloadHandlerState::NoError;
    EndEvent onDownloadEndEvent;
    std::optional<std::vector<std::uint8_t>> data;
    std::optional<std::string> text;
    bool textMade = false;
};

class IDownloaderQueue : public IDisposable
{
public:
    using NextEndEvent = Signal<IRoutineDownloader&>;
    using AllEndEvent = Signal<IDownloaderQueue&, const std::vector<std::shared_ptr<IRoutineDownloader>>&>;

    virtual std::int32_t DownloadedBytes() const = 0;
    virtual float Progress() const = 0;
    virtual AllEndEvent& OnAllDownloadEndEvent() = 0;
    virtual NextEndEvent& OnNextDownloadEndEvent() = 0;
    virtual void AddFileDownloader(std::shared_ptr<IRoutineDownloader> downloader) = 0;
    virtual bool AddNewDownloadTask(std::string url, std::string downloadPathName, std::int32_t size,
                                    std::string md5) = 0;
    /// The queue's routine; the caller runs it.
    virtual Routine<> Start(NextEndEvent::Listener onNextDownloadEndEvent,
                            AllEndEvent::Listener onAllDownloadEndEvent) = 0;
};

/// Runs routine downloaders one after another in one routine, reporting each end and the end of all. A failed
/// download does not stop the queue.
class DownloaderQueue final : public IDownloaderQueue
{
public:
    std::int32_t DownloadedBytes() const override;
    float Progress() const override;
    AllEndEvent& OnAllDownloadEndEvent() override { return onAllDownloadEndEvent_; }
    NextEndEvent& OnNextDownloadEndEvent() override { return onNextDownloadEndEvent_; }
    void AddFileDownloader(std::shared_ptr<IRoutineDownloader> downloader) override;
    bool AddNewDownloadTask(std::string url, std::string downloadPathName, std::int32_t size, std::string md5) override;
    Routine<> Start(NextEndEvent::Listener onNextDownloadEndEvent,
                    AllEndEvent::Listener onAllDownloadEndEvent) override;
    void Dispose() override;

private:
    Routine<> Run();

    std::vector<std::shared_ptr<IRoutineDownloader>> downloadQueue;
    NextEndEvent onNextDownloadEndEvent_;
    AllEndEvent onAllDownloadEndEvent_;
};

} // namespace OrvelEngine::UpdateSystem

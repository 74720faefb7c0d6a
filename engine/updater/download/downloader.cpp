#include "engine/updater/download/downloader.h"

#include "engine/updater/download/attempt_error.h"
#include "engine/updater/download/download_result.h"
#include "engine/updater/download/downloader_helper.h"
#include "engine/updater/download/md5_digest.h"
#include "platform/os/files.h"
#include "platform/text/strings.h"
#include "platform/time/clock.h"

#include <cerrno>
#include <system_error>

namespace OrvelEngine::UpdateSystem
{
namespace
{

constexpr int ConnectionsPerServer = 100;
constexpr int PartialContent = 206;
constexpr int FirstErrorStatus = 400;
constexpr int FilteredStatus = 200;

bool IsRequestable(std::string_view url)
{
    const bool scheme = Strings::StartsWithIgnoreCase(url, "http://") || Strings::StartsWithIgnoreCase(url, "https://");
    const size_t host = url.find("//") + 2;
    return scheme && host < url.size() && url[host] != '/' &&
           url.find_first_of(std::string_view("\r\n\0 ", 4)) == std::string_view::npos;
}

std::shared_ptr<const std::exception> Captured(const std::exception& error)
{
    if (const auto* system = dynamic_cast<const std::system_error*>(&error))
    {
        return std::make_shared<std::system_error>(*system);
    }
    return std::make_shared<std::runtime_error>(error.what());
}

} // namespace

Downloader::Downloader(int responseTimeout, int readTimeout)
    : bufferRead(ReadBufferSize), responseTimeout(responseTimeout), readTimeout(readTimeout)
{
    RegisterProgressAction();
}

Downloader::~Downloader()
{
    if (!disposed)
    {
        DownloaderHelper::Forget(this);
    }
    const std::lock_guard lock(lockObject);
    if (file)
    {
        std::fclose(file);
    }
}

void Downloader::Init()
{
    RegisterProgressAction();
}

void Downloader::RegisterProgressAction()
{
    // The action is looked up when it runs, so a derived class's own report is the one made.
    DownloaderHelper::RegisterUpdateAction(this, [this] { ReportProgress(); });
}

void Downloader::ReportProgress()
{
    const ProgressAction action = StoredProgressAction();
    const auto info = DownloadInfo();
    if (state == DownloaderState::Downloading && action && info)
    {
        action(*info, receivedBytes, totalBytes);
    }
}

IDownloader::DirectCompleteAction Downloader::OnDownloadComplete() const
{
    const std::lock_guard lock(fieldsMutex);
    return onDownloadComplete;
}

void Downloader::SetOnDownloadComplete(DirectCompleteAction action)
{
    const std::lock_guard lock(fieldsMutex);
    onDownloadComplete = std::move(action);
}

std::shared_ptr<const IDownloadInfo> Downloader::DownloadInfo() const
{
    const std::lock_guard lock(fieldsMutex);
    return downloadInfo;
}

std::optional<std::string> Downloader::Md5() const
{
    const std::lock_guard lock(fieldsMutex);
    return md5Text;
}

std::shared_ptr<const IDownloadResult> Downloader::Result() const
{
    const std::lock_guard lock(fieldsMutex);
    return result;
}

void Downloader::SetResult(std::shared_ptr<const IDownloadResult> value)
{
    const std::lock_guard lock(fieldsMutex);
    result = std::move(value);
}

IDownloader::ProgressAction Downloader::StoredProgressAction() const
{
    const std::lock_guard lock(fieldsMutex);
    return onDownloadProgressUiAction;
}

std::shared_ptr<Downloader> Downloader::SharedSelf()
{
    return SharedFrom(this);
}

std::string Downloader::DownloadUrl() const
{
    const auto info = DownloadInfo();
    return info ? info->Url() : std::string();
}

void Downloader::DebugLog(std::string_view text)
{
    Console::Error(Clock::Now().ToString("HH:mm:ss.fff") + " " + std::string(text));
}

std::shared_ptr<const IDownloadResult> Downloader::DownloadToDisk(std::string url, std::string downloadLocation,
                                                                  std::int64_t expectedSize, std::string expectedMd5,
                                                                  ProgressAction onDownloadProgressUiAction,
                                                                  CompleteAction onDownloadCompleteUiAction,
                                                                  bool resume, bool criticalErrorMessagesOnly)
{
    return StartDownload(std::make_shared<UpdateSystem::DownloadInfo>(std::move(url), std::move(downloadLocation),
                                                                      expectedSize, std::move(expectedMd5)),
                         std::move(onDownloadProgressUiAction), std::move(onDownloadCompleteUiAction), resume,
                         criticalErrorMessagesOnly);
}

std::shared_ptr<const IDownloadResult> Downloader::DownloadToMemory(std::string url, std::int64_t expectedSize,
                                                                    std::string expectedMd5,
                                                                    ProgressAction onDownloadProgressUiAction,
                                                                    CompleteAction onDownloadCompleteUiAction,
                                                                    bool resume, bool criticalErrorMessagesOnly)
{
    return StartDownload(std::make_shared<UpdateSystem::DownloadInfo>(std::move(url), std::nullopt, expectedSize,
                                                                      std::move(expectedMd5)),
                         std::move(onDownloadProgressUiAction), std::move(onDownloadCompleteUiAction), resume,
                         criticalErrorMessagesOnly);
}

void Downloader::AsyncDownloadToDisk(std::string url, std::string downloadLocation, std::int64_t expectedSize,
                                     std::string expectedMd5, ProgressAction onDownloadProgressUiAction,
                                     CompleteAction onDownloadCompleteUiAction, bool resume,
                                     bool criticalErrorMessagesOnly)
{
    StartAsyncDownload(std::make_shared<UpdateSystem::DownloadInfo>(std::move(url), std::move(downloadLocation),
                                                                    expectedSize, std::move(expectedMd5)),
                       std::move(onDownloadProgressUiAction), std::move(onDownloadCompleteUiAction), resume,
                       criticalErrorMessagesOnly);
}

void Downloader::AsyncDownloadToMemory(std::string url, std::int64_t expectedSize, std::string expectedMd5,
                                       ProgressAction onDownloadProgressUiAction,
                                       CompleteAction onDownloadCompleteUiAction, bool resume,
                                       bool criticalErrorMessagesOnly)
{
    StartAsyncDownload(std::make_shared<UpdateSystem::DownloadInfo>(std::move(url), std::nullopt, expectedSize,
                                                                    std::move(expectedMd5)),
                       std::move(onDownloadProgressUiAction), std::move(onDownloadCompleteUiAction), resume,
                       criticalErrorMessagesOnly);
}

std::shared_ptr<const IDownloadResult> Downloader::StartDownload(std::shared_ptr<const IDownloadInfo> info,
                                                                 ProgressAction progress, CompleteAction complete,
                                                                 bool resume, bool criticalErrorMessagesOnly)
{
    SetUpAttempt(std::move(info), std::move(progress), std::move(complete), resume, criticalErrorMessagesOnly, false);
    try
    {
        BeginTransfer(BuildRequest());
        const Platform::HttpResponse response = httpWebRequest->Response();
        EndAttempt(response);
    }
    catch (const AttemptError& error)
    {
        Fail(error.error);
    }
    catch (const std::exception& error)
    {
        Fail(Captured(error));
    }
    return FinishAttempt();
}

void Downloader::StartAsyncDownload(std::shared_ptr<const IDownloadInfo> info, ProgressAction progress,
                                    CompleteAction complete, bool resume, bool criticalErrorMessagesOnly)
{
    if (!SharedSelf())
    {
        throw std::logic_error("An asynchronous download needs a downloader held by a shared_ptr");
    }
    SetUpAttempt(std::move(info), std::move(progress), std::move(complete), resume, criticalErrorMessagesOnly, true);
    try
    {
        BeginTransfer(BuildRequest());
        return;
    }
    catch (const AttemptError& error)
    {
        Fail(error.error);
    }
    catch (const std::exception& error)
    {
        Fail(Captured(error));
    }
    FinishAttempt();
}

void Downloader::SetUpAttempt(std::shared_ptr<const IDownloadInfo> info, ProgressAction progress,
                              CompleteAction complete, bool resume, bool criticalOnly, bool async)
{
    state = DownloaderState::Prepare;
    isAsync = async;
    {
        const std::lock_guard lock(fieldsMutex);
        md5Text.reset();
        result.reset();
        onDownloadProgressUiAction = std::move(progress);
        onDownloadCompleteUiAction = std::move(complete);
        downloadInfo = std::move(info);
    }
    md5.reset();
    statusCode = 0;
    receivedBytes = 0;
    totalBytes = 0;
    useResume = false;
    alreadyDownloaded = false;
    tryResume = resume;
    exception.reset();
    bodyError.reset();
    webExceptionStatus = Platform::TransferStatus::Success;
    streamsAreDisposed = false;
    errorMessages.clear();
    criticalErrorMessages = criticalOnly;
    answered = false;
    stoppedByUs = false;
    declaredLength = -1;
    memory.reset();
}

bool Downloader::IsFileDownload() const
{
    const auto info = DownloadInfo();
    return info && info->DownloadLocation().has_value();
}

Platform::HttpRequest Downloader::BuildRequest()
{
    const auto info = DownloadInfo();
    Platform::HttpRequest request;
    request.url = DownloadUrl();
    if (!IsRequestable(request.url))
    {
        Raise<UrlFormatException>(request.url);
    }
    if (IsFileDownload() && tryResume)
    {
        useResume = Files::IsFile(*info->DownloadLocation());
        if (useResume)
        {
            OpenTargetForReading();
            const std::int64_t held = TargetLength();
            if (info->ExpectedSize() >= 0)
            {
                if (info->ExpectedSize() < held)
                {
                    Raise<WrongSizeException>(held, info->ExpectedSize());
                }
                alreadyDownloaded = held == info->ExpectedSize();
                if (!alreadyDownloaded && held > 0)
                {
                    request.rangeStart = held;
                }
            }
            else if (held > 0)
            {
                request.rangeStart = held;
            }
        }
    }
    else
    {
        useResume = false;
    }
    Http::SetConnectionLimit(ConnectionsPerServer);
    request.bypassProxy = true;
    request.responseTimeout = responseTimeout / 1000.0;
    request.stallTimeout = readTimeout / 1000.0;
    if (!request.rangeStart)
    {
        // The client decodes what comes; a range is asked for plain, since a part of a compressed body cannot be.
        request.headers.emplace_back("Accept-Encoding", "gzip,deflate");
    }
    return request;
}

void Downloader::BeginTransfer(Platform::HttpRequest request)
{
    // An asynchronous attempt keeps the downloader until it has reported.
    const std::shared_ptr<Downloader> hold = isAsync ? SharedSelf() : nullptr;
    request.onHeaders = [this, hold](const Platform::HttpResponse& response) { return OnHeaders(response); };
    request.onData = [this, hold](std::string_view data) { return OnData(data); };
    if (isAsync)
    {
        request.onFinished = [this, hold](const Platform::HttpResponse& response) {
            EndAttempt(response);
            FinishAttempt();
        };
    }
    const std::lock_guard lock(lockObject);
    httpWebRequest = std::make_unique<Platform::HttpTransfer>(std::move(request));
    if (state == DownloaderState::Aborted || AttemptCancelled())
    {
        state = DownloaderState::Aborted;
        httpWebRequest->Abort();
    }
}

bool Downloader::OnHeaders(const Platform::HttpResponse& response)
{
    {
        const std::lock_guard lock(lockObject);
        if (state == DownloaderState::Aborted || state == DownloaderState::Failed)
        {
            stoppedByUs = true;
            return false;
        }
        if (response.status >= FirstErrorStatus)
        {
            // The client ends it as a protocol error, which the attempt's end judges.
            return true;
        }
        state = DownloaderState::Downloading;
    }
    answered = true;
    try
    {
        PrepareBody(response);
    }
    catch (const AttemptError& error)
    {
        bodyError = error.error;
    }
    catch (const std::exception& error)
    {
        bodyError = Captured(error);
    }
    if (bodyError || state == DownloaderState::Completed || alreadyDownloaded)
    {
        stoppedByUs = true;
        return false;
    }
    return true;
}

void Downloader::PrepareBody(const Platform::HttpResponse& response)
{
    const auto info = DownloadInfo();
    statusCode = response.status;
    declaredLength = response.declaredLength;
    if (useResume)
    {
        useResume = declaredLength >= 0 && (response.status == PartialContent || alreadyDownloaded);
    }
    if (alreadyDownloaded && file)
    {
        totalBytes = TargetLength();
    }
    else if (declaredLength >= 0)
    {
        totalBytes = declaredLength + (useResume ? TargetLength() : 0);
    }
    else
    {
        totalBytes = -1;
    }
    if (declaredLength >= 0 && info->ExpectedSize() >= 0 && totalBytes != info->ExpectedSize())
    {
        Raise<WrongSizeException>(totalBytes.load(), info->ExpectedSize());
    }
    if (IsFileDownload())
    {
        if (file && (useResume || alreadyDownloaded) && !info->ExpectedMd5().empty())
        {
            md5 = std::make_unique<Md5Digest>();
            HashHeldFile();
        }
        if (!alreadyDownloaded)
        {
            const std::int64_t held = useResume ? TargetLength() : 0;
            CloseTarget();
            OpenTargetForWriting(useResume);
            receivedBytes = held;
        }
        else
        {
            receivedBytes = TargetLength();
        }
    }
    else
    {
        if (declaredLength > memoryLimit)
        {
            Raise<WrongSizeException>(declaredLength, memoryLimit);
        }
        // Grown as the bytes come, so that a declared length reserves nothing.
        memory.emplace();
    }
    if (!HasTarget())
    {
        Raise<std::runtime_error>("ResultStream is NULL!");
    }
    if (!info->ExpectedMd5().empty() && !md5)
    {
        md5 = std::make_unique<Md5Digest>();
    }
    if (IsFileDownload() && totalBytes >= 0 && totalBytes == TargetLength())
    {
        if (md5 && CheckMd5() == Md5Check::No)
        {
            Raise<WrongMd5Exception>(Md5().value_or(""), info->ExpectedMd5());
        }
        state = DownloaderState::Completed;
        return;
    }
    if (declaredLength < 0)
    {
        totalBytes = receivedBytes.load();
    }
}

bool Downloader::OnData(std::string_view data)
{
    if (state == DownloaderState::Aborted || bodyError)
    {
        stoppedByUs = true;
        return false;
    }
    try
    {
        Write(data);
    }
    catch (const AttemptError& error)
    {
        bodyError = error.error;
    }
    catch (const std::exception& error)
    {
        bodyError = Captured(error);
    }
    if (bodyError)
    {
        stoppedByUs = true;
        return false;
    }
    receivedBytes += static_cast<std::int64_t>(data.size());
    if (declaredLength < 0)
    {
        totalBytes += static_cast<std::int64_t>(data.size());
    }
    if (md5)
    {
        md5->Add(data.data(), data.size());
    }
    return true;
}

void Downloader::EndAttempt(const Platform::HttpResponse& response)
{
    if (bodyError)
    {
        Fail(bodyError);
    }
    else if (answered)
    {
        if (state != DownloaderState::Completed)
        {
            EndAfterBody(response);
        }
    }
    else if (!response.Succeeded())
    {
        EndWithTransferError(response, isAsync && response.transfer == Platform::TransferStatus::Timeout &&
                                           state == DownloaderState::Prepare);
    }
    else
    {
        EndAfterBody(response);
    }
}

void Downloader::EndAfterBody(const Platform::HttpResponse& response)
{
    const auto info = DownloadInfo();
    if (file && fileWritable && std::fflush(file) != 0)
    {
        RaiseFileError(*info->DownloadLocation());
    }
    if (state == DownloaderState::Aborted)
    {
        CloseTarget();
    }
    else if ((!response.Succeeded() && !stoppedByUs) || receivedBytes != totalBytes)
    {
        // The connection was lost before all bytes came: no error, which the safe downloader retries.
        CloseTarget();
        state = DownloaderState::Failed;
    }
    else if (info->ExpectedSize() >= 0 && receivedBytes != info->ExpectedSize())
    {
        Fail(std::make_shared<WrongSizeException>(receivedBytes.load(), info->ExpectedSize()));
    }
    else if (md5)
    {
        switch (CheckMd5())
        {
        case Md5Check::Yes:
            CloseCompletedTarget();
            break;
        case Md5Check::No:
            Fail(std::make_shared<WrongMd5Exception>(Md5().value_or(""), info->ExpectedMd5()));
            break;
        case Md5Check::NoAnswer:
            CloseTarget();
            state = DownloaderState::Failed;
            break;
        }
    }
    else
    {
        CloseCompletedTarget();
    }
}

void Downloader::EndWithTransferError(const Platform::HttpResponse& response, bool customTimeout)
{
    if (customTimeout)
    {
        Logger().WarningFormat("'{0}' request will be aborted due to timeout!", WithoutQuery(DownloadUrl()));
    }
    const int httpStatus = response.IsProtocolError() ? response.status : 0;
    const auto error = std::make_shared<TransferException>(
        response.transfer, httpStatus, customTimeout ? "Request was aborted due to custom timeout" : response.error);
    exception = error;
    webExceptionStatus = response.transfer;
    switch (CompletenessCheck(response))
    {
    case Md5Check::Yes:
        state = DownloaderState::Completed;
        break;
    case Md5Check::No: {
        const auto info = DownloadInfo();
        exception = std::make_shared<WrongMd5Exception>(Md5().value_or(""), info->ExpectedMd5());
        AddMessage(exception->what());
        break;
    }
    case Md5Check::NoAnswer:
        break;
    }
    if (state != DownloaderState::Completed)
    {
        state = response.transfer == Platform::TransferStatus::RequestCanceled ? DownloaderState::Aborted
                                                                               : DownloaderState::Failed;
    }
    OfferTransferError(*error);
}

void Downloader::Fail(std::shared_ptr<const std::exception> error)
{
    state = DownloaderState::Failed;
    exception = std::move(error);
    AddMessage(exception->what());
}

void Downloader::AddMessage(std::string_view message)
{
    errorMessages.push_back(std::string(isAsync ? "AsyncDownloader" : "Downloader") + ": " + std::string(message));
}

void Downloader::OfferTransferError(const TransferException& error)
{
    using Platform::TransferStatus;
    const TransferStatus status = error.Status();
    const bool critical = status != TransferStatus::NameResolutionFailure && status != TransferStatus::ConnectFailure &&
                          status != TransferStatus::ReceiveFailure && status != TransferStatus::RequestCanceled &&
                          status != TransferStatus::SecureChannelFailure && status != TransferStatus::Timeout;
    const bool taken = (!criticalErrorMessages || critical) &&
                       !(status == TransferStatus::ProtocolError && state == DownloaderState::Completed);
    if (taken)
    {
        AddMessage(error.what());
        return;
    }
    if (exception.get() == &error)
    {
        exception.reset();
    }
    statusCode = FilteredStatus;
    webExceptionStatus = TransferStatus::Success;
}

std::shared_ptr<const IDownloadResult> Downloader::FinishAttempt()
{
    std::optional<DownloadData> data;
    if (!IsFileDownload() && state == DownloaderState::Completed && memory)
    {
        data = std::move(*memory);
    }
    ReleaseStreams();
    auto made = std::make_shared<DownloadResult>(DownloadInfo(), totalBytes, std::move(data), Md5(), exception,
                                                 errorMessages, statusCode, state);
    SetResult(made);
    CompleteAction uiAction;
    DirectCompleteAction directAction;
    {
        const std::lock_guard lock(fieldsMutex);
        uiAction = onDownloadCompleteUiAction;
        directAction = onDownloadComplete;
    }
    ReportCompletion(uiAction, directAction);
    return made;
}

void Downloader::ReportCompletion(const CompleteAction& uiAction, const DirectCompleteAction& directAction)
{
    if (uiAction)
    {
        std::shared_ptr<IDownloader> self = SharedSelf();
        if (!self)
        {
            // A downloader that is not shared outlives its blocking call, which its owner makes.
            self = std::shared_ptr<IDownloader>(std::shared_ptr<void>(), this);
        }
        DownloaderHelper::AddCompleteAction(std::move(self), uiAction);
    }
    if (directAction)
    {
        directAction(*this);
    }
}

void Downloader::Abort()
{
    const std::lock_guard lock(lockObject);
    switch (state)
    {
    case DownloaderState::Prepare:
        if (httpWebRequest)
        {
            httpWebRequest->Abort();
        }
        state = DownloaderState::Aborted;
        break;
    case DownloaderState::Downloading:
        // The body stops before its next block, also when none is coming.
        state = DownloaderState::Aborted;
        if (httpWebRequest)
        {
            httpWebRequest->Abort();
        }
        break;
    default:
        break;
    }
}

void Downloader::Dispose()
{
    if (!disposed.exchange(true))
    {
        Dispose(true);
    }
}

void Downloader::Dispose(bool disposing)
{
    if (!disposing)
    {
        return;
    }
    if (state == DownloaderState::Prepare || state == DownloaderState::Downloading)
    {
        Abort();
    }
    DownloaderHelper::UnRegisterUpdateAction(this);
}

} // namespace OrvelEngine::UpdateSystem

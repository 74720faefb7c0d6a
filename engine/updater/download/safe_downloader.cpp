/*
 * Repeats the attempts of the base Downloader until one completes, is aborted, fails for good or
 * uses up the retries. StartDownload loops on the calling thread, while StartAsyncDownload chains
 * attempts through OnAttemptEnded. Both let ShouldRetry judge a failure, pause in WaitBeforeRetry,
 * renew the policy where needed and finish in EndSeries. seriesRunning admits one series at a
 * time, and seriesMutex guards the result, messages and callbacks that the threads share.
 */
#include "engine/updater/download/safe_downloader.h"

#include "engine/updater/download/download_result.h"
#include "engine/updater/download/downloader_helper.h"
#include "platform/text/format.h"
#include "platform/time/clock.h"

#include <algorithm>
#include <chrono>

namespace OrvelEngine::UpdateSystem
{
namespace
{

constexpr int Forbidden = 403;
constexpr int NotFound = 404;
constexpr int Ok = 200;
constexpr int PartialContent = 206;
constexpr int FirstDelayMilliseconds = 100;

// A failed attempt is not over in this sense: it is what the retry decision is for.
bool IsOver(DownloaderState state)
{
    return state == DownloaderState::Completed || state == DownloaderState::Aborted;
}

} // namespace

SafeDownloader::SafeDownloader(int maxRetryCount, bool downloadFromScratchOnConnectionLost,
                               bool downloadFromScratchOnOtherError, int maxRetryDelay, int responseTimeout,
                               int readTimeout, std::shared_ptr<IUrlProvider> provider, bool usePolicy)
    : Downloader(responseTimeout, readTimeout), MaxRetryCount(maxRetryCount), MaxRetryDelay(maxRetryDelay),
      downloadFromScratchOnConnectionLost(downloadFromScratchOnConnectionLost),
      downloadFromScratchOnOtherError(downloadFromScratchOnOtherError), urlProvider(std::move(provider)),
      usePolicy(usePolicy)
{
}

SafeDownloader::~SafeDownloader() = default;

void SafeDownloader::DebugLog(std::string_view text)
{
    Downloader::DebugLog(text);
}

std::shared_ptr<const IDownloadResult> SafeDownloader::Result() const
{
    const std::lock_guard lock(seriesMutex);
    // SetResult stores the result of single attempts here too; done keeps them hidden until
    // EndSeries has stored the final one.
    return done ? seriesResult : nullptr;
}

void SafeDownloader::SetResult(std::shared_ptr<const IDownloadResult> value)
{
    Downloader::SetResult(value);
    const std::lock_guard lock(seriesMutex);
    seriesResult = std::move(value);
}

// The clock counts milliseconds. WaitBeforeRetry calls it with seriesMutex held, so it must not
// call back into this object.
void SafeDownloader::SetRetryClock(RetryClock clock)
{
    const std::lock_guard lock(seriesMutex);
    retryClock = std::move(clock);
}

void SafeDownloader::SetOnSafeDownloadComplete(DirectCompleteAction action)
{
    const std::lock_guard lock(seriesMutex);
    onSafeDownloadComplete = std::move(action);
}

void SafeDownloader::ReportProgress()
{
    // A standard exception from the progress callback is logged here, so it does not break off the
    // transfer that reports it.
    try
    {
        Downloader::ReportProgress();
    }
    catch (const std::exception& error)
    {
        Logger().ErrorFormat("[{0}]: {1}", "OnDownloadProgressUiAction", error.what());
    }
}

std::string SafeDownloader::DownloadUrl() const
{
    const std::string path = Downloader::DownloadUrl();
    return urlProvider ? urlProvider->GetUrl(path, usePolicy) : path;
}

bool SafeDownloader::IsRunning() const
{
    // Between two attempts the base state is neither Prepare nor Downloading; seriesRunning covers
    // that pause.
    return State() == DownloaderState::Prepare || State() == DownloaderState::Downloading || seriesRunning;
}

std::shared_ptr<const IDownloadResult> SafeDownloader::StartDownload(std::shared_ptr<const IDownloadInfo> info,
                                                                     ProgressAction progress, CompleteAction complete,
                                                                     bool resume, bool criticalErrorMessagesOnly)
{
    // The exchange stands last, so the series is claimed only when the base is idle. If the flag
    // was already set, the exchange changes nothing and the call is refused.
    if (State() == DownloaderState::Prepare || State() == DownloaderState::Downloading || seriesRunning.exchange(true))
    {
        return nullptr;
    }
    retryCount = 0;
    done = false;
    abortRequested = false;
    {
        const std::lock_guard lock(seriesMutex);
        onSafeDownloadCompleteUiAction = std::move(complete);
        seriesResult.reset();
        allErrorMessages.clear();
    }
    // The continuation of an earlier asynchronous series has no part in this one.
    SetOnDownloadComplete(nullptr);
    bool seriesResume = resume;
    while (true)
    {
        // The base method is named explicitly: the override would be refused, because
        // seriesRunning is set. The loop starts each attempt with the resume choice that
        // ShouldRetry left behind.
        const auto attempt =
            Downloader::StartDownload(info, progress, nullptr, seriesResume, criticalErrorMessagesOnly);
        std::vector<std::string> notes;
        const bool retry = IsOver(attempt->State()) || ShouldRetry(*attempt, seriesResume, notes);
        {
            const std::lock_guard lock(seriesMutex);
            allErrorMessages.insert(allErrorMessages.end(), attempt->ErrorMessages().begin(),
                                    attempt->ErrorMessages().end());
            allErrorMessages.insert(allErrorMessages.end(), notes.begin(), notes.end());
        }
        if (IsOver(attempt->State()) || !retry)
        {
            // A single attempt's result is passed on as it is. After retries it is rebuilt with
            // the messages of the whole series.
            EndSeries(retryCount == 0 ? attempt : CombinedResult(*attempt));
            return Result();
        }
        // MaxRetryCount counts the repeats, not the attempts: with 3, the fourth failure ends the
        // series, and the message says 4 attempts.
        if (retryCount >= MaxRetryCount)
        {
            const std::string url = WithoutQuery(info->Url());
            EndSeries(FailedSeries(*attempt, retryCount > 0
                                                 ? Format("{0} Downloading url '{1}' failed after {2} attempts!",
                                                          "SafeDownloader", url, retryCount + 1)
                                                 : Format("{0} Downloading url '{1}' failed!", "SafeDownloader", url)));
            return Result();
        }
        ++retryCount;
        if (!WaitBeforeRetry())
        {
            EndSeries(AbortedSeries(*attempt));
            return Result();
        }
        RenewPolicyAfter(*attempt);
    }
}

void SafeDownloader::StartAsyncDownload(std::shared_ptr<const IDownloadInfo> info, ProgressAction progress,
                                        CompleteAction complete, bool resume, bool criticalErrorMessagesOnly)
{
    if (State() == DownloaderState::Prepare || State() == DownloaderState::Downloading || seriesRunning.exchange(true))
    {
        return;
    }
    retryCount = 0;
    done = false;
    abortRequested = false;
    SetOnDownloadComplete([this](IDownloader&) { OnAttemptEnded(); });
    {
        const std::lock_guard lock(seriesMutex);
        onSafeDownloadCompleteUiAction = std::move(complete);
        seriesResult.reset();
        allErrorMessages.clear();
    }
    Downloader::StartAsyncDownload(std::move(info), std::move(progress), nullptr, resume, criticalErrorMessagesOnly);
}

// Takes the decisions of StartDownload's loop, one attempt per call. The pause blocks the thread
// that delivered the completion. TryResume carries the resume choice from one attempt to the next,
// in place of a local variable.
void SafeDownloader::OnAttemptEnded()
{
    const auto attempt = Downloader::Result();
    const DownloaderState ended = attempt->State();
    std::vector<std::string> notes;
    bool retry = true;
    // With no retries allowed the failure is not judged at all, and the attempt's own result ends
    // the series below.
    if (!IsOver(ended) && MaxRetryCount != 0)
    {
        bool resume = TryResume();
        retry = ShouldRetry(*attempt, resume, notes);
        SetTryResume(resume);
    }
    {
        const std::lock_guard lock(seriesMutex);
        allErrorMessages.insert(allErrorMessages.end(), attempt->ErrorMessages().begin(),
                                attempt->ErrorMessages().end());
        allErrorMessages.insert(allErrorMessages.end(), notes.begin(), notes.end());
    }
    if (IsOver(ended) || MaxRetryCount == 0 || !retry)
    {
        EndSeries(retryCount > 0 ? CombinedResult(*attempt) : attempt);
        return;
    }
    if (State() != DownloaderState::Aborted && retryCount < MaxRetryCount)
    {
        ++retryCount;
        if (!WaitBeforeRetry())
        {
            EndSeries(AbortedSeries(*attempt));
            return;
        }
        RenewPolicyAfter(*attempt);
        // Calls the base directly, since the override would find seriesRunning set and return
        // without starting.
        Downloader::StartAsyncDownload(DownloadInfo(), StoredProgressAction(), nullptr, TryResume(),
                                       CriticalErrorMessagesOnly());
        return;
    }
    SetOnDownloadComplete(nullptr);
    const std::string url = WithoutQuery(DownloadInfo()->Url());
    EndSeries(FailedSeries(*attempt, retryCount > 0
                                         ? Format("{0} Async downloading url '{1}' failed after {2} attempts!.",
                                                  "SafeDownloader", url, retryCount + 1)
                                         : Format("{0} Async downloading url '{1}' failed!.", "SafeDownloader", url)));
}

// Decides whether another attempt makes sense and whether it may continue the held bytes. resume
// can change from true to false but not back, so once a series starts from scratch, its later
// attempts do too. The order of the tests matters: specific errors come before the general
// fallback.
bool SafeDownloader::ShouldRetry(const IDownloadResult& attempt, bool& resume, std::vector<std::string>& notes) const
{
    const std::exception* error = attempt.Exception().get();
    const IDownloadInfo& info = *attempt.DownloadInfo();
    const auto retryAfterOtherError = [&] {
        resume = resume && !downloadFromScratchOnOtherError;
        return true;
    };
    const auto retryAfterLostConnection = [&] {
        resume = resume && !downloadFromScratchOnConnectionLost;
        return true;
    };
    if (error && IsDiskFullError(*error))
    {
        return false;
    }
    // A null error passes through these casts as null and reaches the status code test at the end.
    if (const auto* transfer = dynamic_cast<const TransferException*>(error))
    {
        // A 404 is final. A 403 is final too unless usePolicy is set, because RenewPolicyAfter may
        // then obtain a new policy before the next attempt.
        if (transfer->HttpStatus() == NotFound || (transfer->HttpStatus() == Forbidden && !usePolicy))
        {
            return false;
        }
        if (transfer->HttpStatus() == 0 && (transfer->Status() == Platform::TransferStatus::NameResolutionFailure ||
                                            transfer->Status() == Platform::TransferStatus::ConnectFailure))
        {
            return retryAfterLostConnection();
        }
        return retryAfterOtherError();
    }
    if (dynamic_cast<const UrlFormatException*>(error))
    {
        Logger().ErrorFormat("Url '{0}' is not a valid!", WithoutQuery(info.Url()));
        return false;
    }
    // Held bytes of a wrong size cannot be continued, so the next attempt starts at zero. Without
    // an expected size, as when a memory limit was exceeded, the error falls through to the
    // general case.
    if (dynamic_cast<const WrongSizeException*>(error) && info.ExpectedSize() >= 0)
    {
        resume = false;
        notes.push_back(Format("{0} Download failed - received size {1} for url '{2}' is different from expected "
                               "size {3}. Retrying download from the beginning!",
                               "SafeDownloader", TotalBytes(), WithoutQuery(info.Url()), info.ExpectedSize()));
        return true;
    }
    if (dynamic_cast<const WrongMd5Exception*>(error) && !info.ExpectedMd5().empty())
    {
        resume = false;
        notes.push_back(Format("{0} Download failed - calculated MD5 '{1}' for url '{2}' is different from expected "
                               "MD5 {3}. Retrying download from the beginning!",
                               "SafeDownloader", attempt.Md5().value_or(""), WithoutQuery(info.Url()),
                               info.ExpectedMd5()));
        return true;
    }
    if (error)
    {
        return retryAfterOtherError();
    }
    // No exception, yet the attempt did not complete although content was being served: this
    // counts as a lost connection.
    if (attempt.LastStatusCode() == Ok || attempt.LastStatusCode() == PartialContent)
    {
        return retryAfterLostConnection();
    }
    return retryAfterOtherError();
}

bool SafeDownloader::WaitBeforeRetry()
{
    // The delay doubles with each retry. retryCount is already raised, so a cap of 1000 gives 200,
    // 400, 800 and then 1000 ms. Limiting the shift to 30 keeps the product within 64 bits, and
    // the cap brings it back into int range.
    const int delay = static_cast<int>(std::min<std::int64_t>(
        (std::int64_t{1} << std::min(retryCount.load(), 30)) * FirstDelayMilliseconds, MaxRetryDelay));
    std::unique_lock lock(seriesMutex);
    const auto aborted = [this] { return abortRequested.load(); };
    if (!retryClock)
    {
        wake.wait_for(lock, std::chrono::milliseconds(delay), aborted);
        return !abortRequested;
    }
    // A clock of the caller's moves without a signal, so it is looked at again now and then.
    const std::int64_t end = retryClock() + delay;
    while (!abortRequested && retryClock() < end)
    {
        wake.wait_for(lock, std::chrono::milliseconds(5), aborted);
    }
    return !abortRequested;
}

// Runs after the pause and before the next attempt, so the new policy is in place when DownloadUrl
// asks the provider again.
void SafeDownloader::RenewPolicyAfter(const IDownloadResult& attempt)
{
    if (urlProvider && usePolicy && attempt.LastStatusCode() == Forbidden)
    {
        urlProvider->UpdatePolicy();
    }
}

// Everything but the messages comes from the last attempt. It locks seriesMutex itself, so callers
// must not hold it.
std::shared_ptr<const IDownloadResult> SafeDownloader::CombinedResult(const IDownloadResult& attempt)
{
    const std::lock_guard lock(seriesMutex);
    return std::make_shared<DownloadResult>(attempt.DownloadInfo(), attempt.DownloadedSize(), attempt.Data(),
                                            attempt.Md5(), attempt.Exception(), allErrorMessages,
                                            attempt.LastStatusCode(), attempt.State());
}

std::shared_ptr<const IDownloadResult> SafeDownloader::FailedSeries(const IDownloadResult& attempt,
                                                                    std::string frontMessage)
{
    {
        const std::lock_guard lock(seriesMutex);
        // The summary goes in front of the messages collected from the attempts.
        allErrorMessages.insert(allErrorMessages.begin(), std::move(frontMessage));
    }
    return CombinedResult(attempt);
}

// For an abort during the pause: the last attempt had failed, not aborted, so the state is set to
// Aborted both in the base and in the result, and no data is passed on.
std::shared_ptr<const IDownloadResult> SafeDownloader::AbortedSeries(const IDownloadResult& attempt)
{
    MarkAborted();
    const std::lock_guard lock(seriesMutex);
    return std::make_shared<DownloadResult>(attempt.DownloadInfo(), attempt.DownloadedSize(), std::nullopt,
                                            attempt.Md5(), attempt.Exception(), allErrorMessages,
                                            attempt.LastStatusCode(), DownloaderState::Aborted);
}

// The order matters: the result is stored before done reveals it, and seriesRunning is cleared
// before the callbacks run, so a callback can read Result or start a new series. The callbacks are
// copied and then called without the lock, because such calls take seriesMutex again.
void SafeDownloader::EndSeries(std::shared_ptr<const IDownloadResult> final)
{
    CompleteAction uiAction;
    DirectCompleteAction directAction;
    {
        const std::lock_guard lock(seriesMutex);
        seriesResult = std::move(final);
        uiAction = onSafeDownloadCompleteUiAction;
        directAction = onSafeDownloadComplete;
    }
    done = true;
    seriesRunning = false;
    ReportCompletion(uiAction, directAction);
}

void SafeDownloader::Abort()
{
    {
        // Setting the flag under the mutex keeps a waiter from missing it between its test and its
        // sleep. Without a running series the flag stays false.
        const std::lock_guard lock(seriesMutex);
        abortRequested = seriesRunning.load();
    }
    // The notification ends a pause between attempts; the base call below deals with a transfer in
    // progress.
    wake.notify_all();
    Downloader::Abort();
}

void SafeDownloader::Dispose(bool disposing)
{
    if (disposing)
    {
        // Wakes a series that is pausing before the base is disposed of.
        Abort();
    }
    Downloader::Dispose(disposing);
}

} // namespace OrvelEngine::UpdateSystem

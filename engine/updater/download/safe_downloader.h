#pragma once

#include "engine/updater/download/downloader.h"

#include <condition_variable>
#include <memory>
#include <string>

namespace OrvelEngine::UpdateSystem
{

/// Turns the paths of a content server into the addresses to request, signed when asked.
class IUrlProvider
{
public:
    virtual ~IUrlProvider() = default;

    /// With `usePolicy` the address carries the provider's current access policy and its signature.
    virtual std::string GetUrl(const std::string& pathToResource, bool usePolicy) = 0;
    /// Renews the access policy; after an HTTP 403, before the next attempt.
    virtual void UpdatePolicy() = 0;
};

class ISafeDownloader : public virtual IDownloader
{
public:
    /// Retries made so far in the current series; 0 during the first attempt.
    virtual int RetryCount() const = 0;
    /// The series has ended and its result is final.
    virtual bool Done() const = 0;
};

/// A downloader that retries: after a failed attempt it judges the error, waits with a growing back-off and starts
/// again, resuming the partial file unless the error calls for a fresh start (a size or MD5 mismatch always does).
/// Requests name paths, which the URL provider turns into addresses. The caller sees one result and one report for
/// the whole series, holding the messages of every attempt.
class SafeDownloader : public Downloader, public ISafeDownloader
{
public:
    SafeDownloader(int maxRetryCount, bool downloadFromScratchOnConnectionLost, bool downloadFromScratchOnOtherError,
                   int maxRetryDelay, int responseTimeout, int readTimeout,
                   std::shared_ptr<IUrlProvider> provider = nullptr, bool usePolicy = false);
    ~SafeDownloader() override;

    int RetryCount() const override { return retryCount; }
    bool Done() const override { return done; }
    /// Empty during a series; its final result afterwards.
    std::shared_ptr<const IDownloadResult> Result() const override;

    /// Ignored while a series runs.
    void StartAsyncDownload(std::shared_ptr<const IDownloadInfo> downloadInfo,
                            ProgressAction onDownloadProgressUiAction, CompleteAction onDownloadCompleteUiAction,
                            bool resume, bool criticalErrorMessagesOnly) override;
    /// Also ends a back-off wait: the series then ends Aborted and starts nothing more.
    void Abort() override;

    /// Runs on the thread that ends a series, after the main-thread report was queued.
    void SetOnSafeDownloadComplete(DirectCompleteAction action);

    /// Milliseconds on a monotonic clock.
    using RetryClock = std::function<std::int64_t()>;
    /// Measures the back-off on `clock` instead of the machine's own, so that a test can hold it still or move it.
    void SetRetryClock(RetryClock clock);

    using Downloader::Dispose;
    static void DebugLog(std::string_view text);

    const int MaxRetryCount;
    const int MaxRetryDelay;

protected:
    const ILogger& Logger() const override { return logger; }
    void SetResult(std::shared_ptr<const IDownloadResult> value) override;
    void ReportProgress() override;
    bool AttemptCancelled() const override { return abortRequested; }
    /// Empty while a series runs.
    std::shared_ptr<const IDownloadResult> StartDownload(std::shared_ptr<const IDownloadInfo> downloadInfo,
                                                         ProgressAction onDownloadProgressUiAction,
                                                         CompleteAction onDownloadCompleteUiAction, bool resume,
                                                         bool criticalErrorMessagesOnly) override;
    std::string DownloadUrl() const override;
    void Dispose(bool disposing) override;

private:
    /// Judges the attempt's error: whether another attempt may help. May clear `resume` and add a note.
    bool ShouldRetry(const IDownloadResult& attempt, bool& resume, std::vector<std::string>& notes) const;
    /// Waits for the back-off of the current retry; false when Abort or Dispose ended the wait.
    bool WaitBeforeRetry();
    void RenewPolicyAfter(const IDownloadResult& attempt);
    void OnAttemptEnded();
    std::shared_ptr<const IDownloadResult> CombinedResult(const IDownloadResult& attempt);
    std::shared_ptr<const IDownloadResult> FailedSeries(const IDownloadResult& attempt, std::string frontMessage);
    std::shared_ptr<const IDownloadResult> AbortedSeries(const IDownloadResult& attempt);
    void EndSeries(std::shared_ptr<const IDownloadResult> final);
    bool IsRunning() const;

    ConsoleLogger logger{"SafeDownloader"};
    bool downloadFromScratchOnConnectionLost;
    bool downloadFromScratchOnOtherError;
    std::shared_ptr<IUrlProvider> urlProvider;
    bool usePolicy;

    mutable std::mutex seriesMutex;
    std::condition_variable wake;
    std::atomic<bool> abortRequested = false;
    std::atomic<bool> seriesRunning = false;
    std::vector<std::string> allErrorMessages;
    CompleteAction onSafeDownloadCompleteUiAction;
    DirectCompleteAction onSafeDownloadComplete;
    std::atomic<int> retryCount = 0;
    std::shared_ptr<const IDownloadResult> seriesResult;
    std::atomic<bool> done = false;
    RetryClock retryClock;
};

} // namespace OrvelEngine::UpdateSystem

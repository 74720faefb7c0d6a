#pragma once

#include "engine/diagnostics/analytics/analytics_manager.h"
#include "engine/diagnostics/reports/report.h"
#include "platform/time/clock.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <queue>
#include <string>
#include <thread>
#include <vector>

namespace OrvelEngine::Analytics
{

/// One named step of loading, timed from its creation to its completion.
class LoadingStage
{
public:
    LoadingStage(std::string name, std::function<void(LoadingStage&)> completeAction, float maxTime);

    const std::string Name;
    const int Id;
    const float MaxTime;

    void Complete(std::string info = {});
    void CompleteWithError(std::string error, std::string info = {});
    void CompleteWithException(const std::exception& exception, std::string info = {});

    /// Any thread.
    double ElapsedTime() const;
    std::string Info() const;
    std::string ErrorMsg() const;

private:
    void Finish(std::string error, std::string info);

    mutable std::mutex mutex;
    std::string info;
    std::string errorMsg;
    Stopwatch stopwatch;
    std::function<void(LoadingStage&)> onComplete;
};

/// What the game's windows and console ask of the run's load watchdog, which start-up registers in the Container.
class ILoadWatchdog : public virtual Object
{
public:
    virtual bool CreateAndSendReport(bool force, std::vector<std::string> additionalFiles,
                                     Reporting::ReportUtils::OnResult onComplete) = 0;
    /// A support report with `additionalFiles`; whatever the day's limit.
    virtual void CreateAndSendSupportReport(std::vector<std::string> additionalFiles,
                                            Reporting::ReportUtils::OnResult onComplete) = 0;
    /// Whether this run has a report service to send to.
    virtual bool HasReportService() const = 0;
    virtual void Abort() = 0;
};

/// Watches the loading stages from a thread of its own: a stage that runs past its limit is logged and sends a loading
/// report, at most one a day across runs; every completed stage becomes "load_stage_completed". At its creation it
/// also sends the reports that an earlier run prepared but could not send.
class LoadWatchdog final : public ILoadWatchdog
{
public:
    static constexpr const char* ReportTimeFileName = "loading_report_time.txt";

    LoadWatchdog(std::shared_ptr<const Reporting::IReportingUrlBuilder> urlBuilder,
                 std::shared_ptr<ILogWriter> logWriter);
    ~LoadWatchdog();

    static std::shared_ptr<LoadingStage> CreateAndRegisterLoadingStage(std::string stageName, float maxTime);

    void RegisterAnalyticsManager(std::shared_ptr<IAnalyticsManager> manager);
    bool CreateAndSendReport(bool force, std::vector<std::string> additionalFiles,
                             Reporting::ReportUtils::OnResult onComplete) override;
    void CreateAndSendSupportReport(std::vector<std::string> additionalFiles,
                                    Reporting::ReportUtils::OnResult onComplete) override;
    bool CanSendReport() const;
    bool HasReportService() const override;
    /// The files of the data folder that a report takes besides its own: every "*.json" but the settings.
    std::vector<std::string> DataFiles() const;

    void Abort() override;
    /// Ends the watch, aborts and joins the pending uploads, and forgets the stages and the manager.
    void Dispose();

    static std::map<int, std::shared_ptr<LoadingStage>> Stages();
    /// The completed stages whose event waits for an analytics manager, oldest first.
    static std::vector<std::shared_ptr<LoadingStage>> StagesToSend();
    /// Whether the watch has looked at every change to the stages and the manager, and sleeps with nothing to watch
    /// or send until the next.
    bool Idle() const;

private:
    void WatchLoop();
    /// Until a tick has passed while there is something to watch or send, or until something changes otherwise.
    void WaitForWork();
    void SendPendingReports();
    void SendCompletedStages();

    const std::string PersistentDataDir;
    std::shared_ptr<IAnalyticsManager> analyticsManager;
    std::mutex managerMutex;
    std::shared_ptr<ILogWriter> LogWriter;
    std::shared_ptr<const Reporting::IReportingUrlBuilder> UrlBuilder;
    std::shared_ptr<Reporting::ReportUtils> reportUtils;
    std::atomic<bool> stop = false;
    /// The changes that the watch's last pass began after, and whether it sleeps until the next; with the stages'
    /// lock held.
    std::uint64_t seenChanges = 0;
    bool sleeping = false;
    bool Reported = false;
    mutable std::mutex createSendLock;
    std::thread pendingThread;
    std::thread watchThread;
};

} // namespace OrvelEngine::Analytics

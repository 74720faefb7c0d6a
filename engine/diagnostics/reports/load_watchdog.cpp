/*
 * Times loading stages and turns them into analytics events and overrun reports. Stages live in
 * one process-wide book: creating a stage enters it as running, completing it moves it to a queue,
 * and both steps wake the watch thread. That thread reports the first stage found past its limit
 * and, once a manager is registered, sends an event for each queued stage. A second thread retries
 * uploads left by earlier runs. The book and the manager have separate locks, which are not held
 * together. Shutdown stops the watch first, then cuts the uploads, then drops the stages and the
 * manager.
 */
#include "engine/diagnostics/reports/load_watchdog.h"

#include "engine/core/app_paths.h"
#include "engine/core/logger.h"
#include "engine/core/paths.h"
#include "engine/core/time/orvel_time.h"
#include "engine/core/time/stored_time.h"
#include "platform/os/files.h"
#include "platform/text/format.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>

namespace OrvelEngine::Analytics
{

namespace
{

const ConsoleLogger Logger("LoadWatchdog");
// The pause between two looks at the running stages, so an overrun is noticed about 100 ms late at
// worst when the pass itself is quick.
constexpr auto Tick = std::chrono::milliseconds(100);
constexpr const char* SettingsFileName = "settings.json";

// A static inside the function is set up on first use, so a stage created during another file's
// static initialisation still gets a valid number. Ids begin at 0.
std::atomic<int>& NextStageId()
{
    static std::atomic<int> next{0};
    return next;
}

struct StageBook
{
    std::mutex mutex;
    // Keyed by id, and ids only grow, so a walk through the map meets the oldest stage first.
    std::map<int, std::shared_ptr<LoadingStage>> running;
    std::queue<std::shared_ptr<LoadingStage>> completed;
    /// Told of each change to the stages, of a new analytics manager and of the end of the watch.
    std::condition_variable changed;
    // A count rather than a flag: the watch compares it with the value it last saw, so a change
    // made while nobody was waiting is not lost.
    std::uint64_t changes = 0;

    /// With the mutex held.
    void Change()
    {
        ++changes;
        changed.notify_all();
    }
};

StageBook& Book()
{
    // Allocated and not deleted, so a stage that completes while statics are being destroyed still
    // finds a live mutex.
    static StageBook& book = *new StageBook;
    return book;
}

bool IsRunning(int id)
{
    StageBook& book = Book();
    const std::lock_guard lock(book.mutex);
    return book.running.contains(id);
}

} // namespace

// The stopwatch starts in the initialiser list, so a stage's time counts from its construction.
// MaxTime is in seconds, as ElapsedTime is.
LoadingStage::LoadingStage(std::string name, std::function<void(LoadingStage&)> completeAction, float maxTime)
    : Name(std::move(name)), Id(NextStageId()++), MaxTime(maxTime), stopwatch(Stopwatch::StartNew()),
      onComplete(std::move(completeAction))
{
    Logger.InfoFormat("Loading stage '[{0}] {1}' was started", Id, Name);
}

void LoadingStage::Complete(std::string stageInfo)
{
    Finish({}, std::move(stageInfo));
}

void LoadingStage::CompleteWithError(std::string error, std::string stageInfo)
{
    Finish(std::move(error), std::move(stageInfo));
}

void LoadingStage::CompleteWithException(const std::exception& exception, std::string stageInfo)
{
    // typeid through the reference names the type actually thrown, not std::exception.
    Finish(SimpleClassName(typeid(exception)) + ": " + exception.what(), std::move(stageInfo));
}

// The first completion wins. A running stopwatch doubles as the mark of an unfinished stage, so a
// second call returns without touching the texts or calling onComplete again.
void LoadingStage::Finish(std::string error, std::string stageInfo)
{
    double elapsed = 0;
    {
        const std::lock_guard lock(mutex);
        if (!stopwatch.IsRunning())
        {
            return;
        }
        stopwatch.Stop();
        errorMsg = std::move(error);
        info = std::move(stageInfo);
        elapsed = stopwatch.Elapsed().TotalMilliseconds();
    }
    Logger.InfoFormat("Loading stage '[{0}] {1}' was completed in {2:F0}ms", Id, Name, elapsed);
    // Called with the stage's mutex released: the callback takes the book's lock, and it may read
    // the stage through getters that lock this same non-recursive mutex.
    if (onComplete)
    {
        onComplete(*this);
    }
}

double LoadingStage::ElapsedTime() const
{
    const std::lock_guard lock(mutex);
    return stopwatch.ElapsedSeconds();
}

std::string LoadingStage::Info() const
{
    const std::lock_guard lock(mutex);
    return info;
}

std::string LoadingStage::ErrorMsg() const
{
    const std::lock_guard lock(mutex);
    return errorMsg;
}

// The watchdog.

LoadWatchdog::LoadWatchdog(std::shared_ptr<const Reporting::IReportingUrlBuilder> urlBuilder,
                           std::shared_ptr<ILogWriter> logWriter)
    : PersistentDataDir(AppPaths::PersistentData()), LogWriter(std::move(logWriter)), UrlBuilder(std::move(urlBuilder)),
      reportUtils(std::make_shared<Reporting::ReportUtils>(AppPaths::DatabaseFile(), PersistentDataDir,
                                                           AppPaths::TemporaryCache(), LogWriter))
{
    // Both threads start in the body, when the members they use are set. Pending uploads get their
    // own thread because TrySendReport blocks until the transfer ends, which would hold up the
    // watch.
    pendingThread = std::thread([this] { SendPendingReports(); });
    watchThread = std::thread([this] { WatchLoop(); });
}

LoadWatchdog::~LoadWatchdog()
{
    Dispose();
}

// Needs no watchdog: stages registered before one exists wait in the book. The callback captures
// nothing and finds its stage by id, so the stage holds no reference to itself that would keep it
// alive.
std::shared_ptr<LoadingStage> LoadWatchdog::CreateAndRegisterLoadingStage(std::string stageName, float maxTime)
{
    auto stage = std::make_shared<LoadingStage>(
        std::move(stageName),
        [](LoadingStage& done) {
            StageBook& book = Book();
            const std::lock_guard lock(book.mutex);
            // No entry is found when Dispose has cleared the running stages meanwhile; the
            // completion then queues nothing.
            if (const auto found = book.running.find(done.Id); found != book.running.end())
            {
                // Pushed before the erase, which invalidates the iterator.
                book.completed.push(found->second);
                book.running.erase(found);
                book.Change();
            }
        },
        maxTime);
    StageBook& book = Book();
    const std::lock_guard lock(book.mutex);
    book.running[stage->Id] = stage;
    book.Change();
    return stage;
}

// Returns a copy, so the caller can walk it without the lock while stages complete; the shared
// pointers keep them alive.
std::map<int, std::shared_ptr<LoadingStage>> LoadWatchdog::Stages()
{
    StageBook& book = Book();
    const std::lock_guard lock(book.mutex);
    return book.running;
}

std::vector<std::shared_ptr<LoadingStage>> LoadWatchdog::StagesToSend()
{
    StageBook& book = Book();
    const std::lock_guard lock(book.mutex);
    std::vector<std::shared_ptr<LoadingStage>> stages;
    // A std::queue can't be iterated, so a copy is emptied and the book's own queue stays as it
    // was.
    for (auto waiting = book.completed; !waiting.empty(); waiting.pop())
    {
        stages.push_back(waiting.front());
    }
    return stages;
}

void LoadWatchdog::RegisterAnalyticsManager(std::shared_ptr<IAnalyticsManager> manager)
{
    {
        const std::lock_guard lock(managerMutex);
        analyticsManager = std::move(manager);
    }
    // Counted only after the manager is in place. The other way round, the watch could note the
    // change, still see no manager, and go to sleep with completed stages waiting.
    StageBook& book = Book();
    const std::lock_guard lock(book.mutex);
    book.Change();
}

void LoadWatchdog::SendPendingReports()
{
    reportUtils->TrySendReport(Reporting::ReportType::Loading, *UrlBuilder, [](bool sent) {
        if (sent)
        {
            Logger.Info("Previous loading report file was found and sent");
        }
    });
    reportUtils->TrySendReport(Reporting::ReportType::Support, *UrlBuilder, [](bool sent) {
        if (sent)
        {
            Logger.Info("Previous support report file was found and sent");
        }
    });
}

void LoadWatchdog::WatchLoop()
{
    // An exception leaving a thread function would terminate the program. The handler stands
    // outside the loop, so a failure ends the watch for this watchdog.
    try
    {
        while (!stop)
        {
            WaitForWork();
            if (stop)
            {
                break;
            }
            if (!Reported)
            {
                for (const auto& [id, stage] : Stages())
                {
                    const double elapsed = stage->ElapsedTime();
                    // A stage that completed since the list was taken is gone, however long it took.
                    if (elapsed < stage->MaxTime || !IsRunning(id))
                    {
                        continue;
                    }
                    // Set before the report is tried, so a refused one also uses up this
                    // watchdog's single attempt, and running stages no longer make the thread
                    // tick.
                    Reported = true;
                    Logger.WarningFormat("Abnormal loading time {0:F1}s is detected for stage '[{1}] {2}'!", elapsed,
                                         stage->Id, stage->Name);
                    if (CreateAndSendReport(false, {}, nullptr))
                    {
                        Logger.Warning("Loading report will be prepared and send.");
                    }
                    else
                    {
                        Logger.Warning("Report will be skipped due to time settings.");
                    }
                    break;
                }
            }
            SendCompletedStages();
        }
    }
    catch (const std::exception& failure)
    {
        Logger.Error(failure);
    }
}

void LoadWatchdog::WaitForWork()
{
    bool hasManager = false;
    {
        const std::lock_guard lock(managerMutex);
        hasManager = analyticsManager != nullptr;
    }
    StageBook& book = Book();
    std::unique_lock lock(book.mutex);
    // A running stage is looked at every tick until one has been reported. With none, and no completed one that a
    // manager could send, there is nothing to do until something changes: the thread sleeps rather than tick through
    // the whole run. A change that came since the last pass began, which that pass may have missed, brings another
    // at once.
    const bool watching = !Reported && !book.running.empty();
    const bool sending = hasManager && !book.completed.empty();
    if (watching || sending)
    {
        // Only a stop cuts the tick short; changes do not, so stages completed within one tick are
        // sent together in the next pass.
        book.changed.wait_for(lock, Tick, [&] { return stop.load(); });
    }
    else
    {
        sleeping = true;
        // With seenChanges at 5 and a stage registered during the last pass, changes is 6 and the
        // wait returns at once.
        book.changed.wait(lock, [&] { return stop || book.changes != seenChanges; });
        sleeping = false;
    }
    // Noted under the lock and before the pass reads the stages, so a later change counts as new.
    seenChanges = book.changes;
}

bool LoadWatchdog::Idle() const
{
    StageBook& book = Book();
    const std::lock_guard lock(book.mutex);
    // Both parts are needed: after a change the thread may not have woken yet, and sleeping is
    // still true while the counts already differ.
    return sleeping && book.changes == seenChanges;
}

void LoadWatchdog::SendCompletedStages()
{
    std::shared_ptr<IAnalyticsManager> manager;
    {
        const std::lock_guard lock(managerMutex);
        // The copy keeps the manager alive through the sends, even if another is registered
        // meanwhile. Without one, completed stages stay queued.
        manager = analyticsManager;
    }
    if (!manager)
    {
        return;
    }
    while (true)
    {
        std::shared_ptr<LoadingStage> stage;
        {
            StageBook& book = Book();
            const std::lock_guard lock(book.mutex);
            if (book.completed.empty())
            {
                return;
            }
            stage = book.completed.front();
            // Popped singly, with the lock released before Send, so stages completing on other
            // threads don't wait for it.
            book.completed.pop();
        }
        const std::string info = stage->Info();
        const std::string error = stage->ErrorMsg();
        AnalyticsEvent event("load_stage_completed");
        // A stage "Maps" with the info "3 files" is named "Maps  Info: 3 files".
        event.AddMetric("entity_value", stage->Id)
            .AddMetric("elapsed_time", stage->ElapsedTime())
            .AddAttribute("entity_name", info.empty() ? stage->Name : stage->Name + "  Info: " + info);
        if (!error.empty())
        {
            event.AddAttribute("error", error);
        }
        manager->Send(event);
    }
}

std::vector<std::string> LoadWatchdog::DataFiles() const
{
    std::vector<std::string> files;
    for (const auto& file : Files::ListFiles(PersistentDataDir))
    {
        // The settings go into every report as a copy of their own, without the backend's tokens.
        if (file.extension() == ".json" && file.filename() != SettingsFileName)
        {
            files.push_back(file.string());
        }
    }
    return files;
}

bool LoadWatchdog::CreateAndSendReport(bool force, std::vector<std::string> additionalFiles,
                                       Reporting::ReportUtils::OnResult onComplete)
{
    // Held from the check to the writing of the time, so of two callers at once the second sees
    // the time the first has written.
    const std::lock_guard lock(createSendLock);
    // Without an address even a forced report is refused. On false, onComplete is not called.
    if (UrlBuilder->GetUrl(Reporting::ReportType::Loading).empty() || (!force && !CanSendReport()))
    {
        return false;
    }
    std::vector<std::string> files = DataFiles();
    files.insert(files.end(), additionalFiles.begin(), additionalFiles.end());
    // Only starts the work: true means the report was begun, and onComplete tells whether it was
    // sent. A forced report stores its time too, and so delays the next unforced one.
    reportUtils->CreateAndSendReportAsync(Reporting::ReportType::Loading, UrlBuilder, std::move(onComplete),
                                          std::move(files));
    // A time that cannot be written only lets the next overrun report again.
    static_cast<void>(Files::WriteAtomically(Utils::PathCombine(PersistentDataDir, ReportTimeFileName),
                                             Utils::ToStoredTime(OrvelTime::UtcNow())));
    return true;
}

// Neither reads nor writes the stored time, so a support report doesn't use up the day's loading
// report.
void LoadWatchdog::CreateAndSendSupportReport(std::vector<std::string> additionalFiles,
                                              Reporting::ReportUtils::OnResult onComplete)
{
    if (UrlBuilder->GetUrl(Reporting::ReportType::Support).empty())
    {
        onComplete(false);
        return;
    }
    std::vector<std::string> files = DataFiles();
    files.insert(files.end(), additionalFiles.begin(), additionalFiles.end());
    reportUtils->CreateAndSendReportAsync(Reporting::ReportType::Support, UrlBuilder, std::move(onComplete),
                                          std::move(files));
}

bool LoadWatchdog::HasReportService() const
{
    return !UrlBuilder->GetUrl(Reporting::ReportType::Support).empty();
}

bool LoadWatchdog::CanSendReport() const
{
    const Result<std::string> text = Files::ReadText(Utils::PathCombine(PersistentDataDir, ReportTimeFileName));
    if (!text)
    {
        return true;
    }
    const std::optional<DateTime> last = Utils::FromStoredTime(*text);
    // An unreadable time counts as none. A report stored at 10:00 blocks unforced ones until 10:00
    // the next day, when the comparison allows them again.
    return !last || OrvelTime::UtcNow() >= *last + TimeSpan::FromHours(24);
}

void LoadWatchdog::Abort()
{
    {
        StageBook& book = Book();
        const std::lock_guard lock(book.mutex);
        // Set under the book's lock, so it can't fall between the watch's check of its condition
        // and its sleep, where the wake-up would be missed.
        stop = true;
        book.Change();
    }
    // False once joined, so Abort, Dispose and the destructor can follow one another. The watch
    // thread itself must not call this, as it can't join itself.
    if (watchThread.joinable())
    {
        watchThread.join();
    }
}

void LoadWatchdog::Dispose()
{
    Abort();
    // Comes before the join: the pending thread may be inside a transfer, and the join would
    // otherwise last until that ended by itself.
    reportUtils->Abort();
    if (pendingThread.joinable())
    {
        pendingThread.join();
    }
    {
        StageBook& book = Book();
        const std::lock_guard lock(book.mutex);
        book.running.clear();
    }
    RegisterAnalyticsManager(nullptr);
}

} // namespace OrvelEngine::Analytics

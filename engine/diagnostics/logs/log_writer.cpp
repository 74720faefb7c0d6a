#include "engine/diagnostics/logs/log_writer.h"

#include "engine/core/app_info.h"
#include "engine/core/app_paths.h"
#include "engine/core/logger.h"
#include "engine/core/paths.h"
#include "engine/core/time/orvel_time.h"
#include "engine/diagnostics/logs/log_backup_helper.h"
#include "engine/diagnostics/logs/log_entry_formatter.h"
#include "platform/app/version.h"
#include "platform/core/console.h"
#include "platform/graphics/gpu/gl_context.h"
#include "platform/os/device.h"
#include "platform/os/files.h"
#include "platform/os/threads.h"
#include "platform/text/utf8.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <set>

namespace OrvelEngine
{
namespace
{

constexpr std::string_view LineBreak = "\r\n";
constexpr int ToleratedFailures = 5;

const ConsoleLogger Logger("LogWriter");

/// The path of the part being written, which any thread may read. Set before anything runs and never destroyed, so
/// that a writer may still go, and a report still read it, during static destruction.
[[clang::no_destroy]] constinit std::mutex currentPartMutex;
[[clang::no_destroy]] constinit std::optional<std::string> currentPart;

std::string HeaderLine(std::string_view label, std::string_view value)
{
    return Format("{0,-22}: {1}\r\n", label, value);
}

/// "_" stands for what a desktop does not have, or a run without a window does not know.
std::string DeviceInfo()
{
    return HeaderLine("App Version", AppInfo::Version() + " (_)") + HeaderLine("Engine Version", ProgramVersion()) +
           HeaderLine("OS Version", Device::OperatingSystem()) + HeaderLine("Device model", Device::Model()) +
           HeaderLine("Device type", Device::TypeName()) + HeaderLine("CPU", Device::ProcessorType()) +
           HeaderLine("Memory size", Format("{0}MB", Device::SystemMemoryMegabytes())) +
           HeaderLine("Video device", GlContext::DeviceName().value_or("_")) + HeaderLine("Video memory size", "0MB");
}

std::string UtcOffsetText(DateTime localTime)
{
    const TimeSpan offset = localTime - localTime.ToUniversalTime();
    const char* sign = offset > TimeSpan::Zero() ? "+" : offset < TimeSpan::Zero() ? "-" : "";
    return Format("{0}{1:D2}:{2:D2}", sign, offset.Duration().Hours(), offset.Duration().Minutes());
}

std::string LogTitle(DateTime startTime, int part, const std::string& info)
{
    constexpr std::size_t Width = 80;
    const std::string title = Format(" {0} (part {1}) ", LogWriter::CreateLogFileName(startTime, part), part);
    const std::size_t padding = Width - std::min(title.size(), Width);
    return Format("{0}{1}{2}\r\n{3}{4}{5}\r\n", std::string(padding / 2, '='), title,
                  std::string(padding - padding / 2, '='), info,
                  HeaderLine("Local time UTC offset", UtcOffsetText(startTime)), std::string(Width, '='));
}

} // namespace

/// All that the logging threads, the writer thread and the writer's users share.
class LogWriter::Queue
{
public:
    /// A message as it came, for the writer thread to format.
    struct Line
    {
        std::string text;
        std::string stack;
        LogType type = LogType::Log;
        bool isMainThread = true;
        DateTime time;
    };

    struct Batch
    {
        std::vector<Line> lines;
        /// When the run of repeats held back ends, after the lines.
        std::optional<DateTime> endRun;
        bool thenPause = false;
        bool thenStop = false;
    };

    void Add(const LogMessage& message)
    {
        bool first = false;
        {
            const std::lock_guard lock(mutex);
            const auto excludes = [&message](const std::string& item) {
                return message.text.find(item) != std::string::npos;
            };
            if (open && std::ranges::none_of(itemsLogsToExclude, excludes))
            {
                // The caller only copies the message: the writer thread formats it.
                first = lines.empty();
                lines.push_back({std::string(message.text), std::string(message.stack), message.type,
                                 message.isMainThread, message.time});
            }
        }
        // Only the first line of a batch can be awaited; the writer, woken outside the lock, finds it free.
        if (first)
        {
            changed.notify_all();
        }
    }

    void Exclude(const std::string& item, bool excluded)
    {
        const std::lock_guard lock(mutex);
        if (excluded && !item.empty())
        {
            itemsLogsToExclude.insert(item);
        }
        else
        {
            itemsLogsToExclude.erase(item);
        }
    }

    /// Before a writer thread starts.
    void Open()
    {
        const std::lock_guard lock(mutex);
        open = true;
        stopRequested = false;
        headerWaits = true;
    }

    /// When the writer thread has given up: takes no more entries, and keeps nobody waiting.
    void Close()
    {
        const std::lock_guard lock(mutex);
        open = false;
        changed.notify_all();
    }

    void RequestStop(bool forGood)
    {
        const std::lock_guard lock(mutex);
        if (forGood)
        {
            endRun = OrvelTime::Now();
            pauseRequests = 0;
        }
        stopRequested = true;
        changed.notify_all();
    }

    void Pause()
    {
        std::unique_lock lock(mutex);
        ++pauseRequests;
        changed.notify_all();
        changed.wait(lock, [this] { return paused || !open; });
    }

    bool Resume()
    {
        const std::lock_guard lock(mutex);
        if (pauseRequests == 0)
        {
            return false;
        }
        // Ends the pause here rather than on the writer thread, so that the next one cannot mistake it for its own.
        paused = --pauseRequests > 0 && paused;
        changed.notify_all();
        return true;
    }

    /// Waits for work. Nothing when the thread is to stop in the middle of a pause.
    std::optional<Batch> Take()
    {
        std::unique_lock lock(mutex);
        changed.wait(lock, [this] {
            return stopRequested || (!paused && (headerWaits || !lines.empty() || pauseRequests > 0));
        });
        if (paused && pauseRequests > 0)
        {
            return std::nullopt;
        }
        headerWaits = false;
        return Batch{std::exchange(lines, {}), std::exchange(endRun, std::nullopt), pauseRequests > 0, stopRequested};
    }

    /// The file's entries of a batch, made on the writer thread outside the lock. That thread alone formats, so the
    /// run of repeats needs no lock.
    std::vector<std::string> Entries(const Batch& batch)
    {
        std::vector<std::string> entries;
        for (const Line& line : batch.lines)
        {
            formatter.Add(
                {Platform::Console::WithoutMarkup(line.text), line.stack, line.type, line.isMainThread, line.time},
                entries);
        }
        if (batch.endRun)
        {
            formatter.EndRun(*batch.endRun, true, entries);
        }
        return entries;
    }

    void ConfirmPause()
    {
        const std::lock_guard lock(mutex);
        paused = pauseRequests > 0;
        changed.notify_all();
    }

private:
    std::mutex mutex;
    std::condition_variable changed;
    /// The writer thread's alone.
    LogEntryFormatter formatter;
    std::set<std::string> itemsLogsToExclude;
    std::vector<Line> lines;
    std::optional<DateTime> endRun;
    int pauseRequests = 0;
    bool paused = false;
    bool open = false;
    bool headerWaits = false;
    bool stopRequested = false;
};

LogWriter::LogWriter(std::size_t partSize)
    : partSize(partSize), folder(LogFileFolder()), logStartDateTime(OrvelTime::Now()), info(DeviceInfo()),
      queue(std::make_shared<Queue>()), logHandler([queue = queue](const LogMessage& message) { queue->Add(message); })
{
    if (const Result<> created = Files::CreateFolder(folder); !created)
    {
        Logger.Error(created.Error());
    }
    LogMessageHandler::LogMessageReceivedThreaded().AddListener(logHandler);
}

LogWriter::~LogWriter()
{
    LogMessageHandler::LogMessageReceivedThreaded().RemoveListener(logHandler);
    StopThread(true);
}

void LogWriter::Start()
{
    StopThread(false);
    BeginNextPart();
    queue->Open();
    logWriteThread = std::thread(&LogWriter::LogFileWriterThread, this);
}

void LogWriter::AddExcludeItem(const std::string& item)
{
    queue->Exclude(item, true);
}

void LogWriter::RemoveExcludeItem(const std::string& item)
{
    queue->Exclude(item, false);
}

void LogWriter::PauseLogWrite()
{
    queue->Pause();
}

void LogWriter::ResumeLogWrite()
{
    if (!queue->Resume())
    {
        Logger.Error("_logPauseRequestCount counter is already 0!");
    }
}

std::string LogWriter::LogFileFolder()
{
    return Utils::PathCombine(AppPaths::PersistentData(), "Logs");
}

std::string LogWriter::LogFilePathName()
{
    const std::lock_guard lock(currentPartMutex);
    return currentPart.value_or("");
}

std::string LogWriter::CreateLogFileName(DateTime time, int part)
{
    return Format(part < 0 ? "{0}.log" : "{0}.{1:D2}.log", time.ToString("yyyyMMdd-HHmmss"), part);
}

std::string LogWriter::CreateLogFilePathName(DateTime time, int part)
{
    return Utils::PathCombine(LogFileFolder(), CreateLogFileName(time, part));
}

void LogWriter::BeginNextPart()
{
    partPath = folder / CreateLogFileName(logStartDateTime, ++logPart);
    {
        const std::lock_guard lock(currentPartMutex);
        currentPart = partPath.string();
    }
    logTitle = LogTitle(logStartDateTime, logPart, info);
    writtenSize = Utf8::Utf16Length(logTitle);
    failures = 0;
}

void LogWriter::StopThread(bool forGood)
{
    if (logWriteThread.joinable())
    {
        queue->RequestStop(forGood);
        logWriteThread.join();
    }
}

void LogWriter::LogFileWriterThread()
{
    ThisThread::SetName("LogWriter");
    try
    {
        while (failures <= ToleratedFailures)
        {
            const std::optional<Queue::Batch> batch = queue->Take();
            if (!batch)
            {
                return;
            }
            WriteEntries(queue->Entries(*batch));
            if (batch->thenPause)
            {
                queue->ConfirmPause();
            }
            if (batch->thenStop)
            {
                return;
            }
        }
    }
    catch (const std::exception& failure)
    {
        Logger.Error(failure);
    }
    queue->Close();
}

void LogWriter::WriteEntries(const std::vector<std::string>& entries)
{
    std::string text;
    for (const std::string& entry : entries)
    {
        if (writtenSize >= partSize)
        {
            AppendToPart(std::exchange(text, {}));
            BeginNextPart();
            LogBackupHelper::StartAsync();
        }
        text.append(entry).append(LineBreak);
        writtenSize += Utf8::Utf16Length(entry);
    }
    AppendToPart(text);
}

void LogWriter::AppendToPart(const std::string& text)
{
    if (logTitle.empty() && text.empty())
    {
        return;
    }
    if (const Result<> appended = Files::Append(partPath, logTitle + text); appended)
    {
        logTitle.clear();
    }
    else if (++failures <= ToleratedFailures)
    {
        Logger.Error(appended.Error());
    }
}

} // namespace OrvelEngine

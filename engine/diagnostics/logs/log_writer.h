#pragma once

#include "engine/diagnostics/logs/log_message_handler.h"

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace OrvelEngine
{

/// Records the console in the files of the log folder.
class ILogWriter : public virtual Object
{
public:
    /// Begins the next part. Main thread only.
    virtual void Start() = 0;
    /// Messages that contain `item` are left out.
    virtual void AddExcludeItem(const std::string& item) = 0;
    virtual void RemoveExcludeItem(const std::string& item) = 0;
    /// Returns once all that was logged so far is in the current part, which then stays untouched until every pause
    /// has been resumed.
    virtual void PauseLogWrite() = 0;
    virtual void ResumeLogWrite() = 0;
};

/// The thread that logs only formats and queues; a thread of the writer's own does all file work.
/// The destructor writes what is still queued.
class LogWriter final : public ILogWriter
{
public:
    static constexpr std::size_t DefaultPartSize = 5'242'880;

    /// A part ends with the entry that takes it to `partSize` characters (UTF-16 units, so that a text in any script
    /// rolls over at the same length); the finished parts are then packed.
    explicit LogWriter(std::size_t partSize = DefaultPartSize);
    ~LogWriter() override;

    void Start() override;
    void AddExcludeItem(const std::string& item) override;
    void RemoveExcludeItem(const std::string& item) override;
    void PauseLogWrite() override;
    void ResumeLogWrite() override;

    static std::string LogFileFolder();
    /// The part being written; empty when no writer has been started. Usable from any thread.
    static std::string LogFilePathName();
    /// "20260101-120000.01.log" for a start time in the device's zone; a negative part is left out.
    static std::string CreateLogFileName(DateTime time, int part);
    static std::string CreateLogFilePathName(DateTime time, int part);

private:
    class Queue;

    void BeginNextPart();
    void StopThread(bool forGood);
    void LogFileWriterThread();
    void WriteEntries(const std::vector<std::string>& entries);
    void AppendToPart(const std::string& text);

    const std::size_t partSize;
    const std::filesystem::path folder;
    const DateTime logStartDateTime;
    const std::string info;
    /// Shared with the listener, whose call on another thread may outlast the writer.
    const std::shared_ptr<Queue> queue;
    const Callback<void(const LogMessage&)> logHandler;

    // The thread alone uses these while it runs.
    int logPart = 0;
    std::filesystem::path partPath;
    /// The header, until it has been written.
    std::string logTitle;
    std::size_t writtenSize = 0;
    int failures = 0;

    std::thread logWriteThread;
};

} // namespace OrvelEngine

#pragma once

#include "engine/diagnostics/logs/log_message_handler.h"

#include <string>
#include <vector>

namespace OrvelEngine
{

/// Turns messages into the entries of a log file, and collapses runs of identical ones into a summary.
/// Serves one thread at a time.
class LogEntryFormatter
{
public:
    /// Appends the entries that `message` gives rise to: none while it repeats the one before.
    void Add(const LogMessage& message, std::vector<std::string>& entries);
    /// Appends what stands for the repeats held back so far.
    void EndRun(DateTime time, bool isMainThread, std::vector<std::string>& entries);

private:
    std::string lastLogStr;
    LogType lastLogType = LogType::Log;
    /// The entry that began the run; empty before the first message.
    std::string lastWriterLogStr;
    int logStrRepeatCounter = 0;
    DateTime logStrRepeatFirstTime;
};

} // namespace OrvelEngine

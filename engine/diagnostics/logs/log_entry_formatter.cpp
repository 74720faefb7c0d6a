/*
 * Formats log messages as text entries and holds back repeats of the same type and text. Add
 * writes the first message of a run and counts those that follow, until the window runs out or a
 * different message arrives. EndRun settles the count, and has to be called after the last message
 * too, or its repeats stay unwritten.
 */
#include "engine/diagnostics/logs/log_entry_formatter.h"

#include "engine/core/text/text_utils.h"

namespace OrvelEngine
{
namespace
{

/// The width of the time and the letter that begin an entry.
constexpr int IndentWidth = 24;
constexpr int RepeatWindowSeconds = 15;

char LetterOf(LogType type)
{
    switch (type)
    {
    case LogType::Error:
        return 'E';
    case LogType::Assert:
        return 'A';
    case LogType::Warning:
        return 'W';
    case LogType::Exception:
        return 'X';
    default:
        return '-';
    }
}

std::string GetWriterLogString(const LogMessage& message)
{
    // Two brackets, 19 characters of time, the letter and two spaces make 24; IndentWidth has to
    // follow any change here.
    std::string entry = Format("[{0}] {1} {2}", message.time.ToUniversalTime().ToString("yyyy-MM-dd HH:mm:ss"),
                               LetterOf(message.type), message.isMainThread ? "" : "[t] ");
    TextUtils::AppendWithIndent(entry, message.text, IndentWidth, false);
    if ((message.type == LogType::Error || message.type == LogType::Exception) && !message.stack.empty())
    {
        TextUtils::AppendWithIndent(entry.append("\r\n"), message.stack, IndentWidth, true);
    }
    return entry;
}

} // namespace

void LogEntryFormatter::Add(const LogMessage& message, std::vector<std::string>& entries)
{
    // Without the check for an empty entry, a first message of type Log with no text would pass
    // for a repeat.
    if (lastWriterLogStr.empty() || message.type != lastLogType || message.text != lastLogStr)
    {
        // Must come before the fields change: it still needs the type and entry of the old run.
        EndRun(message.time, message.isMainThread, entries);
        lastLogStr = message.text;
        lastLogType = message.type;
        lastWriterLogStr = entries.emplace_back(GetWriterLogString(message));
        return;
    }

    if (logStrRepeatCounter == 0)
    {
        logStrRepeatFirstTime = message.time;
    }
    // Two repeats are held however far apart, so the summary below covers at least two. Repeats at
    // 0, 5, 10 and 16 s give "identical 3 lines in 15s", then the fourth in full.
    if (logStrRepeatCounter < 2 || (message.time - logStrRepeatFirstTime).TotalSeconds() <= RepeatWindowSeconds)
    {
        ++logStrRepeatCounter;
        return;
    }

    const std::string summary =
        Format("identical {0} lines in {1}s", std::exchange(logStrRepeatCounter, 0), RepeatWindowSeconds);
    entries.push_back(GetWriterLogString({summary, {}, lastLogType, message.isMainThread, message.time}));
    entries.push_back(GetWriterLogString(message));
}

void LogEntryFormatter::EndRun(DateTime time, bool isMainThread, std::vector<std::string>& entries)
{
    const int repeats = std::exchange(logStrRepeatCounter, 0);
    // A lone repeat is written as a copy of the first entry, with that entry's time.
    if (repeats == 1)
    {
        entries.push_back(lastWriterLogStr);
    }
    else if (repeats > 1)
    {
        const std::string summary =
            Format("identical {0} lines in {1:F2}s", repeats, (time - logStrRepeatFirstTime).TotalSeconds());
        entries.push_back(GetWriterLogString({summary, {}, lastLogType, isMainThread, time}));
    }
}

} // namespace OrvelEngine

#pragma once

#include <exception>
#include <functional>
#include <string>
#include <string_view>

namespace Platform
{

enum class LogType
{
    Error,
    Assert,
    Warning,
    Log,
    Exception,
};

/// One console message. The texts are valid only during the listener's call.
struct LogEntry
{
    std::string_view message;
    /// One frame a line; empty unless stacks are captured for this type.
    std::string_view stack;
    LogType type = LogType::Log;

    bool IsError() const { return type != LogType::Log && type != LogType::Warning; }
};

/// The process-wide message sink: prints to the terminal and tells listeners. Usable from any thread.
class Console
{
public:
    using ListenerId = int;
    using Listener = std::function<void(const LogEntry&)>;

    static void Log(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Assert(std::string_view message);
    /// Writes "<exception class>: <what>".
    static void Exception(const std::exception& exception);
    static void Write(LogType type, std::string_view message);

    /// The listener runs on the thread that logs, possibly on several at once, so it guards its own
    /// state. What it logs itself is printed but not delivered. Ids start at 1.
    static ListenerId AddListener(Listener listener);
    /// Returns once no other thread is inside the listener. Unknown ids are ignored.
    static void RemoveListener(ListenerId id);

    /// Stacks are captured for errors and exceptions unless changed here.
    static void SetStackCapture(LogType type, bool capture);
    /// The caller's stack, one frame a line.
    static std::string CurrentStack();

    /// Whether messages are also printed to standard error. On at start.
    static void SetEcho(bool echo);

    /// The message without the text markup that colours it in the game's own console (colour, bold, links and
    /// inline sprites), as the terminal and the log file show it. Any other angle bracket stays.
    static std::string WithoutMarkup(std::string_view message);
};

} // namespace Platform

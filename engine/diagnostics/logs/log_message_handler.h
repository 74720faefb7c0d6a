#pragma once

#include "engine/core/events.h"
#include "platform/core/console.h"
#include "platform/time/date_time.h"

#include <string_view>

namespace OrvelEngine
{

/// One console message with all that is known of it. The texts are valid only during the listener's call.
struct LogMessage
{
    std::string_view text;
    /// Empty for plain messages and warnings.
    std::string_view stack;
    LogType type = LogType::Log;
    bool isMainThread = true;
    /// In the device's zone.
    DateTime time;
};

/// Passes every console message on to its listeners, on the thread that logged it.
class LogMessageHandler
{
public:
    /// Hooks into the console, once per process. The thread that first calls it counts as the main one.
    static void Init();

    /// What a listener logs, and what it throws, is printed but not passed on again.
    static IOrvelEvent<const LogMessage&>& LogMessageReceivedThreaded();
};

} // namespace OrvelEngine

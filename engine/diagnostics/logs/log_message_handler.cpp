#include "engine/diagnostics/logs/log_message_handler.h"

#include "engine/core/collections/object_pool.h"
#include "engine/core/logger.h"
#include "engine/core/text/text_utils.h"
#include "engine/core/time/orvel_time.h"
#include "platform/routines/workers.h"

namespace OrvelEngine
{
namespace
{

constexpr std::size_t BuilderCapacity = 65'536;
constexpr int InitialBuilders = 4;

/// The console listener and the event it raises: made once, on the first call of the handler's functions.
class Hook
{
public:
    Hook()
    {
        Console::AddListener([this](const LogEntry& entry) { LogHandler(entry); });
    }

    OrvelEventThreadSafe<const LogMessage&> received;

private:
    static std::string MakeBuilder()
    {
        std::string builder;
        builder.reserve(BuilderCapacity);
        return builder;
    }

    void LogHandler(const LogEntry& entry)
    {
        std::string text = builders.Get();
        std::string stack = builders.Get();
        try
        {
            const bool trimmed = entry.type == LogType::Error || entry.type == LogType::Warning;
            const std::string_view message =
                trimmed ? TextUtils::AddAndCutUselessStackInfo(text, entry.message) : entry.message;
            // Walking the stack is slow, and only those of errors are ever read.
            const bool capture = entry.stack.empty() && entry.IsError();
            TextUtils::AddAndCutUselessStackInfo(stack, capture ? Console::CurrentStack() : entry.stack);
            received.Invoke({message, stack, entry.type, Workers::IsMainThread(), OrvelTime::Now()});
        }
        catch (const std::exception& failure)
        {
            EngineLog.Error(failure);
        }
        builders.Return(std::move(text));
        builders.Return(std::move(stack));
    }

    ObjectPool<std::string> builders{MakeBuilder, [](std::string& builder) { builder.clear(); }, InitialBuilders};
};

} // namespace

void LogMessageHandler::Init()
{
    // The first call makes the hook.
    LogMessageReceivedThreaded();
    EngineLog.Info("LogMessageHandler: Initialized");
}

IOrvelEvent<const LogMessage&>& LogMessageHandler::LogMessageReceivedThreaded()
{
    // Never destroyed: messages arrive until the process ends.
    static Hook& hook = *new Hook;
    return hook.received;
}

} // namespace OrvelEngine

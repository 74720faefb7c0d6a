#include "engine/core/logger.h"

#include "engine/core/collections/string_builder_pool.h"
#include "platform/core/object.h"

namespace OrvelEngine::Logging
{

void ILogger::Error(const std::exception& exception) const
{
    Error(FullClassName(typeid(exception)) + ": " + exception.what());
}

ConsoleLogger::ConsoleLogger(std::string_view className)
    : prefix(className.empty() ? std::string() : std::string(className) + ": ")
{
}

ConsoleLogger::ConsoleLogger(const std::type_info& type) : ConsoleLogger(SimpleClassName(type)) {}

void ConsoleLogger::Info(std::string_view message) const
{
    Send(LogType::Log, message);
}

void ConsoleLogger::Warning(std::string_view message) const
{
    Send(LogType::Warning, message);
}

void ConsoleLogger::Error(std::string_view message) const
{
    Send(LogType::Error, message);
}

void ConsoleLogger::WriteFormat(LogType type, std::string_view format, std::span<const FormatArgument> args) const
{
    Send(type, FormatList(format, args));
}

void ConsoleLogger::Send(LogType type, std::string_view message) const
{
    std::string line = StringBuilderPool4Log::Get();
    Console::Write(type, line.append(prefix).append(message));
    StringBuilderPool4Log::Return(std::move(line));
}

} // namespace OrvelEngine::Logging

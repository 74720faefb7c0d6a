#pragma once

#include "engine/core/vocabulary.h"
#include "platform/core/console.h"
#include "platform/text/format.h"

#include <exception>
#include <string>
#include <string_view>
#include <typeinfo>

namespace OrvelEngine
{
namespace Logging
{

/// Where a class writes its log lines. Usable from any thread. Formats are those of `Platform::Format`.
class ILogger
{
public:
    virtual ~ILogger() = default;

    virtual void Info(std::string_view message) const = 0;
    virtual void Warning(std::string_view message) const = 0;
    virtual void Error(std::string_view message) const = 0;
    /// Writes the exception's class and message as an error.
    void Error(const std::exception& exception) const;

    template <class... Args>
    void InfoFormat(std::string_view format, const Args&... args) const
    {
        WriteFormat(LogType::Log, format, std::array<FormatArgument, sizeof...(Args)>{FormatArgument(args)...});
    }

    template <class... Args>
    void WarningFormat(std::string_view format, const Args&... args) const
    {
        WriteFormat(LogType::Warning, format, std::array<FormatArgument, sizeof...(Args)>{FormatArgument(args)...});
    }

    template <class... Args>
    void ErrorFormat(std::string_view format, const Args&... args) const
    {
        WriteFormat(LogType::Error, format, std::array<FormatArgument, sizeof...(Args)>{FormatArgument(args)...});
    }

protected:
    /// The arguments are still unconverted, so a logger that writes nothing pays nothing.
    virtual void WriteFormat(LogType type, std::string_view format, std::span<const FormatArgument> args) const = 0;
};

/// Writes to the console, each line behind a class name: `const ConsoleLogger Logger("SessionManager");`.
class ConsoleLogger : public ILogger
{
public:
    /// Without a name, lines have no prefix.
    explicit ConsoleLogger(std::string_view className = {});
    /// Named after a class; `ConsoleLogger(typeid(*this))` gives the most derived one.
    explicit ConsoleLogger(const std::type_info& type);

    using ILogger::Error;
    void Info(std::string_view message) const override;
    void Warning(std::string_view message) const override;
    void Error(std::string_view message) const override;

protected:
    void WriteFormat(LogType type, std::string_view format, std::span<const FormatArgument> args) const override;

private:
    void Send(LogType type, std::string_view message) const;

    std::string prefix;
};

/// Drops every line.
class EmptyLogger final : public ILogger
{
public:
    using ILogger::Error;
    void Info(std::string_view) const override {}
    void Warning(std::string_view) const override {}
    void Error(std::string_view) const override {}

protected:
    void WriteFormat(LogType, std::string_view, std::span<const FormatArgument>) const override {}
};

} // namespace Logging

using Logging::ConsoleLogger;
using Logging::EmptyLogger;
using Logging::ILogger;

/// For lines that carry no class prefix.
inline const ConsoleLogger EngineLog;

} // namespace OrvelEngine

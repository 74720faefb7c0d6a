#pragma once

#include "engine/core/disposable.h"
#include "engine/core/logger.h"
#include "engine/diagnostics/analytics/analytics_event.h"

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

namespace OrvelEngine::Analytics
{

/// Passes events on to one analytics service, and ignores the kinds it does not handle.
class IAnalyticsProvider : public virtual Object
{
public:
    virtual void Send(const BaseAnalyticsEvent& event) = 0;
};

/// How much of each delivered event goes to the log.
enum class LogLevel
{
    None,
    EventName,
    EventNameWithPayload,
};

class IAnalyticsManager : public virtual IDisposable
{
public:
    /// At start-up only. A second provider of one class is logged and ignored.
    virtual void Register(std::shared_ptr<IAnalyticsProvider> provider) = 0;
    /// From any thread; never fails. An event that is delivered later is copied.
    virtual void Send(const BaseAnalyticsEvent& event) = 0;
    virtual void SetLogLevel(LogLevel level) = 0;

    static void Describe(Type<IAnalyticsManager>& type);
};

/// The providers and the delivery to them: last registered first, and one's failure never stops the others.
class AnalyticsManagerAbstract : public virtual IAnalyticsManager
{
public:
    void Register(std::shared_ptr<IAnalyticsProvider> provider) override;
    void SetLogLevel(LogLevel level) override { logLevel = level; }
    /// Disposes the disposable providers, once.
    void Dispose() override;

protected:
    explicit AnalyticsManagerAbstract(std::string_view loggerName) : Logger(loggerName) {}

    void SendToProviders(const BaseAnalyticsEvent& event) const;
    virtual void LogEvent(const BaseAnalyticsEvent& event) const;

    const ConsoleLogger Logger;

private:
    std::vector<std::shared_ptr<IAnalyticsProvider>> providers;
    std::atomic<LogLevel> logLevel = LogLevel::None;
    bool disposed = false;
};

class MainThreadQueue;

/// Delivers on the main thread: at once when sent there, otherwise on a later frame. Create it on the main thread.
class AnalyticsManager : public AnalyticsManagerAbstract
{
public:
    AnalyticsManager();

    void Send(const BaseAnalyticsEvent& event) override;

private:
    const std::thread::id mainThreadId = std::this_thread::get_id();
    const std::shared_ptr<MainThreadQueue> queue;
    /// Made here, because other threads may copy a handle but not make one.
    const Ref<AnalyticsManager> self = this;
};

} // namespace OrvelEngine::Analytics

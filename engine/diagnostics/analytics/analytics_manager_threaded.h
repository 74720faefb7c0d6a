#pragma once

#include "engine/diagnostics/analytics/analytics_manager.h"

#include <condition_variable>
#include <mutex>
#include <thread>

namespace OrvelEngine::Analytics
{

/// Delivers on a thread of its own, so its providers must accept calls from there.
class AnalyticsManagerThreaded final : public AnalyticsManagerAbstract
{
public:
    AnalyticsManagerThreaded();

    void Send(const BaseAnalyticsEvent& event) override;
    /// Waits until what was sent has been delivered, then disposes the providers. Later events are not delivered.
    void Dispose() override;

private:
    void Run(std::stop_token stop);

    std::mutex mutex;
    std::condition_variable_any queuedEvent;
    std::vector<std::shared_ptr<BaseAnalyticsEvent>> eventsQueue;
    std::jthread thread;
};

} // namespace OrvelEngine::Analytics

/*
 * Queues copies of events under a mutex and delivers them in batches on a thread of its own, which
 * Dispose stops and joins before the providers are disposed.
 */
#include "engine/diagnostics/analytics/analytics_manager_threaded.h"

#include "platform/os/threads.h"

namespace OrvelEngine::Analytics
{

AnalyticsManagerThreaded::AnalyticsManagerThreaded()
    : AnalyticsManagerAbstract("AnalyticsManagerThreaded"), thread([this](std::stop_token stop) { Run(stop); })
{
}

void AnalyticsManagerThreaded::Send(const BaseAnalyticsEvent& event)
{
    const std::lock_guard lock(mutex);
    eventsQueue.push_back(event.Clone());
    queuedEvent.notify_one();
}

void AnalyticsManagerThreaded::Dispose()
{
    if (thread.joinable())
    {
        thread.request_stop();
        thread.join();
    }
    AnalyticsManagerAbstract::Dispose();
}

void AnalyticsManagerThreaded::Run(std::stop_token stop)
{
    ThisThread::SetName("AnalyticsManagerThreaded");
    std::unique_lock lock(mutex);
    // After a stop request the wait still returns true while events remain, so the loop empties
    // the queue before it ends.
    while (queuedEvent.wait(lock, stop, [this] { return !eventsQueue.empty(); }))
    {
        const auto batch = std::exchange(eventsQueue, {});
        // Delivering without the lock lets Send add events meanwhile, even from within a provider.
        lock.unlock();
        for (const auto& event : batch)
        {
            SendToProviders(*event);
        }
        lock.lock();
    }
}

} // namespace OrvelEngine::Analytics

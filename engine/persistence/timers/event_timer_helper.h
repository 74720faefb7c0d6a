#pragma once

#include "engine/persistence/timers/event_scheduler.h"

#include <memory>

namespace OrvelEngine
{

/// Relays a timer's ticks, once a second, with the remaining time. The timer ticks only while someone listens here.
class EventTimerHelper final : public OrvelEvent<TimeSpan>
{
public:
    EventTimerHelper() = default;
    explicit EventTimerHelper(std::shared_ptr<EventScheduler::Event> event) { SetTimeEvent(std::move(event)); }
    ~EventTimerHelper() override;

    /// Setting a second one is an error, and drops the listeners.
    void SetTimeEvent(std::shared_ptr<EventScheduler::Event> event);

    bool Add(const CallbackBase& listener) override;
    bool Remove(const CallbackBase& listener, bool skipCheck) override;
    void RemoveAllListeners() override;

private:
    void SetSubscribed(bool wanted);

    std::shared_ptr<EventScheduler::Event> timeEvent;
    bool subscribed = false;
};

} // namespace OrvelEngine

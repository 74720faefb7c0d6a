/*
 * Passes the ticks of a scheduler event on to its own listeners, staying linked to that event only
 * while it has some. Changes to the listeners or the event end in SetSubscribed, which adds or
 * removes a single relay when the wanted state differs from `subscribed`.
 */
#include "engine/persistence/timers/event_timer_helper.h"

#include "engine/core/logger.h"

namespace OrvelEngine
{

EventTimerHelper::~EventTimerHelper()
{
    SetSubscribed(false);
}

void EventTimerHelper::SetTimeEvent(std::shared_ptr<EventScheduler::Event> event)
{
    if (timeEvent)
    {
        EngineLog.Error("EventTimerHelper: Time event already set!");
        // Must run before timeEvent is replaced, since the relay is taken off the event it still
        // points at.
        RemoveAllListeners();
    }
    timeEvent = std::move(event);
    SetSubscribed(!IsEmpty());
}

bool EventTimerHelper::Add(const CallbackBase& listener)
{
    const bool added = OrvelEvent::Add(listener);
    SetSubscribed(!IsEmpty());
    return added;
}

bool EventTimerHelper::Remove(const CallbackBase& listener, bool skipCheck)
{
    const bool removed = OrvelEvent::Remove(listener, skipCheck);
    SetSubscribed(!IsEmpty());
    return removed;
}

void EventTimerHelper::RemoveAllListeners()
{
    OrvelEvent::RemoveAllListeners();
    SetSubscribed(false);
}

void EventTimerHelper::SetSubscribed(bool wanted)
{
    // Without an event `subscribed` stays false, so listeners added early are linked once
    // SetTimeEvent brings one.
    if (!timeEvent || wanted == subscribed)
    {
        return;
    }
    const Listener relay(this, &EventTimerHelper::Invoke);
    if (wanted)
    {
        timeEvent->AddOnTimePeriodListener(relay);
        timeEvent->StartPeriodicEvent(SubtimerEvent::DefaultPeriodMs);
    }
    else
    {
        timeEvent->RemoveTimePeriodListener(relay);
    }
    subscribed = wanted;
}

} // namespace OrvelEngine

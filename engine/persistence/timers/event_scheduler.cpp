/*
 * Lets scripts and components handle timers by event name. Each call goes through Scheduler(),
 * which finds the timer scheduler on first use; the calls that return an event wrap the timer
 * found or made in a new Event, and the others act on the timer directly. An Event forwards to its
 * timer, so two events of the same timer show the same state. The two Describe functions register
 * what scripts can reach, and OnCreate makes the component available through Instance.
 */
#include "engine/persistence/timers/event_scheduler.h"

#include "engine/core/container.h"
#include "platform/types/type.h"

namespace OrvelEngine
{

namespace
{

Ref<EventScheduler> instance;

} // namespace

// The strings are the names registered for scripts, so a C++ member can be renamed without
// touching them, while a changed string breaks the scripts that use it.
void EventScheduler::Event::Describe(Type<Event>& type)
{
    type.Property("Name", &Event::Name)
        .Property("OnFinish", &Event::OnFinish)
        .Property("IsActive", &Event::IsActive)
        .Property("IsPeriodicEvent", &Event::IsPeriodicEvent)
        .Method("GetTimeRemains", &Event::GetTimeRemains)
        .Method("GetTotalTime", &Event::GetTotalTime)
        .Method("StartPeriodicEvent", &Event::StartPeriodicEvent)
        .Method("StopPeriodicEvent", &Event::StopPeriodicEvent)
        .Method("AddOnTimePeriodListener", &Event::AddOnTimePeriodListener)
        .Method("RemoveTimePeriodListener", &Event::RemoveTimePeriodListener)
        .Method("AddOnFinishListener", &Event::AddOnFinishListener)
        .Method("RemoveOnFinishListener", &Event::RemoveOnFinishListener)
        .Method("GetHandlerCallsCount", &Event::GetHandlerCallsCount)
        .Method("GetAndResetHandlerCallsCount", &Event::GetAndResetHandlerCallsCount);
}

int EventScheduler::Event::GetHandlerCallsCount(const std::string& handlerName) const
{
    // Goes through Timer() rather than the pointer, so that an event without a timer throws
    // instead of dereferencing null.
    return Timer().GetHandlerCallsCount(handlerName);
}

int EventScheduler::Event::GetAndResetHandlerCallsCount(const std::string& handlerName)
{
    return Timer().GetAndResetHandlerCallsCount(handlerName);
}

// The braces give the defaults of the last parameters. A member pointer carries no default
// arguments, so those in the header are repeated here and the two must be changed together. For
// GetOrAddEvent a script may also leave out the handler's name, which C++ callers must give.
void EventScheduler::Describe(Type<EventScheduler>& type)
{
    type.Base<Component>()
        .StaticProperty("Instance", &EventScheduler::Instance)
        .Method("LoadSavedData", &EventScheduler::LoadSavedData)
        .Method("GetEvent", &EventScheduler::GetEvent)
        .Method("GetOrAddEvent", &EventScheduler::GetOrAddEvent, {"", 0, false})
        .Method("AddEvent", &EventScheduler::AddEvent, {0, false})
        .Method("StartEvent", &EventScheduler::StartEvent, {0})
        .Method("ChangeEventTime", &EventScheduler::ChangeEventTime, {false})
        .Method("StopEvent", &EventScheduler::StopEvent)
        .Method("DeleteEvent", &EventScheduler::DeleteEvent);
}

EventScheduler* EventScheduler::Instance()
{
    return instance;
}

void EventScheduler::OnCreate()
{
    instance = this;
}

ITimersScheduler& EventScheduler::Scheduler()
{
    // Looked up at the first call rather than in OnCreate, so the component can be created before
    // anything needs the timers.
    if (!scheduler)
    {
        scheduler = Container::Get<ITimersScheduler>();
    }
    return *scheduler;
}

std::shared_ptr<EventScheduler::Event> EventScheduler::GetEvent(const std::string& eventName)
{
    auto timer = Scheduler().TryGetTimer(eventName);
    // Without this check a missing timer would give an Event that is not null yet throws when
    // used.
    return timer ? std::make_shared<Event>(std::move(timer)) : nullptr;
}

std::shared_ptr<EventScheduler::Event> EventScheduler::GetOrAddEvent(const std::string& eventName,
                                                                     const std::string& onFinishHandlerName,
                                                                     int seconds, bool repeat)
{
    // Not null even when the scheduler gives no timer, so testing the result does not show a
    // refusal; the first use of the event does.
    return std::make_shared<Event>(Scheduler().GetOrCreateTimer(eventName, onFinishHandlerName, seconds, repeat));
}

std::shared_ptr<EventScheduler::Event> EventScheduler::AddEvent(const std::string& eventName, int seconds, bool repeat)
{
    return std::make_shared<Event>(Scheduler().CreateTimer(eventName, seconds, repeat));
}

void EventScheduler::StartEvent(const std::string& eventName, int seconds)
{
    // With no such timer nothing is started, and the caller gets no result to tell it so.
    // ChangeEventTime and StopEvent work the same way.
    if (const auto timer = Scheduler().GetTimer(eventName))
    {
        timer->Start(seconds);
    }
}

void EventScheduler::ChangeEventTime(const std::string& eventName, int seconds, bool applyImmediately)
{
    if (const auto timer = Scheduler().GetTimer(eventName))
    {
        timer->ChangeTime(seconds, applyImmediately);
    }
}

void EventScheduler::StopEvent(const std::string& eventName)
{
    if (const auto timer = Scheduler().GetTimer(eventName))
    {
        timer->Stop();
    }
}

void EventScheduler::DeleteEvent(const std::string& eventName)
{
    // An Event handed out earlier shares ownership of its timer, so the timer object outlives the
    // deletion for as long as that Event is held.
    Scheduler().DeleteTimer(eventName);
}

} // namespace OrvelEngine

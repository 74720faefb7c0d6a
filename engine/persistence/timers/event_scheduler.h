#pragma once

#include "engine/core/vocabulary.h"
#include "engine/persistence/timers/timers_scheduler.h"
#include "platform/objects/component.h"

#include <memory>
#include <string>

namespace OrvelEngine
{

/// The timer scheduler in the simpler words of named events, for scripts and scene components. It keeps no state of
/// its own.
class EventScheduler final : public Component
{
public:
    /// A view of one timer. Using one whose timer the scheduler refused to create throws.
    class Event final : public virtual Object
    {
    public:
        using TickListener = Callback<void(TimeSpan)>;

        static void Describe(Type<Event>& type);

        explicit Event(std::shared_ptr<IScheduledTimer> timer) : timer(std::move(timer)) {}

        const std::string& Name() const { return Timer().Name(); }
        IOrvelEvent<>& OnFinish() const { return Timer().OnFinish(); }
        TimeSpan GetTimeRemains() const { return Timer().GetTimeRemains(); }
        TimeSpan GetTotalTime() const { return Timer().TotalTime(); }
        bool IsActive() const { return Timer().IsActive(); }

        /// Only sets the period: ticks start with the first listener and stop with the last.
        void StartPeriodicEvent(int ms) { Timer().ChangeSubtimerPeriod(ms); }
        void StopPeriodicEvent() {}
        bool IsPeriodicEvent() const { return Timer().IsSubtimerActive(); }
        void AddOnTimePeriodListener(const TickListener& handler) { Timer().SubtimerEvent().AddListener(handler); }
        void RemoveTimePeriodListener(const TickListener& handler) { Timer().SubtimerEvent().RemoveListener(handler); }

        void AddOnFinishListener(const std::string& handlerName) { Timer().AddFinishHandler(handlerName); }
        void RemoveOnFinishListener(const std::string& handlerName) { Timer().RemoveFinishHandler(handlerName); }
        int GetHandlerCallsCount(const std::string& handlerName) const;
        int GetAndResetHandlerCallsCount(const std::string& handlerName);

    private:
        IScheduledTimer& Timer() const { return *Ref<IScheduledTimer>(timer); }

        std::shared_ptr<IScheduledTimer> timer;
    };

    static void Describe(Type<EventScheduler>& type);

    /// The one created last; null when there is none.
    static EventScheduler* Instance();

    /// Nothing to do: the timer scheduler loads the timers when it is created.
    void LoadSavedData() {}

    /// Null, and no error, for a missing event.
    std::shared_ptr<Event> GetEvent(const std::string& eventName);
    std::shared_ptr<Event> GetOrAddEvent(const std::string& eventName, const std::string& onFinishHandlerName,
                                         int seconds = 0, bool repeat = false);
    std::shared_ptr<Event> AddEvent(const std::string& eventName, int seconds = 0, bool repeat = false);
    void StartEvent(const std::string& eventName, int seconds = 0);
    void ChangeEventTime(const std::string& eventName, int seconds, bool applyImmediately = false);
    void StopEvent(const std::string& eventName);
    void DeleteEvent(const std::string& eventName);

private:
    void OnCreate() override;
    ITimersScheduler& Scheduler();

    Ref<ITimersScheduler> scheduler;
};

} // namespace OrvelEngine

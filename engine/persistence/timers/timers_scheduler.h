#pragma once

#include "engine/core/disposable.h"
#include "engine/core/vocabulary.h"
#include "engine/persistence/timers/scheduled_timer.h"
#include "platform/text/maps.h"

#include <memory>
#include <string>
#include <vector>

namespace OrvelEngine
{

class IAppMain;

/// The named timers that survive restarts. An owner registers its handler with `HandlersHolder`, gets or creates its
/// timer with that handler's name, and catches up with `GetAndResetHandlerCallsCount`.
class ITimersScheduler : public virtual Object
{
public:
    static void Describe(Type<ITimersScheduler>& type);

    virtual std::vector<std::shared_ptr<IScheduledTimer>> AllTimers() const = 0;

    /// Starts it too, unless `seconds` is 0. Null, after an error line, for a name in use or negative seconds.
    virtual std::shared_ptr<IScheduledTimer> CreateTimer(const std::string& timerName, int seconds = 0,
                                                         bool repeat = false) = 0;

    /// An existing timer comes back unchanged; only a new one gets the handler, if one is named.
    virtual std::shared_ptr<IScheduledTimer> GetOrCreateTimer(const std::string& timerName,
                                                              const std::string& finishHandlerName, int seconds = 0,
                                                              bool repeat = false) = 0;

    /// Null for a missing timer, which `GetTimer` also logs.
    virtual std::shared_ptr<IScheduledTimer> GetTimer(const std::string& timerName) const = 0;
    virtual std::shared_ptr<IScheduledTimer> TryGetTimer(const std::string& timerName) const = 0;

    virtual void DeleteTimer(const std::string& timerName) = 0;
};

/// The timers in memory follow the stored ones when writes are rolled back.
class TimersScheduler final : public ITimersScheduler, public IDisposable
{
public:
    /// Loads the stored timers, settles those that finished while the game was closed, and from then on runs on the
    /// application root's update event, if there is a root.
    TimersScheduler();

    std::vector<std::shared_ptr<IScheduledTimer>> AllTimers() const override;
    std::shared_ptr<IScheduledTimer> CreateTimer(const std::string& timerName, int seconds = 0,
                                                 bool repeat = false) override;
    std::shared_ptr<IScheduledTimer> GetOrCreateTimer(const std::string& timerName,
                                                      const std::string& finishHandlerName, int seconds = 0,
                                                      bool repeat = false) override;
    std::shared_ptr<IScheduledTimer> GetTimer(const std::string& timerName) const override;
    std::shared_ptr<IScheduledTimer> TryGetTimer(const std::string& timerName) const override;
    void DeleteTimer(const std::string& timerName) override;

    /// Ticks the sub-timers, then finishes every timer that is due, earliest first.
    void Update();
    void Dispose() override;

private:
    /// Brings the timers back to the stored ones after a rollback.
    void ReadBack();
    void Add(const std::shared_ptr<ScheduledTimer>& timer);
    void OnTimerChanged(ScheduledTimer* timer);
    void SetNearestTimer();

    OrderedMap<std::string, std::shared_ptr<ScheduledTimer>> timers;

    /// The active timer with the earliest finish; null when none is active.
    std::shared_ptr<ScheduledTimer> nearest;

    /// Kept between frames so that walking the timers allocates nothing.
    std::vector<std::shared_ptr<ScheduledTimer>> ticking;
    Ref<IAppMain> app;
};

} // namespace OrvelEngine

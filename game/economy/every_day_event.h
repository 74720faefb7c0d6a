#pragma once

#include "engine/core/disposable.h"
#include "platform/core/callback.h"
#include "platform/text/maps.h"

#include <memory>
#include <set>
#include <string>

namespace OrvelEngine
{
class IScheduledTimer;
}

namespace Game::Helpers
{

/// Calls each subscriber once per local calendar day, across restarts. Ids ignore case.
class IEveryDayEvent : public virtual IDisposable
{
public:
    /// An id that has not been served today is called on the next frame. An id that is subscribed keeps its action.
    virtual void AddListener(const std::string& subscriberId, Callback<void()> stateChangeAction) = 0;
    virtual void RemoveListener(const std::string& subscriberId) = 0;

    static void Describe(Type<IEveryDayEvent>& type);
};

class EveryDayEvent final : public IEveryDayEvent
{
public:
    static constexpr const char* TimerName = "every_day_event";

    EveryDayEvent();

    void AddListener(const std::string& subscriberId, Callback<void()> stateChangeAction) override;
    void RemoveListener(const std::string& subscriberId) override;
    void Dispose() override;

    static void Describe(Type<EveryDayEvent>& type);

private:
    void OnTimerFinish();
    /// Whether the local date, in the zone the device is in now, differs from the one at which the timer started.
    bool DateChangedSinceTimerStart() const;
    void StartTimer();
    void DelayedCall();
    void CancelDelayedCall();
    void Invoke();

    IgnoreCaseMap<Callback<void()>> subscribers;
    /// The ids served since the last midnight.
    std::set<std::string, IgnoreCaseLess> received;
    /// The list of the day was lost while its timer ran: nobody is served again until the timer's next finish.
    bool servedAll = false;
    bool delayedCallPending = false;
    /// Null once disposed.
    std::shared_ptr<IScheduledTimer> timer;
};

} // namespace Game::Helpers

#include "game/economy/every_day_event.h"

#include "engine/core/container.h"
#include "engine/core/i_app_main.h"
#include "engine/core/time/orvel_time.h"
#include "engine/persistence/timers/timers_scheduler.h"
#include "platform/json/json_mapper.h"
#include "platform/os/settings.h"
#include "platform/types/type.h"

#include <algorithm>
#include <utility>

namespace Game::Helpers
{

namespace
{

const ConsoleLogger Logger("EveryDayEvent");

constexpr std::string_view ReceivedListKey = "every_day_event_received_list";

} // namespace

void IEveryDayEvent::Describe(Type<IEveryDayEvent>& type)
{
    type.Base<IDisposable>()
        .Method("AddListener", &IEveryDayEvent::AddListener)
        .Method("RemoveListener", &IEveryDayEvent::RemoveListener);
}

void EveryDayEvent::Describe(Type<EveryDayEvent>& type)
{
    type.Base<IEveryDayEvent>().Constructor<>();
}

EveryDayEvent::EveryDayEvent()
{
    if (const std::string stored = Settings::GetString(ReceivedListKey); !stored.empty())
    {
        if (const Result<> read = FillFromJsonText(stored, received); !read)
        {
            Logger.ErrorFormat("Couldn't read '{0}'! {1}", ReceivedListKey, read.Error());
        }
    }

    timer = Ref(Container::Get<ITimersScheduler>())->GetOrCreateTimer(TimerName, "");
    timer->OnFinish().AddListener(this, &EveryDayEvent::OnTimerFinish);
    if (!timer->IsActive())
    {
        OnTimerFinish();
    }
}

void EveryDayEvent::Dispose()
{
    CancelDelayedCall();
    if (const auto held = std::exchange(timer, nullptr))
    {
        held->OnFinish().RemoveListener(this, &EveryDayEvent::OnTimerFinish);
    }
}

void EveryDayEvent::AddListener(const std::string& subscriberId, Callback<void()> stateChangeAction)
{
    Callback<void()>& action = subscribers[subscriberId];
    if (action)
    {
        return;
    }
    action = std::move(stateChangeAction);
    Logger.InfoFormat("AddListener \"{0}\"", subscriberId);

    if (!received.contains(subscriberId) && !delayedCallPending)
    {
        Ref(Container::Get<IAppMain>())->OnUpdateEvent.AddListener(this, &EveryDayEvent::DelayedCall);
        delayedCallPending = true;
    }
}

void EveryDayEvent::RemoveListener(const std::string& subscriberId)
{
    subscribers.erase(subscriberId);
}

void EveryDayEvent::OnTimerFinish()
{
    Logger.Info("OnTimerFinish");
    received.clear();
    Invoke();
    if (timer)
    {
        StartTimer();
    }
}

void EveryDayEvent::StartTimer()
{
    // Counted in UTC, because a local day has 23 or 25 hours when the clocks change.
    const DateTime midnight = OrvelTime::Now().Date().AddDays(1);
    const std::int64_t seconds = midnight.ToUniversalTime().ToUnixSeconds() - OrvelTime::UtcNow().ToUnixSeconds();
    timer->Start(std::max(static_cast<int>(seconds), 1));
    Logger.InfoFormat("{0} {1} ETA: {2}", "StartTimer", midnight, timer->TotalTime());
}

void EveryDayEvent::DelayedCall()
{
    CancelDelayedCall();
    Invoke();
}

void EveryDayEvent::CancelDelayedCall()
{
    auto* app = std::exchange(delayedCallPending, false) ? Container::TryGet<IAppMain>() : nullptr;
    if (app)
    {
        app->OnUpdateEvent.RemoveListener(this, &EveryDayEvent::DelayedCall, true);
    }
}

void EveryDayEvent::Invoke()
{
    // An action may add and remove subscribers. One whose owner is gone is served when it subscribes again.
    for (const auto& [id, action] : IgnoreCaseMap<Callback<void()>>(subscribers))
    {
        if (action && subscribers.contains(id) && received.insert(id).second)
        {
            Guarded([&] { action(); });
        }
    }
    Settings::SetString(ReceivedListKey, ToJsonText(received));
    Settings::Flush();
}

} // namespace Game::Helpers

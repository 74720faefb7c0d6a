#include "game/economy/every_day_event.h"

#include "engine/core/container.h"
#include "engine/core/i_app_main.h"
#include "engine/core/time/orvel_time.h"
#include "engine/persistence/data_access.h"
#include "engine/persistence/timers/timers_scheduler.h"
#include "engine/persistence/transaction_scope.h"
#include "platform/json/json.h"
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

/// In the save, beside what the subscribers reset and the day's timer; older games kept it in the settings.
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
    OrvelEngine::DataAccess* data = OrvelEngine::DataAccess::Instance();
    std::string stored = data->GlobalValueGetAs<std::string>(ReceivedListKey, "");
    if (Settings::HasKey(ReceivedListKey))
    {
        // Moved into the save before it leaves the settings.
        if (stored.empty())
        {
            stored = Settings::GetString(ReceivedListKey);
            data->GlobalValueSet(ReceivedListKey, stored);
        }
        Settings::DeleteKey(ReceivedListKey);
        Settings::Flush();
    }
    bool readable = false;
    if (!stored.empty())
    {
        const Result<> read = FillFromJsonText(stored, received);
        readable = read && ParseJson(stored)->is_array();
        if (!readable)
        {
            Logger.ErrorFormat("Couldn't read '{0}'! {1}", ReceivedListKey, read ? "It is no list" : read.Error());
        }
    }

    timer = Ref(Container::Get<ITimersScheduler>())->GetOrCreateTimer(TimerName, "");
    timer->OnFinish().AddListener(this, &EveryDayEvent::OnTimerFinish);
    if (!timer->IsActive())
    {
        OnTimerFinish();
    }
    else if (!readable)
    {
        // The day's timer runs, so the day was served when it started, and the list written with it is lost: each
        // subscriber counts as served until the next midnight, since serving it again would hand out the day's deals
        // a second time.
        servedAll = true;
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

    if (!servedAll && !received.contains(subscriberId) && !delayedCallPending)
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
    // The new day's list, what its subscribers reset and the next day's timer are one commit: a game ended between
    // them would otherwise serve the day again, or not at all.
    const OrvelEngine::TransactionScope transaction;
    if (timer && !DateChangedSinceTimerStart())
    {
        // The timer ran to the midnight of a zone further east than the device is in now: the day goes on until the
        // midnight here.
        StartTimer();
        return;
    }
    received.clear();
    servedAll = false;
    Invoke();
    if (timer)
    {
        StartTimer();
    }
}

bool EveryDayEvent::DateChangedSinceTimerStart() const
{
    if (timer->TotalSeconds() < 1)
    {
        return true;
    }
    const DateTime started = timer->FinishTime() - timer->TotalTime();
    return started.ToLocalTime().Date() != OrvelTime::Now().Date();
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
    // What a subscriber resets or grants and the mark that it was served are one commit, in the save, so that a game
    // ended between them, or a save brought from another device, serves each once a day.
    const OrvelEngine::TransactionScope transaction;
    // An action may add and remove subscribers. One whose owner is gone is served when it subscribes again.
    for (const auto& [id, action] : IgnoreCaseMap<Callback<void()>>(subscribers))
    {
        if (action && subscribers.contains(id) && !servedAll && received.insert(id).second)
        {
            Guarded([&] { action(); });
        }
    }
    OrvelEngine::DataAccess::Instance()->GlobalValueSet(ReceivedListKey, ToJsonText(received));
}

} // namespace Game::Helpers

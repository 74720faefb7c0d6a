#include "engine/persistence/timers/timers_scheduler.h"

#include "engine/core/container.h"
#include "engine/core/i_app_main.h"
#include "engine/core/time/orvel_time.h"
#include "engine/persistence/data_requester_local.h"
#include "engine/persistence/timers/timers_scheduler_db_access.h"
#include "engine/persistence/transaction_scope.h"
#include "platform/types/type.h"

#include <algorithm>
#include <utility>

namespace OrvelEngine
{

namespace
{

using Db = TimersSchedulerDbAccess;

const ConsoleLogger logger("TimersScheduler");

/// The timer as its rows hold it.
std::shared_ptr<ScheduledTimer> Load(const Db::TimerEntryData& row)
{
    const DateTime finishTime(row.FinishTime, DateTimeKind::Utc);
    const auto timer = std::make_shared<ScheduledTimer>(row.Name, row.Repeat, row.Seconds, finishTime, row.Active);
    for (Db::HandlerEntryData& handler : Db::GetHandlers(row.Name))
    {
        timer->AddSerializedHandler(std::move(handler.Name), handler.Calls);
    }
    return timer;
}

} // namespace

void ITimersScheduler::Describe(Type<ITimersScheduler>& type)
{
    type.Property("AllTimers", &ITimersScheduler::AllTimers)
        .Method("CreateTimer", &ITimersScheduler::CreateTimer, {0, false})
        .Method("GetOrCreateTimer", &ITimersScheduler::GetOrCreateTimer, {"", 0, false})
        .Method("GetTimer", &ITimersScheduler::GetTimer)
        .Method("TryGetTimer", &ITimersScheduler::TryGetTimer)
        .Method("DeleteTimer", &ITimersScheduler::DeleteTimer);
}

TimersScheduler::TimersScheduler()
{
    for (const Db::TimerEntryData& row : Db::GetTimers())
    {
        Add(Load(row));
    }
    SetNearestTimer();
    // A script call that fails inside an action undoes in the database alone the timers that it started, stopped,
    // created or deleted and the finishes that it took: a boost bought in it would run for nothing, and the missed
    // finishes that it took would be lost.
    DataRequesterLocal::ReadBackOnRollback(this, &TimersScheduler::ReadBack);
    Update();
    app = Container::TryGet<IAppMain>();
    if (app)
    {
        app->OnUpdateEvent.AddListener(this, &TimersScheduler::Update);
    }
}

void TimersScheduler::Dispose()
{
    if (const Ref<IAppMain> root = std::exchange(app, nullptr))
    {
        root->OnUpdateEvent.RemoveListener(this, &TimersScheduler::Update, true);
    }
}

std::vector<std::shared_ptr<IScheduledTimer>> TimersScheduler::AllTimers() const
{
    std::vector<std::shared_ptr<IScheduledTimer>> all;
    for (const auto& [name, timer] : timers)
    {
        all.push_back(timer);
    }
    return all;
}

std::shared_ptr<IScheduledTimer> TimersScheduler::CreateTimer(const std::string& timerName, int seconds, bool repeat)
{
    if (timers.contains(timerName))
    {
        logger.ErrorFormat("Event with name '{0}' already exists!", timerName);
        return nullptr;
    }
    if (seconds < 0)
    {
        logger.ErrorFormat("Argument out of range! ({0}={1})", "seconds", seconds);
        return nullptr;
    }
    const auto timer = std::make_shared<ScheduledTimer>(timerName, repeat);
    Add(timer);

    const TransactionScope transaction;
    Db::AddTimer(timerName, seconds, repeat, false);
    if (seconds > 0)
    {
        timer->Start(seconds);
    }
    return timer;
}

std::shared_ptr<IScheduledTimer> TimersScheduler::GetOrCreateTimer(const std::string& timerName,
                                                                   const std::string& finishHandlerName, int seconds,
                                                                   bool repeat)
{
    if (const auto* found = FindValue(timers, timerName))
    {
        const std::shared_ptr<ScheduledTimer>& existing = *found;
        // A timer whose handler's row was lost would pile its finishes on the default handler for good, and its
        // owner would never hear of them again.
        if (!finishHandlerName.empty() && !existing->HasFinishHandler(finishHandlerName))
        {
            logger.ErrorFormat("Timer '{0}' had lost its handler '{1}': it is added again", timerName,
                               finishHandlerName);
            const TransactionScope transaction;
            existing->AddFinishHandler(finishHandlerName);
        }
        return existing;
    }

    // A timer stored without its handler would never get it.
    const TransactionScope transaction;
    auto timer = CreateTimer(timerName, seconds, repeat);
    if (timer && !finishHandlerName.empty())
    {
        timer->AddFinishHandler(finishHandlerName);
    }
    return timer;
}

std::shared_ptr<IScheduledTimer> TimersScheduler::GetTimer(const std::string& timerName) const
{
    auto timer = TryGetTimer(timerName);
    if (!timer)
    {
        logger.ErrorFormat("Timer named '{0}' does not exist!", timerName);
    }
    return timer;
}

std::shared_ptr<IScheduledTimer> TimersScheduler::TryGetTimer(const std::string& timerName) const
{
    const auto* timer = FindValue(timers, timerName);
    return timer != nullptr ? *timer : nullptr;
}

void TimersScheduler::DeleteTimer(const std::string& timerName)
{
    if (const auto timer = GetTimer(timerName))
    {
        const TransactionScope transaction;
        timer->Stop();
        Db::DeleteTimer(timerName);
        timers.erase(timerName);
    }
}

void TimersScheduler::Update()
{
    if (!nearest)
    {
        return;
    }

    // Listeners and handlers may create and delete timers, their own included.
    ticking.clear();
    for (const auto& [name, timer] : timers)
    {
        ticking.push_back(timer);
    }
    for (const auto& timer : ticking)
    {
        timer->Update();
    }
    ticking.clear();

    const DateTime now = OrvelTime::UtcNow();
    while (nearest && now >= nearest->FinishTime())
    {
        const std::shared_ptr<ScheduledTimer> timer = nearest;
        const DateTime due = timer->FinishTime();
        {
            // The finish and what it pays are stored together, so that a crash neither loses nor repeats it.
            const TransactionScope transaction;
            const int skipped = timer->ProcessFinish();
            SetNearestTimer();
            timer->InvokeFinishHandlers(skipped);
        }
        // A finish whose writes were refused is read back as still due: it waits for the next update, since this one
        // would take it again for as long as the writes fail.
        if (timer->IsActive() && timer->FinishTime() == due)
        {
            break;
        }
    }
}

void TimersScheduler::ReadBack()
{
    const std::vector<Db::TimerEntryData> rows = Db::GetTimers();
    std::vector<std::string> undone;
    for (const auto& [name, timer] : timers)
    {
        if (std::ranges::find(rows, name, &Db::TimerEntryData::Name) == rows.end())
        {
            undone.push_back(name);
        }
    }
    // A timer whose creation was undone is gone, also for an owner that still holds it.
    for (const std::string& name : undone)
    {
        (*FindValue(timers, name))->Forget();
        timers.erase(name);
    }
    // Those kept stay the objects that their owners hold; one whose deletion was undone is back.
    for (const Db::TimerEntryData& row : rows)
    {
        const std::shared_ptr<ScheduledTimer> stored = Load(row);
        if (const auto* kept = FindValue(timers, row.Name))
        {
            (*kept)->TakeStored(*stored);
        }
        else
        {
            Add(stored);
        }
    }
    SetNearestTimer();
}

void TimersScheduler::Add(const std::shared_ptr<ScheduledTimer>& timer)
{
    timers.emplace(timer->Name(), timer);
    timer->OnStart.AddListener(this, &TimersScheduler::OnTimerChanged);
    timer->OnStop.AddListener(this, &TimersScheduler::OnTimerChanged);
    timer->OnFinishTimeChanged.AddListener(this, &TimersScheduler::OnTimerChanged);
}

void TimersScheduler::OnTimerChanged(ScheduledTimer* timer)
{
    if (!nearest || nearest.get() == timer || timer->FinishTime() < nearest->FinishTime())
    {
        SetNearestTimer();
    }
}

void TimersScheduler::SetNearestTimer()
{
    nearest = nullptr;
    for (const auto& [name, timer] : timers)
    {
        if (timer->IsActive() && timer->FinishTime() < (nearest ? nearest->FinishTime() : DateTime::MaxValue()))
        {
            nearest = timer;
        }
    }
}

} // namespace OrvelEngine

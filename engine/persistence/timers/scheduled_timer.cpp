/*
 * Runs a countdown as a finish time in UTC, kept in memory and written to the database with each
 * change. When it is due, the scheduler calls ProcessFinish, which ends the timer or moves it on,
 * and then InvokeFinishHandlers with the number of periods skipped. Handlers that cannot be
 * reached have their count stored for later. Apart from that, Update drives a sub-timer that
 * SubtimerEvent switches on and off with its listeners. Start, Stop and an immediate ChangeTime
 * raise events by which the scheduler picks its nearest timer again.
 */
#include "engine/persistence/timers/scheduled_timer.h"

#include "engine/core/time/orvel_time.h"
#include "engine/persistence/timers/handlers_holder.h"
#include "engine/persistence/timers/timers_scheduler_db_access.h"
#include "engine/persistence/transaction_scope.h"
#include "platform/types/type.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace OrvelEngine
{

namespace
{

using Db = TimersSchedulerDbAccess;

/// A shortened timer still finishes through the scheduler, just after the change.
constexpr double LeastRemainingSeconds = 0.1;

/// A device clock set centuries ahead must not wrap a count round.
int ClampedCount(std::int64_t count)
{
    return static_cast<int>(std::clamp<std::int64_t>(count, 0, std::numeric_limits<int>::max()));
}

} // namespace

void IScheduledTimer::Describe(Type<IScheduledTimer>& type)
{
    using Timer = IScheduledTimer;
    type.Property("Name", &Timer::Name)
        .Property("IsActive", &Timer::IsActive)
        .Property("TotalSeconds", &Timer::TotalSeconds)
        .Property("TotalTime", &Timer::TotalTime)
        .Property("Repeatable", &Timer::Repeatable)
        .Property("FinishTime", &Timer::FinishTime)
        .Property("IsSubtimerActive", &Timer::IsSubtimerActive)
        .Property("SubtimerEvent", &Timer::SubtimerEvent)
        .Property("OnFinish", &Timer::OnFinish)
        .Method("Start", &Timer::Start, {0})
        .Method("Stop", &Timer::Stop)
        .Method("GetTimeRemains", &Timer::GetTimeRemains)
        .Method("ChangeTime", &Timer::ChangeTime, {false})
        .Method("ChangeSubtimerPeriod", &Timer::ChangeSubtimerPeriod)
        .Method("AddFinishHandler", &Timer::AddFinishHandler)
        .Method("RemoveFinishHandler", &Timer::RemoveFinishHandler)
        .Method("GetHandlerCallsCount", &Timer::GetHandlerCallsCount)
        .Method("GetAndResetHandlerCallsCount", &Timer::GetAndResetHandlerCallsCount)
        .Method("GetAndResetDefaultHandlerCallsCount", &Timer::GetAndResetDefaultHandlerCallsCount);
}

// The period is kept even while the sub-timer is off, and FollowListeners uses it when the first
// listener comes.
void SubtimerEvent::ChangePeriod(int ms)
{
    periodMs = ms;
    if (timer.IsSubtimerActive())
    {
        timer.StartSubtimer(ms);
    }
}

bool SubtimerEvent::Add(const CallbackBase& listener)
{
    const bool added = OrvelEvent::Add(listener);
    FollowListeners();
    return added;
}

bool SubtimerEvent::Remove(const CallbackBase& listener, bool skipCheck)
{
    const bool removed = OrvelEvent::Remove(listener, skipCheck);
    FollowListeners();
    return removed;
}

void SubtimerEvent::RemoveAllListeners()
{
    OrvelEvent::RemoveAllListeners();
    FollowListeners();
}

// Called after each change of listeners. A second listener finds the sub-timer active and leaves
// its schedule alone.
void SubtimerEvent::FollowListeners()
{
    if (IsEmpty())
    {
        timer.StopSubtimer();
    }
    else if (!timer.IsSubtimerActive())
    {
        timer.StartSubtimer(periodMs);
    }
}

// The logger reads `this->name` because the parameter has been moved from by then, which relies on
// `name` being declared before `logger`. A row marked active with 0 seconds is loaded as inactive,
// since ProcessFinish divides by the period.
ScheduledTimer::ScheduledTimer(std::string name, bool repeatable, int seconds, DateTime finishTime, bool active)
    : name(std::move(name)), logger("ScheduledTimer (" + this->name + ")"), repeatable(repeatable), seconds(seconds),
      finishTime(finishTime), active(active && seconds > 0)
{
}

void ScheduledTimer::Start(int newSeconds)
{
    if (active)
    {
        logger.Error("Timer already started!");
        return;
    }
    if (newSeconds <= 0 && seconds <= 0)
    {
        logger.Error("Argument 'seconds' must be setted!");
        return;
    }
    // Start(0) on a timer of 60 seconds runs 60 again, while Start(90) also makes 90 the stored
    // period.
    seconds = newSeconds > 0 ? newSeconds : seconds;
    finishTime = OrvelTime::UtcNow() + TotalTime();
    active = true;
    UpdateSubtimerNextTime();

    // The cleared counts and the new finish go into one transaction, so that old missed calls are
    // not stored beside a new run.
    TransactionScope transaction;
    for (FinishHandler& handler : handlers)
    {
        if (handler.calls != 0)
        {
            StoreCalls(handler, 0);
        }
    }
    Db::StartTimer(name, finishTime, seconds);
    transaction.Commit();
    // Raised last, because the scheduler's listener reads the new finish time and active state.
    OnStart.Invoke(this);
}

// The finish time, handlers and missed counts stay. A later Start begins a whole period and clears
// the counts. `active` has to be false before OnStop, as the scheduler then looks for the nearest
// active timer.
void ScheduledTimer::Stop()
{
    if (active)
    {
        Db::DeactivateTimer(name);
        active = false;
        OnStop.Invoke(this);
    }
}

TimeSpan ScheduledTimer::GetTimeRemains() const
{
    return finishTime - OrvelTime::UtcNow();
}

void ScheduledTimer::ChangeTime(int newSeconds, bool applyImmediately)
{
    if (newSeconds == seconds)
    {
        return;
    }
    if (newSeconds < 1)
    {
        logger.ErrorFormat("Argument out of range! ({0}={1})", "seconds", newSeconds);
        return;
    }
    if (applyImmediately)
    {
        const DateTime now = OrvelTime::UtcNow();
        // With 20 of 60 seconds left, a change to 90 leaves 20 + 90 - 60 = 50. A change to 30
        // gives -10, which is raised to the least remaining time.
        const double remaining = (finishTime - now).TotalSeconds() + newSeconds - seconds;
        finishTime = now.AddSeconds(std::max(remaining, LeastRemainingSeconds));
    }
    seconds = newSeconds;
    Db::ChangeTime(name, finishTime, seconds);
    // Otherwise the finish time has not moved, and the scheduler's choice of nearest timer still
    // holds.
    if (applyImmediately)
    {
        OnFinishTimeChanged.Invoke(this);
    }
}

int ScheduledTimer::ProcessFinish()
{
    if (!repeatable)
    {
        active = false;
        Db::DeactivateTimer(name);
        return 0;
    }
    // A period of 60 seconds found 150 seconds late gives 150 / 60 = 2 skipped, and the finish
    // moves on by 3 * 60 = 180, to 30 seconds from now. Whole periods are added to the old finish,
    // not to now, so the rhythm is kept. The lower bound of 0 covers a finish time still ahead of
    // the clock.
    const std::int64_t skipped = std::max<std::int64_t>(-GetTimeRemains().Ticks() / TotalTime().Ticks(), 0);
    finishTime += TotalTime() * (skipped + 1);
    UpdateSubtimerNextTime();
    // OnStart is not raised here; the scheduler picks its nearest timer itself after this call.
    Db::StartTimer(name, finishTime, seconds);
    return ClampedCount(skipped);
}

void ScheduledTimer::InvokeFinishHandlers(int skippedCalls)
{
    // With nobody to tell, the finish is counted under the default name, where
    // GetAndResetDefaultHandlerCallsCount can collect it.
    if (handlers.empty() && onFinish.IsEmpty())
    {
        AddFinishHandler(DefaultHandlerName);
    }

    // A handler may add and remove handlers, so each is looked up again around its call.
    const std::vector<FinishHandler> snapshot(handlers.rbegin(), handlers.rend());
    // Runs from the handler added last to the first. One added during the loop is not in the
    // snapshot and waits for the next finish.
    for (const FinishHandler& entry : snapshot)
    {
        const FinishHandler* before = FindHandler(entry.name);
        if (before == nullptr)
        {
            continue;
        }
        // A handler with 2 missed calls and 1 skipped period is given 2 + 1 + 1 = 4. If it is
        // found, 0 is stored, otherwise 4. The sum is made in 64 bits, so a full count stays at
        // the int maximum.
        const int calls = ClampedCount(std::int64_t{before->calls} + skippedCalls + 1);
        const bool called = HandlersHolder::Instance()->CallAction(entry.name, calls);
        // `before` may dangle by now, as the call can have grown or shrunk the vector.
        if (FinishHandler* after = FindHandler(entry.name))
        {
            StoreCalls(*after, called ? 0 : calls);
        }
    }
    // Listeners get no count: they are told once, however many periods were skipped.
    onFinish.Invoke();
}

void ScheduledTimer::AddFinishHandler(const std::string& handlerName)
{
    if (handlers.size() == 1 && handlers.front().name == DefaultHandlerName)
    {
        RemoveFinishHandler(DefaultHandlerName);
    }
    if (FindHandler(handlerName) != nullptr)
    {
        logger.ErrorFormat("Handler '{0}' already added!", handlerName);
        return;
    }
    handlers.push_back({handlerName});
    Db::AddHandler(name, handlerName);
}

void ScheduledTimer::AddSerializedHandler(std::string handlerName, int calls)
{
    // A damaged save whose table of handlers keeps no key may hold one twice, and each finish would then call it, and
    // pay its owner, twice.
    if (HasFinishHandler(handlerName))
    {
        logger.ErrorFormat("Handler '{0}' is stored twice: it is called once", handlerName);
        return;
    }
    handlers.push_back({std::move(handlerName), calls});
}

void ScheduledTimer::TakeStored(ScheduledTimer& stored)
{
    repeatable = stored.repeatable;
    seconds = stored.seconds;
    finishTime = stored.finishTime;
    active = stored.active;
    handlers = std::move(stored.handlers);
    // The finish may have moved, so the next tick is planned again from it.
    UpdateSubtimerNextTime();
}

void ScheduledTimer::RemoveFinishHandler(const std::string& handlerName)
{
    if (CheckHandlerExists(handlerName))
    {
        Db::RemoveHandler(name, handlerName);
        // The check above guarantees a match; erase must not be given end().
        handlers.erase(std::ranges::find(handlers, handlerName, &FinishHandler::name));
    }
}

int ScheduledTimer::GetHandlerCallsCount(const std::string& handlerName) const
{
    return CheckHandlerExists(handlerName) ? std::ranges::find(handlers, handlerName, &FinishHandler::name)->calls : 0;
}

// A missing handler is logged once, by the first call, and gives 0.
int ScheduledTimer::GetAndResetHandlerCallsCount(const std::string& handlerName)
{
    const int calls = GetHandlerCallsCount(handlerName);
    if (FinishHandler* handler = FindHandler(handlerName))
    {
        StoreCalls(*handler, 0);
    }
    return calls;
}

int ScheduledTimer::GetAndResetDefaultHandlerCallsCount()
{
    // An empty list is the normal state of a timer that has missed nothing, so it gives 0 without
    // the error line.
    return handlers.empty() ? 0 : GetAndResetHandlerCallsCount(DefaultHandlerName);
}

// The pointer holds only until the vector is next changed.
ScheduledTimer::FinishHandler* ScheduledTimer::FindHandler(std::string_view handlerName)
{
    const auto found = std::ranges::find(handlers, handlerName, &FinishHandler::name);
    return found != handlers.end() ? &*found : nullptr;
}

bool ScheduledTimer::HasFinishHandler(std::string_view handlerName) const
{
    return std::ranges::find(handlers, handlerName, &FinishHandler::name) != handlers.end();
}

bool ScheduledTimer::CheckHandlerExists(const std::string& handlerName) const
{
    const bool exists = std::ranges::find(handlers, handlerName, &FinishHandler::name) != handlers.end();
    if (!exists)
    {
        logger.ErrorFormat("Handler '{0}' does not exist!", handlerName);
    }
    return exists;
}

void ScheduledTimer::StoreCalls(FinishHandler& handler, int calls)
{
    handler.calls = calls;
    Db::UpdateHandler(name, handler.name, calls);
}

void ScheduledTimer::StartSubtimer(int ms)
{
    // A period of 0 means that the sub-timer is off, and UpdateSubtimerNextTime takes a remainder
    // by it.
    if (ms <= 0)
    {
        logger.ErrorFormat("{0}({1}) invalid argument!", "StartSubtimer", ms);
        return;
    }
    subtimerPeriodMs = ms;
    UpdateSubtimerNextTime();
}

void ScheduledTimer::UpdateSubtimerNextTime()
{
    if (IsSubtimerActive())
    {
        // Ticks fall on whole periods before the finish.
        const DateTime now = OrvelTime::UtcNow();
        const std::int64_t remainingMs = (finishTime - now).Ticks() / TimeSpan::TicksPerMillisecond;
        // With 3400 ms left and a period of 1000, the remainder 400 puts the next tick at 3000 ms
        // before the finish. With exactly 3000 left it is 0, and the tick is due at once.
        subtimerNextTime = now.AddTicks(remainingMs % subtimerPeriodMs * TimeSpan::TicksPerMillisecond);
    }
}

void ScheduledTimer::Update()
{
    // A stopped timer may keep its sub-timer on: ticks resume after the next Start without
    // listeners being added again.
    if (!active || !IsSubtimerActive())
    {
        return;
    }
    const DateTime now = OrvelTime::UtcNow();
    if (subtimerNextTime - now > TimeSpan(subtimerPeriodMs * TimeSpan::TicksPerMillisecond))
    {
        // A tick more than a period away was planned under a clock that has since been set back.
        UpdateSubtimerNextTime();
    }
    if (now >= subtimerNextTime)
    {
        // Moved on before the call, so that a listener which restarts the timer does not have its
        // new plan overwritten. Only one period is added: a tick 2500 ms late at a period of 1000
        // is caught up over three updates, each giving the time that really remains.
        subtimerNextTime = subtimerNextTime.AddTicks(subtimerPeriodMs * TimeSpan::TicksPerMillisecond);
        subtimer.Invoke(finishTime - now);
    }
}

} // namespace OrvelEngine

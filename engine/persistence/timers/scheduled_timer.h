#pragma once

#include "engine/core/events.h"
#include "engine/core/logger.h"
#include "engine/core/vocabulary.h"
#include "platform/core/object.h"
#include "platform/time/date_time.h"

#include <string>
#include <string_view>
#include <vector>

namespace OrvelEngine
{

/// A named countdown that goes on while the game is closed. At a finish it calls its finish handlers by name through
/// `HandlersHolder`, and counts the calls that found no handler so that the owner can catch up later.
class IScheduledTimer : public virtual Object
{
public:
    static void Describe(Type<IScheduledTimer>& type);

    virtual const std::string& Name() const = 0;
    virtual bool IsActive() const = 0;

    /// The period; 0 until the first start.
    virtual int TotalSeconds() const = 0;
    virtual TimeSpan TotalTime() const = 0;
    virtual bool Repeatable() const = 0;
    virtual DateTime FinishTime() const = 0;
    virtual bool IsSubtimerActive() const = 0;

    /// Ticks with the remaining time, every second unless changed, while it has listeners and the timer runs.
    virtual IOrvelEvent<TimeSpan>& SubtimerEvent() = 0;

    /// Raised after the named handlers.
    virtual IOrvelEvent<>& OnFinish() = 0;

    /// Without a positive argument the stored period is used. Forgets all missed calls.
    virtual void Start(int seconds = 0) = 0;
    virtual void Stop() = 0;

    /// Negative once the finish time has passed.
    virtual TimeSpan GetTimeRemains() const = 0;

    /// With `applyImmediately` the running countdown grows or shrinks by the difference; otherwise the new period
    /// holds from the next start or repeat.
    virtual void ChangeTime(int seconds, bool applyImmediately = false) = 0;
    virtual void ChangeSubtimerPeriod(int ms) = 0;

    virtual void AddFinishHandler(const std::string& handlerName) = 0;
    virtual void RemoveFinishHandler(const std::string& handlerName) = 0;

    /// The finishes that the handler has missed.
    virtual int GetHandlerCallsCount(const std::string& handlerName) const = 0;
    virtual int GetAndResetHandlerCallsCount(const std::string& handlerName) = 0;

    /// The finishes that happened while the timer had neither a handler nor a listener.
    virtual int GetAndResetDefaultHandlerCallsCount() = 0;
};

class ScheduledTimer;

/// A timer's tick event. It keeps the sub-timer running for as long as anyone listens.
class SubtimerEvent final : public OrvelEvent<TimeSpan>
{
public:
    static constexpr int DefaultPeriodMs = 1000;

    explicit SubtimerEvent(ScheduledTimer& timer) : timer(timer) {}

    void ChangePeriod(int ms);

    bool Add(const CallbackBase& listener) override;
    bool Remove(const CallbackBase& listener, bool skipCheck) override;
    void RemoveAllListeners() override;

private:
    void FollowListeners();

    ScheduledTimer& timer;
    int periodMs = DefaultPeriodMs;
};

/// Every change is written to the database at once. What `IScheduledTimer` lacks is for the scheduler alone.
class ScheduledTimer final : public IScheduledTimer
{
public:
    static constexpr const char* DefaultHandlerName = "ScheduledTimerDefHandler";

    ScheduledTimer(std::string name, bool repeatable, int seconds = 0, DateTime finishTime = {}, bool active = false);

    const std::string& Name() const override { return name; }
    bool IsActive() const override { return active; }
    int TotalSeconds() const override { return seconds; }
    TimeSpan TotalTime() const override { return TimeSpan(0, 0, seconds); }
    bool Repeatable() const override { return repeatable; }
    DateTime FinishTime() const override { return finishTime; }
    bool IsSubtimerActive() const override { return subtimerPeriodMs > 0; }
    IOrvelEvent<TimeSpan>& SubtimerEvent() override { return subtimer; }
    IOrvelEvent<>& OnFinish() override { return onFinish; }

    void Start(int newSeconds = 0) override;
    void Stop() override;
    TimeSpan GetTimeRemains() const override;
    void ChangeTime(int newSeconds, bool applyImmediately = false) override;
    void ChangeSubtimerPeriod(int ms) override { subtimer.ChangePeriod(ms); }

    void AddFinishHandler(const std::string& handlerName) override;
    void RemoveFinishHandler(const std::string& handlerName) override;
    int GetHandlerCallsCount(const std::string& handlerName) const override;
    int GetAndResetHandlerCallsCount(const std::string& handlerName) override;
    int GetAndResetDefaultHandlerCallsCount() override;

    /// Ticks the sub-timer, at most once.
    void Update();

    /// Ends a one-shot timer, or moves a repeating one to its first finish after now. Gives the periods skipped.
    int ProcessFinish();
    void InvokeFinishHandlers(int skippedCalls);

    /// Restores a stored handler; writes nothing.
    void AddSerializedHandler(std::string handlerName, int calls);
    /// Takes the period, finish, state and handlers of `stored`, made from the rows after a rollback; writes nothing.
    /// Listeners and the sub-timer stay.
    void TakeStored(ScheduledTimer& stored);
    /// Stops it for good, as a timer whose rows a rollback has undone; writes nothing.
    void Forget() { active = false; }

    void StartSubtimer(int ms);
    void StopSubtimer() { subtimerPeriodMs = 0; }
    /// Whether a handler of that name is listed, without the error line that a missing one gives elsewhere.
    bool HasFinishHandler(std::string_view handlerName) const;

    OrvelEvent<ScheduledTimer*> OnStart;
    OrvelEvent<ScheduledTimer*> OnStop;
    OrvelEvent<ScheduledTimer*> OnFinishTimeChanged;

private:
    struct FinishHandler
    {
        std::string name;
        int calls = 0;
    };

    FinishHandler* FindHandler(std::string_view handlerName);
    bool CheckHandlerExists(const std::string& handlerName) const;
    void StoreCalls(FinishHandler& handler, int calls);
    void UpdateSubtimerNextTime();

    std::string name;
    ConsoleLogger logger;
    bool repeatable;
    int seconds;
    DateTime finishTime;
    bool active;
    std::vector<FinishHandler> handlers;
    OrvelEvent<> onFinish;

    OrvelEngine::SubtimerEvent subtimer{*this};
    int subtimerPeriodMs = 0;
    DateTime subtimerNextTime;
};

} // namespace OrvelEngine

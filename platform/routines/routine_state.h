#pragma once

#include "platform/core/object.h"

#include <coroutine>
#include <exception>

namespace Platform
{

class Wait;

/// The scheduler's record of one routine. Only Routine and the waits use it.
class RoutineState : public std::enable_shared_from_this<RoutineState>
{
public:
    ~RoutineState();

    bool IsRunning() const { return frame && !stopRequested; }
    void Stop();
    /// Nobody will await the routine any more: `newOwner` decides how long it lives, and its exception is logged.
    void Detach(const Object* newOwner);
    void RethrowError();

    /// Parks the routine until `reason` is ready.
    void Suspend(Wait& reason);

    /// Resumes the routines whose waits are over, in the order in which they first waited.
    static void ResumeAll(bool endOfFrame);
    static void StopAll();
    static void StopAllOf(const Object* owner);

    /// Null once the routine has ended.
    std::coroutine_handle<> frame;
    std::exception_ptr error;
    /// The object whose member function the routine is.
    Ref<const Object> self;

private:
    friend class RoutineWait;

    void Resume();
    void LogError();
    bool MustStop() const { return stopRequested || self.IsExpired() || owner.IsExpired(); }
    bool IsExecuting() const;
    /// Stops the outermost routine of this one's chain of awaiters that must stop. False when none must.
    bool StopIfDue();

    Ref<const Object> owner;
    Wait* wait = nullptr;
    std::weak_ptr<RoutineState> awaiter;
    std::weak_ptr<RoutineState> awaited;
    bool scheduled = false;
    bool executing = false;
    bool stopRequested = false;
};

/// The base of everything that a routine can await. The scheduler asks IsReady once a frame.
class Wait
{
public:
    virtual ~Wait() = default;

    virtual bool IsReady() = 0;
    virtual bool ResumesAtEndOfFrame() const { return false; }

    bool await_ready() { return IsReady(); }
    void await_resume() {}

    template <class Promise>
    void await_suspend(std::coroutine_handle<Promise> routine)
    {
        OnSuspend(*routine.promise().state);
        routine.promise().state->Suspend(*this);
    }

protected:
    virtual void OnSuspend(RoutineState& /*routine*/) {}
};

/// Waits for another routine.
class RoutineWait : public Wait
{
public:
    /// An `inner` routine is a part of the waiting one: that goes on in the very step in which it ends.
    RoutineWait(std::shared_ptr<RoutineState> awaited, bool inner) : awaited(std::move(awaited)), inner(inner) {}

    bool IsReady() override { return !awaited || !awaited->frame; }

protected:
    void OnSuspend(RoutineState& routine) override;

    std::shared_ptr<RoutineState> awaited;
    bool inner;
};

} // namespace Platform

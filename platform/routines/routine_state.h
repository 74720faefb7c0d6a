#pragma once

#include "platform/core/object.h"

#include <coroutine>
#include <exception>
#include <span>

namespace Platform
{

class RoutineHost;
class Wait;

/// The scheduler's record of one routine. Only Routine and the waits use it.
class RoutineState : public std::enable_shared_from_this<RoutineState>
{
public:
    ~RoutineState();

    bool IsRunning() const { return frame && !stopRequested; }
    void Stop();
    /// Nobody will await the routine any more: `newOwner` decides how long it lives, and its exception is logged.
    /// A host that is inactive stops it at once.
    void Detach(const Object* newOwner);
    void RethrowError();

    /// Parks the routine until `reason` is ready.
    void Suspend(Wait& reason);

    /// Resumes the routines whose waits are over, in the order in which they first waited.
    static void ResumeAll(bool endOfFrame);
    static void StopAll();
    static void StopAllOf(const Object* owner);
    /// Stops the routines that were started for these hosts, which have gone inactive.
    static void StopAllHostedBy(std::span<const RoutineHost* const> hosts);
    /// Some routine that has waited was started for a host.
    static bool AnyHosted();

    /// Null once the routine has ended.
    std::coroutine_handle<> frame;
    std::exception_ptr error;
    /// The object whose member function the routine is.
    Ref<const Object> self;

private:
    friend class RoutineWait;
    friend class Wait;

    void Resume();
    void LogError();
    bool MustStop() const { return stopRequested || self.IsExpired() || owner.IsExpired(); }
    bool IsExecuting() const;
    /// Stops the outermost routine of this one's chain of awaiters that must stop. False when none must.
    bool StopIfDue();

    Ref<const Object> owner;
    /// Set when the owner is a RoutineHost, whose going inactive stops the routine.
    const RoutineHost* host = nullptr;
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
    /// Whether it is to be asked in every frame. One that is not asks a frame by the time it may be ready, or is made
    /// ready by what runs a frame (see FrameRest).
    virtual bool Polls() const { return true; }

    // Whether to go straight on is decided in await_suspend, where the routine is known: a routine that has been
    // stopped ends at its next wait, ready or not.
    bool await_ready() { return false; }
    void await_resume() {}

    template <class Promise>
    bool await_suspend(std::coroutine_handle<Promise> routine)
    {
        RoutineState& state = *routine.promise().state;
        if (!state.MustStop() && IsReady())
        {
            return false;
        }
        OnSuspend(state);
        state.Suspend(*this);
        return true;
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

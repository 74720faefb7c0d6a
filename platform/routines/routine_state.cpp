#include "platform/routines/routine_state.h"

#include "platform/routines/frame_rest.h"

#include "platform/core/guarded.h"
#include "platform/routines/routine.h"

#include <algorithm>
#include <vector>

namespace Platform
{
namespace
{

/// Every routine that has waited and not yet ended. Never destroyed: frames must not unwind among static destructors.
std::vector<std::shared_ptr<RoutineState>>& Scheduled()
{
    static auto& routines = *new std::vector<std::shared_ptr<RoutineState>>();
    return routines;
}

/// By index and by copy, since a step may start more routines. Those are left for the next walk.
template <class F>
void ForEachScheduled(F&& action)
{
    const std::size_t count = Scheduled().size();
    for (std::size_t i = 0; i < count && i < Scheduled().size(); ++i)
    {
        if (const std::shared_ptr<RoutineState> routine = Scheduled()[i]; routine->frame)
        {
            action(*routine);
        }
    }
}

void ForgetEnded()
{
    std::erase_if(Scheduled(), [](const auto& routine) { return !routine->frame; });
}

} // namespace

RoutineState::~RoutineState()
{
    LogError();
}

void RoutineState::Stop()
{
    if (!frame)
    {
        return;
    }
    stopRequested = true;
    // An inner routine that is in the middle of a step may still use this one's locals.
    if (!IsExecuting())
    {
        const auto held = shared_from_this();
        std::exchange(frame, nullptr).destroy();
    }
}

void RoutineState::Detach(const Object* newOwner)
{
    owner = newOwner;
    host = dynamic_cast<const RoutineHost*>(newOwner);
    LogError();
    if (host && !host->IsActiveHost())
    {
        Stop();
    }
}

void RoutineState::RethrowError()
{
    if (error)
    {
        std::rethrow_exception(std::exchange(error, nullptr));
    }
}

void RoutineState::LogError()
{
    Guarded([this] { RethrowError(); });
}

void RoutineState::Suspend(Wait& reason)
{
    // The wait is first asked in the next frame, which is not to rest however late in this one it began.
    FrameRest::AskNextFrame();
    wait = &reason;
    if (!std::exchange(scheduled, true))
    {
        Scheduled().push_back(shared_from_this());
    }
}

bool RoutineState::IsExecuting() const
{
    const auto inner = awaited.lock();
    return executing || (inner && inner->IsExecuting());
}

bool RoutineState::StopIfDue()
{
    const auto outer = awaiter.lock();
    if (outer && outer->frame && outer->StopIfDue())
    {
        return true;
    }
    if (!MustStop())
    {
        return false;
    }
    Stop();
    return true;
}

void RoutineState::Resume()
{
    const auto held = shared_from_this();
    wait = nullptr;
    awaited.reset();
    executing = true;
    frame.resume();
    executing = false;

    if (frame)
    {
        StopIfDue();
    }
    else if (const auto outer = awaiter.lock(); outer && outer->frame)
    {
        if (!outer->StopIfDue())
        {
            outer->Resume();
        }
    }
    else
    {
        LogError();
    }
}

void RoutineState::ResumeAll(bool endOfFrame)
{
    ForEachScheduled([endOfFrame](RoutineState& routine) {
        if (routine.StopIfDue() || !routine.wait || routine.wait->ResumesAtEndOfFrame() != endOfFrame)
        {
            return;
        }
        try
        {
            if (routine.wait->IsReady() && routine.IsRunning())
            {
                routine.Resume();
            }
        }
        catch (const std::exception& failedCondition)
        {
            LogException(failedCondition);
            routine.Stop();
        }
    });
    ForgetEnded();
    // A routine whose wait polls is asked in each frame whether it is over.
    if (std::ranges::any_of(Scheduled(), [](const auto& routine) {
            return routine->frame && (!routine->wait || routine->wait->Polls());
        }))
    {
        FrameRest::KeepRunning();
    }
}

void RoutineState::StopAll()
{
    ForEachScheduled([](RoutineState& routine) { routine.Stop(); });
}

void RoutineState::StopAllOf(const Object* owner)
{
    ForEachScheduled([owner](RoutineState& routine) {
        if (owner && routine.owner == owner)
        {
            routine.Stop();
        }
    });
}

void RoutineState::StopAllHostedBy(std::span<const RoutineHost* const> hosts)
{
    // Collected first: a frame that is destroyed may switch further hosts off.
    std::vector<std::shared_ptr<RoutineState>> due;
    for (const auto& routine : Scheduled())
    {
        if (routine->host && routine->frame && !routine->owner.IsExpired() &&
            std::ranges::find(hosts, routine->host) != hosts.end())
        {
            due.push_back(routine);
        }
    }
    for (const auto& routine : due)
    {
        routine->Stop();
    }
}

void RoutineWait::OnSuspend(RoutineState& routine)
{
    if (!inner)
    {
        return;
    }
    routine.awaited = awaited;
    awaited->awaiter = routine.weak_from_this();
}

void RoutineHandle::Stop() const
{
    if (const auto held = state)
    {
        held->Stop();
    }
}

bool RoutineState::AnyHosted()
{
    return std::ranges::any_of(Scheduled(), [](const auto& routine) { return routine->host && routine->frame; });
}

void StopRoutines(const Object* owner)
{
    RoutineState::StopAllOf(owner);
}

void StopRoutinesOf(std::span<const RoutineHost* const> hosts)
{
    RoutineState::StopAllHostedBy(hosts);
}

bool AnyRoutineHasAHost()
{
    return RoutineState::AnyHosted();
}

} // namespace Platform

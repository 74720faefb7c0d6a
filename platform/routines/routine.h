#pragma once

#include "platform/core/block_pool.h"
#include "platform/core/object.h"
#include "platform/routines/routine_state.h"

#include <coroutine>
#include <type_traits>
#include <utility>
#include <variant>

namespace Platform
{

/// Work that spans frames. A routine runs at once up to its first wait (see waits.h) and always resumes on the main
/// thread. This object holds it: await it, keep it, or hand it to StartRoutine; dropping it stops the routine.
///
/// A routine that is a member function of an Object also stops when that object goes. Whoever awaits a stopped
/// routine goes on with T's default; an exception reaches the awaiter, or the log when there is none.
/// Take parameters by value, and never make a routine of a lambda with captures: neither outlives the first wait.
template <class T = void>
class [[nodiscard]] Routine
{
    struct State : RoutineState
    {
        std::conditional_t<std::is_void_v<T>, std::monostate, T> result{};
    };

    struct PromiseOfValue
    {
        std::shared_ptr<State> state = std::allocate_shared<State>(PoolAllocator<State>());

        void return_value(decltype(State::result) value) { state->result = std::move(value); }
    };

    struct PromiseOfNothing
    {
        std::shared_ptr<State> state = std::allocate_shared<State>(PoolAllocator<State>());

        void return_void() {}
    };

public:
    struct promise_type : std::conditional_t<std::is_void_v<T>, PromiseOfNothing, PromiseOfValue>
    {
        promise_type() {}

        template <class First, class... Rest>
        explicit promise_type(First& first, Rest&...)
        {
            if constexpr (std::is_convertible_v<First*, const Object*>)
            {
                this->state->self = static_cast<const Object*>(&first);
            }
        }

        ~promise_type() { this->state->frame = nullptr; }

        // Routines that run again and again, such as a sound's or an animation's, reuse their frames.
        static void* operator new(std::size_t bytes) { return BlockPool::Take(bytes); }
        static void operator delete(void* frame, std::size_t bytes) noexcept { BlockPool::Give(frame, bytes); }

        Routine get_return_object()
        {
            this->state->frame = std::coroutine_handle<promise_type>::from_promise(*this);
            return Routine(this->state);
        }

        std::suspend_never initial_suspend() noexcept { return {}; }
        std::suspend_never final_suspend() noexcept { return {}; }
        void unhandled_exception() { this->state->error = std::current_exception(); }
    };

    Routine() = default;
    Routine(Routine&&) noexcept = default;
    ~Routine() { Stop(); }

    Routine& operator=(Routine&& other) noexcept
    {
        const Routine previous(std::exchange(state, std::move(other.state)));
        return *this;
    }

    /// True once the routine has ended or been stopped, and for an empty one.
    bool IsDone() const { return !state || !state->IsRunning(); }
    /// What the routine returned; T's default until then.
    const auto& Result() const { return state->result; }

    /// A routine that stops itself runs on to its next wait and ends there, though that wait be already over.
    void Stop()
    {
        if (const auto held = state)
        {
            held->Stop();
        }
    }

    auto operator co_await() const
    {
        struct Awaiter : RoutineWait
        {
            using RoutineWait::RoutineWait;

            T await_resume()
            {
                State& ended = static_cast<State&>(*awaited);
                ended.RethrowError();
                if constexpr (!std::is_void_v<T>)
                {
                    return std::move(ended.result);
                }
            }
        };
        return Awaiter(state ? state : std::make_shared<State>(), true);
    }

    /// Gives up the hold without stopping the routine.
    std::shared_ptr<RoutineState> Release() { return std::move(state); }

private:
    explicit Routine(std::shared_ptr<State> state) : state(std::move(state)) {}

    std::shared_ptr<State> state;
};

/// Names a started routine without holding it. It can be awaited.
class RoutineHandle
{
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<RoutineState> state) : state(std::move(state)) {}

    bool IsRunning() const { return state && state->IsRunning(); }
    void Stop() const;

    bool operator==(const RoutineHandle&) const = default;
    RoutineWait operator co_await() const { return RoutineWait(state, false); }

private:
    std::shared_ptr<RoutineState> state;
};

/// An owner whose routines stop when it goes inactive, as a component does with its node. It tells the routines
/// itself, through StopRoutinesOf.
class RoutineHost : public virtual Object
{
public:
    virtual bool IsActiveHost() const = 0;

protected:
    ~RoutineHost() override = default;
};

/// Lets a routine run on until it ends, is stopped, or `owner` goes. An owner that is a RoutineHost, such as a
/// component, also stops it when the host goes inactive (a component's node, not a component that is only disabled),
/// and at once when the host is inactive already; its becoming active again does not restart it. What must outlive a
/// node that is switched off, such as a service's work, runs on a host that stays active.
template <class T>
RoutineHandle StartRoutine(const Object* owner, Routine<T> routine)
{
    std::shared_ptr<RoutineState> state = routine.Release();
    if (state)
    {
        state->Detach(owner);
    }
    return RoutineHandle(std::move(state));
}

/// Stops every routine that was started for `owner`.
void StopRoutines(const Object* owner);
/// Stops every routine that was started for one of these hosts, which have just gone inactive.
void StopRoutinesOf(std::span<const RoutineHost* const> hosts);
/// Whether StopRoutinesOf would find anything to stop, so that a caller can save gathering the hosts.
bool AnyRoutineHasAHost();

} // namespace Platform

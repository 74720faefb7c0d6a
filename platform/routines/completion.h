#pragma once

#include "platform/core/callback.h"
#include "platform/routines/routine_state.h"

#include <optional>
#include <vector>

namespace Platform
{

/// A result that comes later, on the main thread: `Completion<bool>`, or `Completion<>` for none. Copies share one
/// result. It converts to a Callback, which is how a routine waits for one:
///
///     Completion<bool> loaded;
///     scenes->LoadScene(name, loaded);
///     const bool ok = co_await loaded;
template <class... T>
    requires(sizeof...(T) <= 1)
class Completion
{
    struct Nothing
    {
    };

    template <class First = Nothing>
    struct ResultOf
    {
        using Stored = First;
    };

    struct State
    {
        std::optional<typename ResultOf<T...>::Stored> result;
        std::vector<Callback<void(const T&...)>> continuations;

        void Run(const Callback<void(const T&...)>& continuation) const
        {
            if constexpr (sizeof...(T) == 0)
            {
                continuation();
            }
            else
            {
                continuation(*result);
            }
        }
    };

public:
    bool IsDone() const { return state->result.has_value(); }
    /// Throws before the completion is done.
    const auto& Result() const { return state->result.value(); }

    /// Only the first call counts.
    void Complete(T... value) const
    {
        if (IsDone())
        {
            return;
        }
        const std::shared_ptr<State> held = state;
        held->result.emplace(std::move(value)...);
        for (const auto& continuation : std::exchange(held->continuations, {}))
        {
            held->Run(continuation);
        }
    }

    void operator()(T... value) const { Complete(std::move(value)...); }

    /// Calls `continuation` with the result when it is there, which may be at once.
    void Then(Callback<void(const T&...)> continuation) const
    {
        if (IsDone())
        {
            state->Run(continuation);
        }
        else
        {
            state->continuations.push_back(std::move(continuation));
        }
    }

    /// A result that cannot be copied is moved to the one awaiter.
    auto operator co_await() const
    {
        struct Awaiter : Wait
        {
            explicit Awaiter(std::shared_ptr<State> state) : state(std::move(state)) {}
            bool IsReady() override { return state->result.has_value(); }

            auto await_resume()
            {
                if constexpr (sizeof...(T) == 0)
                {
                    return;
                }
                else if constexpr ((std::is_copy_constructible_v<T> && ...))
                {
                    return *state->result;
                }
                else
                {
                    return std::move(*state->result);
                }
            }

            std::shared_ptr<State> state;
        };
        return Awaiter(state);
    }

private:
    std::shared_ptr<State> state = std::make_shared<State>();
};

} // namespace Platform

#pragma once

#include "engine/core/vocabulary.h"
#include "platform/core/callback.h"

#include <memory>
#include <type_traits>

namespace OrvelEngine
{

/// Joins completions: hands out callbacks, and runs one finish action when all of them have been called.
/// Copies share one count, which the callbacks keep alive, so a handler can be a local variable. Main thread only.
///
///     MultipleEventsHandler join(onAllLanded);
///     join.Begin();
///     for (auto& reward : rewards)
///         reward.Fly(join.AddEvent());
///     join.End();
class MultipleEventsHandler
{
public:
    explicit MultipleEventsHandler(Callback<void()> finishAction);

    /// Holds the finish action back while callbacks are being handed out.
    void Begin() const;
    /// Runs the finish action at once when no callback is outstanding.
    void End() const;
    void InvokeFinishAction() const;

    /// A callback that runs `action` and then counts down, each time it is called. Name its argument types:
    /// `AddEvent<bool>()`.
    template <class... Args>
    Callback<void(Args...)> AddEvent(std::type_identity_t<Callback<void(Args...)>> action = {}) const
    {
        ++state->callCount;
        return [handler = *this, action](Args... args) {
            action(args...);
            handler.CountDown();
        };
    }

    static void Describe(Type<MultipleEventsHandler>& type);

private:
    struct State
    {
        Callback<void()> finishAction;
        int callCount = 0;
        bool flagNoCallFinish = false;
    };

    void CountDown() const;
    void FinishIfDone() const;

    std::shared_ptr<State> state;
};

} // namespace OrvelEngine

/*
 * Carries actions from other threads to the main thread. Enqueue and Dequeue share a mutex, and
 * OnUpdate runs the actions in order of arrival until the queue is empty or the time for this
 * update is used up.
 */
#include "engine/diagnostics/analytics/main_thread_dispatcher.h"

#include "engine/core/logger.h"
#include "platform/core/guarded.h"
#include "platform/objects/scene.h"
#include "platform/time/clock.h"
#include "platform/types/type.h"

namespace OrvelEngine::Analytics
{

void MainThreadQueue::Enqueue(std::function<void()> action)
{
    const std::lock_guard lock(mutex);
    actions.push_back(std::move(action));
}

std::function<void()> MainThreadQueue::Dequeue()
{
    const std::lock_guard lock(mutex);
    if (actions.empty())
    {
        // An empty function means an empty queue and ends the loop in OnUpdate.
        return {};
    }
    std::function<void()> action = std::move(actions.front());
    actions.pop_front();
    return action;
}

void MainThreadDispatcher::OnCreate()
{
    // Managers hold on to this dispatcher's queue, so its node must outlive a scene change for
    // their events to be delivered.
    Scenes::KeepAcrossLoads(GetNode());
}

void MainThreadDispatcher::OnUpdate()
{
    constexpr int GuardMilliseconds = 100;
    const Stopwatch timeGuard = Stopwatch::StartNew();
    while (const std::function<void()> action = queue->Dequeue())
    {
        Guarded(action);
        // Checked after an action, so each update with work runs at least one; the rest stay
        // queued for the next.
        if (timeGuard.ElapsedMilliseconds() > GuardMilliseconds)
        {
            EngineLog.WarningFormat("MainThreadDispatcher: Action time exceed {0}ms!", GuardMilliseconds);
            return;
        }
    }
}

void MainThreadDispatcher::Describe(Type<MainThreadDispatcher>& type)
{
    type.Base<Component>();
}

} // namespace OrvelEngine::Analytics

#pragma once

#include "engine/core/vocabulary.h"
#include "platform/objects/component.h"

#include <deque>
#include <functional>
#include <memory>
#include <mutex>

namespace OrvelEngine::Analytics
{

/// Actions waiting for the main thread. Usable from any thread, also once its dispatcher is gone.
class MainThreadQueue
{
public:
    void Enqueue(std::function<void()> action);
    /// The oldest action; an empty one when none waits.
    std::function<void()> Dequeue();

private:
    std::mutex mutex;
    std::deque<std::function<void()>> actions;
};

/// Runs queued actions every frame, and spreads a burst of them over several frames. It survives scene changes.
class MainThreadDispatcher final : public Component
{
public:
    const std::shared_ptr<MainThreadQueue>& Queue() const { return queue; }

    static void Describe(Type<MainThreadDispatcher>& type);

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    const std::shared_ptr<MainThreadQueue> queue = std::make_shared<MainThreadQueue>();
};

} // namespace OrvelEngine::Analytics

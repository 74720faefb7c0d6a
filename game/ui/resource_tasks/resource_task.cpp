/*
 * Drives one resource through a small state machine around loadTask. The waiting and running steps
 * go through Advance, which logs and refuses a call made from the wrong state. LoadAsync and
 * UnLoadAsync need WaitLoading or WaitUnLoading before them, while Load and UnLoad act at once.
 * The mark is kept apart from the state and is only stored here; the caller reads it and acts on
 * it.
 */
#include "game/ui/resource_tasks/resource_task.h"

#include "engine/core/logger.h"
#include "platform/text/strings.h"

namespace Game::Helpers::inline ResourceTasks
{

namespace
{

const ConsoleLogger Logger("ResourceTask");

} // namespace

// loadTask takes its key from the member, since the parameter has been moved from by then, so key
// must stay declared before loadTask in the class.
ResourceTask::ResourceTask(std::string groupName, ResourceSystem::ResourceType resType,
                           ResourceSystem::CompositeKey resKey, EventsHandler eventsHandler,
                           ResourceSystem::Recipient receiver, bool showLog)
    : groupName(std::move(groupName)), key(std::move(resKey)), loadTask(resType, key.FullKey(), std::move(receiver)),
      eventsHandler(std::move(eventsHandler)), showLog(showLog)
{
}

bool ResourceTask::HasGroupName(std::string_view name) const
{
    return Strings::EqualsIgnoreCase(groupName, name);
}

void ResourceTask::ResetState()
{
    state = ResourceTaskState::Idle;
    ResetForce();
}

void ResourceTask::RevertState()
{
    if (state == ResourceTaskState::WaitForLoading)
    {
        state = ResourceTaskState::Idle;
    }
    else if (state == ResourceTaskState::WaitForUnLoading)
    {
        state = ResourceTaskState::LoadingDone;
    }
    else
    {
        Logger.ErrorFormat("Can't revert state {0}", *this);
    }
}

bool ResourceTask::WaitLoading()
{
    return Advance(ResourceTaskState::Idle, ResourceTaskState::WaitForLoading, "wait loading");
}

Routine<> ResourceTask::LoadAsync()
{
    if (Advance(ResourceTaskState::WaitForLoading, ResourceTaskState::Loading, "load async"))
    {
        co_await loadTask.LoadAsync(showLog);
    }
}

void ResourceTask::LoadingDone()
{
    state = ResourceTaskState::LoadingDone;
    eventsHandler.OnLoadingDone(*this);
}

bool ResourceTask::WaitUnLoading()
{
    return Advance(ResourceTaskState::LoadingDone, ResourceTaskState::WaitForUnLoading, "wait unloading");
}

Routine<> ResourceTask::UnLoadAsync()
{
    if (Advance(ResourceTaskState::WaitForUnLoading, ResourceTaskState::UnLoading, "unload async"))
    {
        eventsHandler.OnBeforeUnLoading(*this);
        co_await loadTask.UnLoadAsync(showLog);
        // Unlike ResetState, this leaves the mark in place, because the processor reads
        // ForceToLoad after the routine ends.
        state = ResourceTaskState::Idle;
    }
}

void ResourceTask::Load()
{
    loadTask.Load(showLog);
}

void ResourceTask::UnLoad()
{
    using enum ResourceTaskState;

    if (state == Empty || state == Idle)
    {
        return;
    }
    // In these two states the resource is loaded and the handler has not been told yet; in
    // UnLoading, UnLoadAsync has already called it.
    if (state == WaitForUnLoading || state == ResourceTaskState::LoadingDone)
    {
        state = UnLoading;
        eventsHandler.OnBeforeUnLoading(*this);
    }
    // In WaitForLoading nothing has been asked of loadTask yet, so there is nothing to release.
    if (state != WaitForLoading)
    {
        loadTask.UnloadResource(showLog);
    }
    ResetState();
}

std::string ResourceTask::ToString() const
{
    return Format("[{0}] - {1} {2}", groupName, ResourceKey(), state);
}

bool ResourceTask::Advance(ResourceTaskState from, ResourceTaskState to, std::string_view step)
{
    if (state != from)
    {
        Logger.ErrorFormat("Can't {0}, incorrect current state. {1}", step, *this);
        return false;
    }
    state = to;
    return true;
}

} // namespace Game::Helpers::inline ResourceTasks

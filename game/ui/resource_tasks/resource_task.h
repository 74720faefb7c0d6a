#pragma once

#include "engine/resources/composite_key.h"
#include "engine/resources/loading/resource_load_task.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Game::Helpers::inline ResourceTasks
{

enum class ResourceTaskState
{
    Empty,
    Idle,
    WaitForLoading,
    Loading,
    WaitForUnLoading,
    UnLoading,
    LoadingDone,
};

/// One picture of a scrolling list, loaded while its view shows. A ResourceTaskProcessor moves it through its states:
/// Idle, WaitForLoading, Loading, LoadingDone, WaitForUnLoading, UnLoading, and Idle again. A step that does not fit
/// the state is logged and refused.
class ResourceTask final : public virtual Object
{
public:
    /// Either may be empty.
    struct EventsHandler
    {
        Callback<void(ResourceTask&)> OnLoadingDone;
        Callback<void(ResourceTask&)> OnBeforeUnLoading;
    };

    /// `receiver` is the item that the picture belongs to; it holds the resource's reference.
    ResourceTask(std::string groupName, ResourceSystem::ResourceType resType, ResourceSystem::CompositeKey resKey,
                 EventsHandler eventsHandler, ResourceSystem::Recipient receiver, bool showLog = false);

    const ResourceSystem::CompositeKey& Key() const { return key; }
    const std::string& ResourceKey() const { return loadTask.ResourceKey(); }
    ResourceSystem::ResourceType Type() const { return loadTask.Type(); }
    const std::string& GroupName() const { return groupName; }
    bool HasGroupName(std::string_view name) const;

    ResourceTaskState State() const { return state; }
    /// Back to Idle, without a mark.
    void ResetState();
    /// Takes back a wait.
    void RevertState();
    void ForceState(ResourceTaskState value) { state = value; }

    bool WaitLoading();
    /// Leaves the task Loading; `LoadingDone` ends that.
    Routine<> LoadAsync();
    void LoadingDone();
    bool WaitUnLoading();
    Routine<> UnLoadAsync();

    /// Loads at once and leaves the state alone.
    void Load();
    /// Releases whatever the task holds at once, in any state.
    void UnLoad();

    /// A mark asks for the opposite step as soon as the running one has ended.
    bool ForceToLoad() const { return mark == Mark::Load; }
    bool ForceToUnLoad() const { return mark == Mark::UnLoad; }
    void ForceLoad() { mark = Mark::Load; }
    void ForceUnLoad() { mark = Mark::UnLoad; }
    void ResetForce() { mark = Mark::None; }

    std::string ToString() const override;

private:
    enum class Mark
    {
        None,
        Load,
        UnLoad,
    };

    bool Advance(ResourceTaskState from, ResourceTaskState to, std::string_view step);

    std::string groupName;
    ResourceSystem::CompositeKey key;
    ResourceSystem::ResourceLoadTask loadTask;
    EventsHandler eventsHandler;
    bool showLog;
    ResourceTaskState state = ResourceTaskState::Idle;
    Mark mark = Mark::None;
};

using ResourceTaskList = std::vector<std::shared_ptr<ResourceTask>>;

} // namespace Game::Helpers::inline ResourceTasks

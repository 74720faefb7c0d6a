#pragma once

#include "engine/core/events.h"
#include "game/ui/resource_tasks/resource_task.h"
#include "platform/text/maps.h"

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace Game::Helpers
{

/// Loads and unloads the pictures of a scrolling list one at a time. It works through one queue, and turns to the
/// other when it has reached a task of another group.
class ResourceTaskProcessor final : public virtual Object
{
public:
    using Task = std::shared_ptr<ResourceTask>;
    using FinishAction = Callback<void(const ResourceTaskList&)>;

    /// Serves the stop requests that are still waiting.
    ~ResourceTaskProcessor() override;

    /// Raised every frame while there is nothing to do.
    OrvelEvent<> OnProcessingIdle;
    OrvelEvent<ResourceTask*> OnLoadingDone;
    OrvelEvent<ResourceTask*> OnBeforeUnLoading;

    void StartProcess();
    /// Ends the processing once the running task is through, empties the queues, and hands `tasks` to the action,
    /// which usually unloads them. An action that is to outlive its window must capture values only.
    void StopProcess(ResourceTaskList tasks, FinishAction onFinishAction);
    void StopProcess(const std::vector<ResourceTaskList>& taskLists, FinishAction onFinishAction);

    /// Each request overrides the task's earlier ones. The list forms tell whether any task gave true.
    /// False means that the task is already loading.
    bool Load(const Task& task);
    bool Load(const ResourceTaskList& tasks);
    bool UnLoad(const Task& task);
    bool UnLoad(const ResourceTaskList& tasks);

    /// Loads at once, past the queues.
    void PreLoad(const Task& task, bool invokeLoadDone = true);
    void PreLoad(const ResourceTaskList& tasks, bool invokeLoadDone = true);

    /// How many tasks of a group are loaded. Names ignore case.
    int GetLoadedGroupItemsCount(std::string_view groupName) const;
    void RemoveLoadedGroup(std::string_view groupName) { loadedGroups.erase(groupName); }
    void ClearLoadedGroups() { loadedGroups.clear(); }

private:
    struct StopParams
    {
        ResourceTaskList tasks;
        FinishAction onFinish;
    };

    Routine<> Process();
    Routine<> LoadNext(Task task);
    Routine<> UnLoadNext(Task task);
    void FinishLoad(ResourceTask& task, bool invokeLoadDone);
    void ServeStops();

    std::deque<Task> tasksForLoad;
    std::deque<Task> tasksForUnLoad;
    IgnoreCaseMap<int> loadedGroups;
    std::vector<StopParams> stopRequests;
    RoutineHandle processing;
    bool isProcessing = false;
};

} // namespace Game::Helpers

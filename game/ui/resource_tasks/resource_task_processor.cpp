/*
 * Serves load and unload requests from two queues with one coroutine, so that queued tasks run one
 * at a time. Load and UnLoad look at the task's state and queue it, take it out of the opposite
 * queue, or mark a running one; LoadNext and UnLoadNext act on that mark once the step ends.
 * loadedGroups counts finished loads by group. Stop requests gather in stopRequests, and
 * ServeStops clears the queues and counts before it runs the finish actions.
 */
#include "game/ui/resource_tasks/resource_task_processor.h"

#include "engine/core/logger.h"
#include "engine/core/routine_starter.h"
#include "platform/objects/waits.h"

#include <algorithm>
#include <optional>
#include <ranges>

namespace Game::Helpers
{

namespace
{

using Queue = std::deque<ResourceTaskProcessor::Task>;

bool Enqueue(Queue& queue, const ResourceTaskProcessor::Task& task)
{
    if (std::ranges::find(queue, task) == queue.end())
    {
        queue.push_back(task);
    }
    return true;
}

// Taking a task out of its queue also undoes its waiting state: one withdrawn from the unload
// queue is LoadingDone again, one from the load queue Idle.
bool Withdraw(Queue& queue, const ResourceTaskProcessor::Task& task, std::string_view queueName)
{
    if (std::erase(queue, task) == 0)
    {
        EngineLog.ErrorFormat("ResourceTaskProcessor. Can't remove task from {0} list.", queueName);
        return false;
    }
    task->RevertState();
    return true;
}

} // namespace

ResourceTaskProcessor::~ResourceTaskProcessor()
{
    // The routine is stopped first, so that it cannot resume on a processor that is being
    // destroyed.
    processing.Stop();
    ServeStops();
}

void ResourceTaskProcessor::StartProcess()
{
    if (processing.IsRunning() && isProcessing)
    {
        EngineLog.Warning("Stop process in progress...");
        // Without a pending stop the running routine simply carries on. With one, it is cut short
        // and the stop is served here, so that the old request does not end the new run.
        if (stopRequests.empty())
        {
            return;
        }
        processing.Stop();
        ServeStops();
    }
    isProcessing = true;
    processing = RoutineStarter::StartRoutine(Process());
}

void ResourceTaskProcessor::StopProcess(ResourceTaskList tasks, FinishAction onFinishAction)
{
    stopRequests.push_back({std::move(tasks), std::move(onFinishAction)});
    // No routine is there to notice the request, so it is served at once; otherwise Process sees
    // it before its next task.
    if (!isProcessing)
    {
        ServeStops();
    }
}

void ResourceTaskProcessor::StopProcess(const std::vector<ResourceTaskList>& taskLists, FinishAction onFinishAction)
{
    ResourceTaskList tasks;
    for (const ResourceTaskList& list : taskLists)
    {
        tasks.insert(tasks.end(), list.begin(), list.end());
    }
    StopProcess(std::move(tasks), std::move(onFinishAction));
}

bool ResourceTaskProcessor::Load(const Task& task)
{
    switch (task->State())
    {
    case ResourceTaskState::Idle:
        return task->WaitLoading() && Enqueue(tasksForLoad, task);
    case ResourceTaskState::WaitForUnLoading:
        return Withdraw(tasksForUnLoad, task, "unload");
    case ResourceTaskState::UnLoading:
        task->ForceLoad();
        return true;
    case ResourceTaskState::Loading:
        // Takes back an earlier unload mark, so the task stays loaded when the running load ends.
        task->ResetForce();
        return false;
    case ResourceTaskState::WaitForLoading:
    case ResourceTaskState::LoadingDone:
        return true;
    default:
        return false;
    }
}

bool ResourceTaskProcessor::UnLoad(const Task& task)
{
    switch (task->State())
    {
    case ResourceTaskState::LoadingDone:
        return task->WaitUnLoading() && Enqueue(tasksForUnLoad, task);
    case ResourceTaskState::WaitForLoading:
        return Withdraw(tasksForLoad, task, "load");
    case ResourceTaskState::Loading:
        task->ForceUnLoad();
        return true;
    case ResourceTaskState::UnLoading:
        task->ResetForce();
        return true;
    default:
        return task->State() != ResourceTaskState::Empty;
    }
}

bool ResourceTaskProcessor::Load(const ResourceTaskList& tasks)
{
    // count_if visits the whole list, where any_of would stop at the first true and leave the
    // later tasks unrequested.
    return std::ranges::count_if(tasks, [this](const Task& task) { return Load(task); }) > 0;
}

bool ResourceTaskProcessor::UnLoad(const ResourceTaskList& tasks)
{
    return std::ranges::count_if(tasks, [this](const Task& task) { return UnLoad(task); }) > 0;
}

void ResourceTaskProcessor::PreLoad(const Task& task, bool invokeLoadDone)
{
    task->Load();
    // Without invokeLoadDone the processor's event is left out, but the task's own handler still
    // runs through LoadingDone.
    FinishLoad(*task, invokeLoadDone);
}

void ResourceTaskProcessor::PreLoad(const ResourceTaskList& tasks, bool invokeLoadDone)
{
    for (const Task& task : tasks)
    {
        PreLoad(task, invokeLoadDone);
    }
}

int ResourceTaskProcessor::GetLoadedGroupItemsCount(std::string_view groupName) const
{
    const int* count = FindValue(loadedGroups, groupName);
    return count ? *count : 0;
}

Routine<> ResourceTaskProcessor::Process()
{
    struct Lane
    {
        Queue& queue;
        std::optional<std::string> currentGroup;
    };
    Lane loads{tasksForLoad, {}};
    Lane unloads{tasksForUnLoad, {}};
    Lane* lane = &loads;
    Lane* otherLane = &unloads;

    while (stopRequests.empty())
    {
        if (tasksForLoad.empty() && tasksForUnLoad.empty())
        {
            OnProcessingIdle.Invoke();
            co_await EndOfFrame();
            lane = &loads;
            otherLane = &unloads;
            continue;
        }
        if (lane->queue.empty())
        {
            std::swap(lane, otherLane);
        }

        const Task task = lane->queue.front();
        lane->queue.pop_front();
        co_await (lane == &loads ? LoadNext(task) : UnLoadNext(task));

        if (!lane->currentGroup)
        {
            lane->currentGroup = task->GroupName();
        }
        // The lane changes only after the first task of a new group has run. With A1, A2, B1, B2
        // to load and C1 to unload, A1, A2 and B1 are loaded, then C1 is unloaded, then B2 is
        // loaded.
        if (!otherLane->queue.empty() && lane->currentGroup != task->GroupName())
        {
            lane->currentGroup = task->GroupName();
            std::swap(lane, otherLane);
        }
    }
    ServeStops();
}

Routine<> ResourceTaskProcessor::LoadNext(Task task)
{
    co_await task->LoadAsync();
    // Its owner may have unloaded it directly meanwhile.
    if (task->State() != ResourceTaskState::Loading)
    {
        co_return;
    }
    FinishLoad(*task, true);
    if (task->ForceToUnLoad())
    {
        // A mark left standing would unload the task again after its next load.
        task->ResetForce();
        UnLoad(task);
    }
}

Routine<> ResourceTaskProcessor::UnLoadNext(Task task)
{
    OnBeforeUnLoading.Invoke(task.get());
    co_await task->UnLoadAsync();
    if (int* count = FindValue(loadedGroups, task->GroupName()); count && --*count == 0)
    {
        RemoveLoadedGroup(task->GroupName());
    }
    if (task->ForceToLoad())
    {
        task->ResetForce();
        Load(task);
    }
}

void ResourceTaskProcessor::FinishLoad(ResourceTask& task, bool invokeLoadDone)
{
    // Counted before the handlers run, so one that calls GetLoadedGroupItemsCount finds this task
    // included.
    ++loadedGroups[task.GroupName()];
    task.LoadingDone();
    if (invokeLoadDone)
    {
        OnLoadingDone.Invoke(&task);
    }
}

void ResourceTaskProcessor::ServeStops()
{
    // A finish action may start the processor again or destroy it, so everything is settled before the first runs.
    const std::vector<StopParams> requests = std::exchange(stopRequests, {});
    isProcessing = false;
    tasksForLoad.clear();
    tasksForUnLoad.clear();
    loadedGroups.clear();
    // The newest request is served first, from a local list, so requests made by an action do not
    // join this round.
    for (const StopParams& request : requests | std::views::reverse)
    {
        request.onFinish(request.tasks);
    }
}

} // namespace Game::Helpers

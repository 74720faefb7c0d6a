/*
 * Runs the resource loads of one scene at a time and adds their progress to a figure for the whole
 * batch. ExecuteAsyncLoading collects the tasks, LoadSceneResources starts them together, and
 * progress events from the managers update a share per resource, whose sum GetLoadingProgress
 * reads. Events arrive only between SubscribeEvents and UnSubscribeEvents.
 */
#include "engine/resources/loading/resource_task_async_loader.h"

#include "engine/resources/res_manager_provider.h"
#include "platform/objects/component.h"

#include <algorithm>

namespace OrvelEngine::ResourceSystem::inline Loading
{

void ResourceTaskAsyncLoader::SubscribeEvents()
{
    for (IResManager<IResource>* manager : ResManagerProvider::GetAll())
    {
        manager->Events().OnLoadingProgress.AddListener(this, &ResourceTaskAsyncLoader::OnResourceLoadingProgress);
    }
}

void ResourceTaskAsyncLoader::UnSubscribeEvents()
{
    for (IResManager<IResource>* manager : ResManagerProvider::GetAll())
    {
        manager->Events().OnLoadingProgress.RemoveListenersOf(this);
    }
}

void ResourceTaskAsyncLoader::StartScenesLoading(int scenesCount)
{
    finishedScenes = 0;
    totalScenes = scenesCount;
}

void ResourceTaskAsyncLoader::BeginSceneLoading()
{
    tasksForLoading.clear();
    startAsyncLoading = false;
    shares.clear();
    tasksProgress = 0;
}

void ResourceTaskAsyncLoader::FinishSceneLoading()
{
    ++finishedScenes;
}

void ResourceTaskAsyncLoader::ExecuteAsyncLoading(const Component& beginMarker)
{
    tasksForLoading.clear();
    for (ILoadingQueueBuilder* builder : beginMarker.GetNode().GetComponents<ILoadingQueueBuilder>())
    {
        const std::vector<ResourceLoadTask> tasks = builder->GetResourcesForLoading();
        tasksForLoading.insert(tasksForLoading.end(), tasks.begin(), tasks.end());
    }
    // Set even when no builder asked for anything; the scene's own load is then its whole
    // progress.
    startAsyncLoading = true;
}

Routine<> ResourceTaskAsyncLoader::LoadSceneResources()
{
    // A copy, because the member list can be cleared or refilled while this routine is suspended.
    const std::vector<ResourceLoadTask> tasks = tasksForLoading;
    // The sum is not reset here, so BeginSceneLoading must have set it to zero beforehand.
    shares.clear();
    for (const ResourceLoadTask& task : tasks)
    {
        shares.emplace(std::pair(task.Type(), task.ResourceKey()), 0.0F);
    }
    // All at once: each waits for frames and for the workers that decode its pictures, and those waits overlap.
    std::vector<Routine<>> loads;
    loads.reserve(tasks.size());
    for (const ResourceLoadTask& task : tasks)
    {
        loads.push_back(task.LoadAsync());
    }
    for (std::size_t index = 0; index < tasks.size(); ++index)
    {
        co_await loads[index];
        // Counts the finished load in full, whatever progress its manager last reported.
        OnResourceLoadingProgress(tasks[index].Type(), tasks[index].ResourceKey(), 1);
    }
}

float ResourceTaskAsyncLoader::GetLoadingProgress(float sceneLoadProgress) const
{
    auto scenes = static_cast<float>(finishedScenes);
    if (startAsyncLoading)
    {
        // With 3 tasks at a sum of 1.5 and the scene at 0.5, this adds (1.5 + 0.5) / 4 = 0.5. As
        // the second of two scenes, that gives (1 + 0.5) / 2 = 0.75.
        scenes += (tasksProgress + sceneLoadProgress) / static_cast<float>(tasksForLoading.size() + 1);
    }
    return totalScenes > 0 ? scenes / static_cast<float>(totalScenes) : 0;
}

void ResourceTaskAsyncLoader::OnResourceLoadingProgress(ResourceType type, const std::string& key, float progress)
{
    // Loads of other callers report here too; only the scene's own tasks count.
    const auto found = shares.find(std::pair(type, key));
    if (found == shares.end())
    {
        return;
    }
    const float share = std::clamp(progress, 0.0F, 1.0F);
    // Adds only the gain: going from 0.4 to 0.7 adds 0.3, and a later 0.5 adds nothing. The sum
    // therefore never falls and stays equal to the shares.
    tasksProgress += std::max(share, found->second) - found->second;
    found->second = std::max(share, found->second);
}

} // namespace OrvelEngine::ResourceSystem::inline Loading

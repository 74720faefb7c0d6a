#include "engine/resources/loading/resource_task_async_loader.h"

#include "engine/resources/res_manager_provider.h"
#include "platform/objects/component.h"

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
    finishedTasks = 0;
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
    startAsyncLoading = true;
}

Routine<> ResourceTaskAsyncLoader::LoadSceneResources()
{
    const std::vector<ResourceLoadTask> tasks = tasksForLoading;
    for (const ResourceLoadTask& task : tasks)
    {
        co_await task.LoadAsync();
        ++finishedTasks;
    }
}

float ResourceTaskAsyncLoader::GetLoadingProgress(float sceneLoadProgress) const
{
    auto scenes = static_cast<float>(finishedScenes);
    if (startAsyncLoading)
    {
        scenes += (tasksProgress + sceneLoadProgress) / static_cast<float>(tasksForLoading.size() + 1);
    }
    return totalScenes > 0 ? scenes / static_cast<float>(totalScenes) : 0;
}

void ResourceTaskAsyncLoader::OnResourceLoadingProgress(ResourceType, const std::string&, float progress)
{
    tasksProgress = static_cast<float>(finishedTasks) + progress;
}

} // namespace OrvelEngine::ResourceSystem::inline Loading

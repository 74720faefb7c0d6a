#pragma once

#include "engine/resources/loading/resource_load_task.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace Platform
{
class Component;
}

namespace OrvelEngine::ResourceSystem::inline Loading
{

/// Loads the resources that scenes ask for while a batch of scenes is loading, and turns the managers' progress into
/// one figure for the loading screen. The calls, in order: `StartScenesLoading`; then for each scene
/// `BeginSceneLoading`, `ExecuteAsyncLoading`, `LoadSceneResources` and `FinishSceneLoading`.
class ResourceTaskAsyncLoader : public virtual Object
{
public:
    /// Starts and stops listening to the managers' progress.
    void SubscribeEvents();
    void UnSubscribeEvents();

    void StartScenesLoading(int scenesCount);
    void BeginSceneLoading();
    void FinishSceneLoading();

    /// Collects the tasks of every ILoadingQueueBuilder on the node of the scene's begin marker.
    void ExecuteAsyncLoading(const Component& beginMarker);
    /// Whether the current scene's tasks have been collected.
    bool HasAsyncLoading() const { return startAsyncLoading; }
    Routine<> LoadSceneResources();

    /// From 0 to 1 over the whole batch. The scene's own load counts as much as one of its resources.
    float GetLoadingProgress(float sceneLoadProgress = 0) const;

private:
    void OnResourceLoadingProgress(ResourceType type, const std::string& key, float progress);

    std::vector<ResourceLoadTask> tasksForLoading;
    bool startAsyncLoading = false;
    int finishedScenes = 0;
    int totalScenes = 0;
    /// How far each of the scene's tasks has come, from 0 to 1, by type and key; they load side by side.
    std::map<std::pair<ResourceType, std::string>, float> shares;
    /// The sum of the shares.
    float tasksProgress = 0;
};

} // namespace OrvelEngine::ResourceSystem::inline Loading

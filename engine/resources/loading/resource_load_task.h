#pragma once

#include "engine/resources/res_manager.h"

#include <functional>
#include <string>
#include <vector>

namespace OrvelEngine::ResourceSystem::inline Loading
{

/// "This recipient needs that resource": a value that windows and scenes collect, load before they show and unload
/// when they close. It has no state of its own. Tasks of the same type and key are equal, whatever their recipients.
class ResourceLoadTask
{
public:
    ResourceLoadTask(ResourceType resourceType, std::string resourceKey, Recipient recipient);

    ResourceType Type() const { return resourceType; }
    const std::string& ResourceKey() const { return key; }
    ResourceManagerEvents& Events() const;

    void Load(bool showLog = true) const;
    /// The task itself need not outlive the routine.
    Routine<> LoadAsync(bool showLog = true) const;
    void UnloadResource(bool showLog = true) const;
    /// Unloads at once; the routine never waits.
    Routine<> UnLoadAsync(bool showLog = true) const;

    bool operator==(const ResourceLoadTask& other) const;
    std::string ToString() const;

private:
    IResManager<IResource>& Manager() const;

    ResourceType resourceType;
    std::string key;
    Recipient recipient;
};

/// A component on a scene's root that wants resources loaded before the scene is shown.
class ILoadingQueueBuilder : public virtual Object
{
public:
    virtual std::vector<ResourceLoadTask> GetResourcesForLoading() = 0;
};

} // namespace OrvelEngine::ResourceSystem::inline Loading

template <>
struct std::hash<OrvelEngine::ResourceSystem::ResourceLoadTask>
{
    std::size_t operator()(const OrvelEngine::ResourceSystem::ResourceLoadTask& task) const
    {
        constexpr std::size_t Spread = 397;
        return (static_cast<std::size_t>(task.Type()) * Spread) ^ std::hash<std::string>()(task.ResourceKey());
    }
};

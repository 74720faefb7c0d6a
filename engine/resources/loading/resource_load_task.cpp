/*
 * Forwards each load and unload to the manager for the task's resource type, passing the stored
 * key and recipient. The manager is looked up anew on every call, so a task can be created before
 * its manager exists.
 */
#include "engine/resources/loading/resource_load_task.h"

#include "engine/resources/res_manager_provider.h"
#include "platform/text/format.h"

#include <stdexcept>

namespace OrvelEngine::ResourceSystem::inline Loading
{

ResourceLoadTask::ResourceLoadTask(ResourceType resourceType, std::string resourceKey, Recipient recipient)
    : resourceType(resourceType), key(std::move(resourceKey)), recipient(std::move(recipient))
{
}

ResourceManagerEvents& ResourceLoadTask::Events() const
{
    return Manager().Events();
}

void ResourceLoadTask::Load(bool showLog) const
{
    Manager().LoadResource(key, recipient, false, showLog);
}

// Not a coroutine itself: it hands back the manager's routine, so a missing manager throws at this
// call and not at the await.
Routine<> ResourceLoadTask::LoadAsync(bool showLog) const
{
    return Manager().LoadResourceAsync(key, recipient, false, showLog);
}

void ResourceLoadTask::UnloadResource(bool showLog) const
{
    Manager().UnLoadResource(key, recipient, false, showLog);
}

Routine<> ResourceLoadTask::UnLoadAsync(bool showLog) const
{
    UnloadResource(showLog);
    co_return;
}

// Must compare the same fields as the std::hash specialisation, or equal tasks could land in
// different buckets.
bool ResourceLoadTask::operator==(const ResourceLoadTask& other) const
{
    return resourceType == other.resourceType && key == other.key;
}

std::string ResourceLoadTask::ToString() const
{
    return Format("{0} > {1}", resourceType, key);
}

IResManager<IResource>& ResourceLoadTask::Manager() const
{
    IResManager<IResource>* manager = ResManagerProvider::Get(resourceType);
    if (!manager)
    {
        throw std::invalid_argument("No manager can load " + ToString());
    }
    return *manager;
}

} // namespace OrvelEngine::ResourceSystem::inline Loading

#include "engine/resources/types.h"

#include "engine/resources/app_resources_leak_detector.h"
#include "engine/resources/bundles/asset_bundles_manager.h"
#include "engine/resources/loading/resource_load_task.h"
#include "platform/objects/template.h"
#include "platform/types/type.h"

namespace OrvelEngine::ResourceSystem
{

static void Describe(Type<AssetBundlesManager>& type)
{
    type.StaticProperty("Instance", &AssetBundlesManager::Instance)
        .StaticProperty("ResourcesVersion", &AssetBundlesManager::ResourcesVersion)
        .Method("FileExistInBundles", &AssetBundlesManager::FileExistInBundles)
        .Method("FindTemplate", &AssetBundlesManager::FindTemplate);
}

inline namespace Loading
{

static void Describe(Type<ResourceLoadTask>& type)
{
    type.Factory([](ResourceType kind, std::string key, Object* holder) { return ResourceLoadTask(kind, key, holder); })
        .Factory(
            [](ResourceType kind, std::string key, std::string holder) { return ResourceLoadTask(kind, key, holder); })
        .Property("ResourceKey", &ResourceLoadTask::ResourceKey)
        .Method("Load", &ResourceLoadTask::Load, {true})
        .Method("UnloadResource", &ResourceLoadTask::UnloadResource, {true});
}

} // namespace Loading

void RegisterResourceTypes()
{
    RegisterType<AppResourcesLeakDetector>();
    RegisterType<AssetBundlesManager>();
    RegisterType<ResourceLoadTask>();
    RegisterType<ResourceType>();
}

} // namespace OrvelEngine::ResourceSystem

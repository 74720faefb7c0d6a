/*
 * Registers ResourceLoadTask with the type system, with factories that accept either an object or
 * a string as the recipient.
 */
#include "engine/resources/loading/types.h"

#include "engine/resources/loading/resource_load_task.h"
#include "platform/types/type.h"

namespace OrvelEngine::ResourceSystem::inline Loading
{

static void Describe(Type<ResourceLoadTask>& type)
{
    // The true after each method repeats the default of showLog, since a pointer to a member
    // function carries no default arguments.
    type.Factory([](ResourceType kind, std::string key, Object* holder) { return ResourceLoadTask(kind, key, holder); })
        .Factory(
            [](ResourceType kind, std::string key, std::string holder) { return ResourceLoadTask(kind, key, holder); })
        .Property("ResourceKey", &ResourceLoadTask::ResourceKey)
        .Method("Load", &ResourceLoadTask::Load, {true})
        .Method("UnloadResource", &ResourceLoadTask::UnloadResource, {true});
}

void RegisterLoadingTypes()
{
    RegisterType<ResourceLoadTask>();
}

} // namespace OrvelEngine::ResourceSystem::inline Loading

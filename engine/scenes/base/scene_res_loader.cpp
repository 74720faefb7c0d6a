/*
 * Gathers, loads, applies and releases the resources that share one group name, with the component
 * itself passed along as their holder. A queued load starts from GetResourcesForLoading, and
 * OrderedInit applies the sprites later; LoadResources does both at once. Queueing, direct loading
 * and unloading take their list from Kinds, so the three agree on what belongs to the group.
 */
#include "engine/scenes/base/scene_res_loader.h"

#include "engine/core/logger.h"
#include "engine/resources/catalogue/res_paths_provider.h"
#include "engine/resources/res_manager_provider.h"
#include "engine/scenes/sprites/orvel_sprite.h"
#include "platform/objects/scene.h"
#include "platform/types/type.h"

namespace OrvelEngine
{
using namespace ResourceSystem;

void SceneResLoader::Describe(Type<SceneResLoader>& type)
{
    // Nothing in the class assigns groupName, so its value has to come in through this described
    // field.
    type.Base<Component>()
        .Field("groupName", &SceneResLoader::groupName)
        .Property("ShowLog", &SceneResLoader::ShowLog, &SceneResLoader::SetShowLog)
        .Method("LoadResources", &SceneResLoader::LoadResources, {false, true})
        .Method("UnloadResources", &SceneResLoader::UnloadResources, {false, true});
}

std::vector<ResourceType> SceneResLoader::Kinds() const
{
    if (groupName.empty())
    {
        return {};
    }
    // Sprites are listed without a look at the paths, while videos and sounds need one: a group
    // with only an audio path gives SceneSprite and Audio.
    std::vector<ResourceType> kinds{ResourceType::SceneSprite};
    for (const ResourceType kind : {ResourceType::Video, ResourceType::Audio})
    {
        if (ResPathsProvider::Instance().HasResourcePath(kind, groupName))
        {
            kinds.push_back(kind);
        }
    }
    return kinds;
}

std::vector<ResourceLoadTask> SceneResLoader::GetResourcesForLoading()
{
    const std::string& sceneName = GetNode().GetScene().Name();
    // A mismatch is only logged; the tasks below still go by groupName.
    if (!groupName.empty() && groupName != sceneName)
    {
        EngineLog.Error("_groupName has '" + groupName + "' value for scene '" + sceneName + "'!");
    }

    std::vector<ResourceLoadTask> tasks;
    for (const ResourceType kind : Kinds())
    {
        tasks.emplace_back(kind, groupName, this);
    }
    // The scene manager asks the root's other builders itself.
    for (const Node* child : GetNode().Children())
    {
        if (!child->ActiveSelf())
        {
            continue;
        }
        for (ILoadingQueueBuilder* builder : child->GetComponentsInChildren<ILoadingQueueBuilder>())
        {
            std::ranges::move(builder->GetResourcesForLoading(), std::back_inserter(tasks));
        }
    }
    return tasks;
}

void SceneResLoader::LoadResources(bool forceLoad, bool log)
{
    showLog = log;
    if (groupName.empty())
    {
        EngineLog.Error("SceneResLoader: Group name is empty!");
        return;
    }
    for (const ResourceType kind : Kinds())
    {
        auto* manager = ResManagerProvider::Get(kind);
        // A forced load skips the check and requests even a group that this component already
        // holds.
        if (forceLoad || !manager->HasResource(groupName, this))
        {
            manager->LoadResource(groupName, this, forceLoad, log);
        }
    }
    ApplySprites();
}

void SceneResLoader::UnloadResources(bool forceUnload, bool log)
{
    for (const ResourceType kind : Kinds())
    {
        // A kind that this component does not hold is passed over, so unloading twice, or before a
        // load, does nothing.
        if (auto* manager = ResManagerProvider::Get(kind); manager->HasResource(groupName, this))
        {
            manager->UnLoadResource(groupName, this, forceUnload, log);
        }
    }
}

void SceneResLoader::ApplySprites()
{
    const auto* sprites = ResManagerProvider::Get(ResourceType::SceneSprite);
    // OrderedInit may come here before the sprites are there, so that case ends quietly.
    // GetResource is asked only after HasResource has confirmed the group.
    if (groupName.empty() || !sprites->HasResource(groupName, this) || !sprites->GetResource(groupName)->Loaded())
    {
        return;
    }
    for (OrvelSprite* sprite : GetNode().GetComponentsInChildren<OrvelSprite>(true))
    {
        sprite->ApplySprite(showLog);
    }
}
} // namespace OrvelEngine

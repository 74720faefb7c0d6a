/*
 * Creates one manager per resource type the first time a lookup needs them, and keeps them in a
 * single registry that lookups, unloading and reset share. Lookups go through BuiltRegistry, while
 * UnloadAll checks the pointer itself. The header's template lookups walk the list from GetAll, so
 * the order of registration decides which manager matches first.
 */
#include "engine/resources/res_manager_provider.h"

#include "engine/resources/graphics/graph_res_managers.h"
#include "engine/resources/media/audio_res_manager.h"
#include "engine/resources/media/video_res_manager.h"
#include "platform/core/console.h"
#include "platform/text/format.h"

#include <map>

namespace OrvelEngine::ResourceSystem
{

namespace
{

struct Registry
{
    Registry()
    {
        RegisterManager<GraphAnimResManager>(ResourceType::Anim);
        RegisterManager<GraphSceneResManager>(ResourceType::SceneSprite);
        RegisterManager<GraphUiResManager>(ResourceType::UISprite);
        RegisterManager<GraphSpriteResManager>(ResourceType::Sprite);
        RegisterManager<VideoResManager>(ResourceType::Video);
        RegisterManager<AudioResManager>(ResourceType::Audio);
        RegisterManager<GraphParticleSystemManager>(ResourceType::ParticleSprite);
    }

    template <class Manager>
    void RegisterManager(ResourceType resourceType)
    {
        const auto manager = std::make_shared<Manager>();
        byType[resourceType] = manager;
        inOrder.push_back(manager.get());
    }

    std::map<ResourceType, std::shared_ptr<IResManager<IResource>>> byType;
    // Borrowed from byType, which owns the managers. Registering a type twice would replace its
    // owner there and leave the old pointer here.
    std::vector<IResManager<IResource>*> inOrder;
};

std::unique_ptr<Registry> registry;

Registry& BuiltRegistry()
{
    if (!registry)
    {
        // The pointer stays null until all managers are constructed, so a manager's constructor
        // must not look up another: that would start a second build.
        registry = std::make_unique<Registry>();
    }
    return *registry;
}

} // namespace

const std::vector<IResManager<IResource>*>& ResManagerProvider::GetAll()
{
    return BuiltRegistry().inOrder;
}

void ResManagerProvider::UnloadAll()
{
    // No registry means no managers to empty, so none are built for it.
    if (!registry)
    {
        return;
    }
    for (IResManager<IResource>* manager : registry->inOrder)
    {
        manager->UnLoadAllResources(nullptr, true, false);
    }
}

void ResManagerProvider::Reset()
{
    // Unloading needs the managers alive, so it precedes their destruction. The list from GetAll
    // dangles afterwards, and the next lookup builds a new set.
    UnloadAll();
    registry.reset();
}

IResManager<IResource>* ResManagerProvider::Find(ResourceType resourceType)
{
    if (const auto* manager = FindValue(BuiltRegistry().byType, resourceType))
    {
        return manager->get();
    }
    Console::Error(Format("ResManagerProvider: Resource manager for ResourceType \"{0}\" not found.", resourceType));
    return nullptr;
}

void ResManagerProvider::LogNotFound(const std::type_info& type)
{
    Console::Error(Format("ResManagerProvider: Resource manager for type \"{0}\" not found.", FullClassName(type)));
}

} // namespace OrvelEngine::ResourceSystem

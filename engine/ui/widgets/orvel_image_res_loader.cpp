/*
 * Loads and releases the resources named by the keys in usedGroups and customGroups, at once, over
 * several frames, or as tasks for a loading queue. ForEachKey splits each key into a manager and a
 * resource name, and everything is held under recipient. Asynchronous loads and unloads raise
 * requests, by which a running LoadInTurn sees that it has been overtaken, while wanted tells it
 * whether to keep the key that has just arrived.
 */
#include "engine/ui/widgets/orvel_image_res_loader.h"

#include "engine/core/logger.h"
#include "engine/core/routine_starter.h"
#include "engine/resources/res_manager_provider.h"
#include "engine/scenes/sprites/orvel_sprite.h"
#include "engine/ui/widgets/orvel_button.h"
#include "platform/app/application.h"
#include "platform/types/type.h"

namespace OrvelEngine::UI
{

using namespace ResourceSystem;

namespace
{

const ConsoleLogger Logger("OrvelImageResLoader");

} // namespace

void OrvelImageResLoader::Describe(Type<OrvelImageResLoader>& type)
{
    type.Base<Component>()
        .Field("usedGroups", &OrvelImageResLoader::usedGroups)
        .Field("customGroups", &OrvelImageResLoader::customGroups)
        .Method("LoadResources", &OrvelImageResLoader::LoadResources, {false, true})
        .Method("LoadResourcesAsync", &OrvelImageResLoader::LoadResourcesAsync)
        .Method("UnloadResources", &OrvelImageResLoader::UnloadResources);
}

OrvelImageResLoader::~OrvelImageResLoader()
{
    // Without a recipient no load was ever started, so there is nothing to release. An exception
    // escaping a destructor would end the program, hence the guard.
    if (recipient)
    {
        Guarded([this] { UnloadResources(); });
    }
}

void OrvelImageResLoader::ChildWalker(Node& node, const std::function<void(Node&)>& action)
{
    if (!action)
    {
        return;
    }
    action(node);
    // The children are read after the action has run on their parent, so those it adds there are
    // visited too.
    for (Node* child : node.Children())
    {
        ChildWalker(*child, action);
    }
}

void OrvelImageResLoader::ApplyAll(Node& node)
{
    if (auto* image = node.GetComponent<OrvelImage>())
    {
        image->ApplySprite(true);
    }
    if (auto* sprite = node.GetComponent<OrvelSprite>())
    {
        sprite->ApplySprite(true);
    }
    // The button goes last because it resolves its state sprites from the OrvelImage handled
    // above.
    if (auto* button = node.GetComponent<OrvelButton>())
    {
        button->ApplySprite();
    }
}

std::vector<ResourceLoadTask> OrvelImageResLoader::GetResourcesForLoading()
{
    recipient = this;
    std::vector<ResourceLoadTask> tasks;
    const std::vector<std::string> keys = AllKeys();
    for (const ResourceType type : EnumValues<ResourceType>())
    {
        // The colon keeps a type from matching a longer type name that begins the same way.
        // "UISprite:common" yields the name "common"; a key that matches no type yields no task
        // and no message.
        const std::string prefix = EnumName(type) + ":";
        for (const std::string& key : keys)
        {
            if (key.starts_with(prefix))
            {
                tasks.emplace_back(type, key.substr(prefix.size()), recipient);
            }
        }
    }
    return tasks;
}

void OrvelImageResLoader::LoadResources(bool forceLoad, bool showLog)
{
    recipient = this;
    ForEachKey([&](Manager& manager, const std::string& key) {
        // Keys already held are skipped, so forceLoad has an effect only on those that are not.
        if (!manager.HasResource(key, recipient))
        {
            manager.LoadResource(key, recipient, forceLoad, showLog);
        }
    });
}

void OrvelImageResLoader::LoadResourcesAsync()
{
    recipient = this;
    std::vector<std::pair<Manager*, std::string>> missing;
    ForEachKey([&](Manager& manager, const std::string& key) {
        if (!manager.HasResource(key, recipient))
        {
            missing.emplace_back(&manager, key);
        }
    });
    // On the services' host, so that a node switched off meanwhile does not stop a load half-way.
    wanted = true;
    // The raised number belongs to this load alone; an earlier one still running no longer matches
    // and stops before its next key.
    RoutineStarter::StartRoutine(LoadInTurn(this, std::move(missing), recipient, ++requests));
}

// Static, with its arguments taken by value, because the component may be destroyed while the
// routine is suspended; the Ref then tests as empty.
Routine<> OrvelImageResLoader::LoadInTurn(Ref<OrvelImageResLoader> loader,
                                          std::vector<std::pair<Manager*, std::string>> keys, Recipient recipient,
                                          int request)
{
    for (const auto& [manager, key] : keys)
    {
        // An unload or a later load has taken over: the keys left are not wanted, or that load has them in hand.
        if (!loader || loader->requests != request)
        {
            co_return;
        }
        co_await manager->LoadResourceAsync(key, recipient);
        // The state is checked again after the wait. If an unload comes while the first of two
        // keys is loading, wanted is false and that key is released on arrival, then the changed
        // number stops the loop before the second. If a new load followed the unload, wanted is
        // true and the key stays.
        if ((!loader || !loader->wanted) && manager->HasResource(key, recipient))
        {
            manager->UnLoadResource(key, recipient);
        }
    }
    // The pictures' encoded bytes and decoding rows leave holes among what stays, which the allocator would otherwise
    // keep from the system.
    if (!keys.empty())
    {
        Platform::Application::ReturnFreeMemory();
    }
}

void OrvelImageResLoader::UnloadResources()
{
    // Raised even if nothing is held yet, so that a load still under way stops.
    ++requests;
    wanted = false;
    ForEachKey([this](Manager& manager, const std::string& key) {
        if (recipient && manager.HasResource(key, recipient))
        {
            manager.UnLoadResource(key, recipient);
        }
    });
}

std::vector<std::string> OrvelImageResLoader::AllKeys() const
{
    std::vector<std::string> keys = usedGroups;
    keys.insert(keys.end(), customGroups.begin(), customGroups.end());
    return keys;
}

void OrvelImageResLoader::ForEachKey(const std::function<void(Manager&, const std::string&)>& action) const
{
    for (const std::string& entry : AllKeys())
    {
        // Only the first colon separates, so "UISprite:a:b" gives the name "a:b".
        const std::size_t colon = entry.find(':');
        if (colon == std::string::npos)
        {
            Logger.ErrorFormat("Can't parse key {0}!", entry);
            continue;
        }
        const auto type = ParseEnum<ResourceType>(std::string_view(entry).substr(0, colon), true);
        if (!type)
        {
            Logger.ErrorFormat("Key {0} names no resource type!", entry);
            return;
        }
        action(*ResManagerProvider::Get(*type), entry.substr(colon + 1));
    }
}

} // namespace OrvelEngine::UI

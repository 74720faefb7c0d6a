/*
 * Answers which keys a manager holds and supplies the resource objects that its loading rules work
 * on, for sprite groups and for single sprites. The counting, loading and unloading are left to
 * `GraphResManagerBase`, which calls back into `CreateResourceInstance` and `OnLoadEnd`. Groups
 * add listeners for the end of a load, while single sprites add operations on a whole group, which
 * pick the group's keys out of the loaded ones by prefix and then unload them one by one.
 */
#include "engine/resources/graphics/graph_res_managers.h"

#include "engine/resources/catalogue/res_paths_provider.h"
#include "engine/resources/graphics/graph_resource.h"

namespace OrvelEngine::ResourceSystem
{

GraphResManagerGeneric::GraphResManagerGeneric(ResourceType resourceType)
    : GraphResManagerBase(resourceType, {.notFound = "Resource \"{0}\" is not found!",
                                         .notLoaded = "Can't unload sprites group '{0}'. Sprites group is not loaded!",
                                         .loaded = "Sprites group '{0}' was loaded.",
                                         .unloaded = "Sprites group '{0}' was unloaded."})
{
}

bool GraphResManagerGeneric::HasResource(const std::string& key, const Recipient& recipient) const
{
    const RefCounter* refs = FindRefs(key);
    // Without a recipient, a key that is present at all is enough; with one, that recipient must
    // hold a reference itself.
    return refs && (!recipient || refs->HasReference(recipient));
}

std::vector<std::string> GraphResManagerGeneric::GetKeys() const
{
    return ResPathsProvider::Instance().GetResourcesKeys(resourceType);
}

void GraphResManagerGeneric::SubscribeToResourceLoadEnd(const std::string& key, const LoadEndAction& action)
{
    // The entry is created on the first subscription, so listeners may come before the load
    // starts. It stays after the load ends, and later loads of the key notify the same listeners.
    loadEndEvents[key].AddListener(action);
}

void GraphResManagerGeneric::UnsubscribeFromResourceLoadEnd(const std::string& key, const LoadEndAction& action)
{
    if (auto* event = FindValue(loadEndEvents, key))
    {
        event->RemoveListener(action);
    }
}

std::shared_ptr<GraphResourceAbstract> GraphResManagerGeneric::CreateResourceInstance(const std::string& key) const
{
    return std::make_shared<GraphResource>(CompositeKey(key), resourceType);
}

void GraphResManagerGeneric::OnLoadEnd(const std::string& key)
{
    // A key that nobody subscribed to has no entry, and the lookup does not create one.
    if (const auto* event = FindValue(loadEndEvents, key))
    {
        event->Invoke(key);
    }
}

GraphSpriteResManager::GraphSpriteResManager()
    : GraphResManagerBase(ResourceType::Sprite, {.notFound = "Resource '{0}' is not found!",
                                                 .notLoaded = "Can't unload sprite '{0}'. Sprite is not loaded!",
                                                 .loaded = "Sprite '{0}' was loaded.",
                                                 .unloaded = "Sprite '{0}' was unloaded."})
{
}

bool GraphSpriteResManager::HasResource(const std::string& key, const Recipient& recipient) const
{
    // A malformed key counts as not present, so it is never looked up. Unlike with groups, the
    // recipient goes to the counter even when it is empty.
    const RefCounter* refs = CompositeKey::ValidateInputKey(key) ? FindRefs(key) : nullptr;
    return refs && refs->HasReference(recipient);
}

std::vector<std::string> GraphSpriteResManager::GetKeys() const
{
    return ResPathsProvider::Instance().GetResourcesKeys(ResourceType::SceneSprite);
}

bool GraphSpriteResManager::HasGroup(const std::string& group) const
{
    const auto keys = GetGroupKeys(group);
    return keys && !keys->empty();
}

bool GraphSpriteResManager::UnLoadResourceByGroup(const std::string& group, const Recipient& recipient, bool force,
                                                  bool showLog)
{
    const auto keys = GetGroupKeys(group, recipient);
    if (!keys)
    {
        return false;
    }
    if (keys->empty() && showLog)
    {
        Logger().WarningFormat("Can't unload sprite group '{0}'. Sprite group is not loaded!", group);
    }
    // The keys are a list of their own, so unloading can drop records without disturbing the loop.
    // `|=` does not short-circuit: the remaining sprites are still unloaded after the first
    // success.
    bool unloadedAny = false;
    for (const std::string& key : *keys)
    {
        unloadedAny |= UnLoadResource(key, recipient, force, showLog);
    }
    return unloadedAny;
}

std::optional<std::vector<std::string>> GraphSpriteResManager::GetGroupKeys(const std::string& group,
                                                                            const Recipient& recipient,
                                                                            bool showLog) const
{
    if (CompositeKey::HasDelimiter(group))
    {
        if (showLog)
        {
            Logger().WarningFormat("Sprite group name '{0}' is wrong!", group);
        }
        // Nothing means a wrong name, while an empty list means a proper name with no matching
        // sprites. `UnLoadResourceByGroup` warns about the second case itself.
        return std::nullopt;
    }
    // The delimiter belongs to the prefix, so that group "Props" gives "props:" and matches
    // "props:lamp" but not "props2:lamp". Lower case is needed because `starts_with` is
    // case-sensitive and the kept keys are in lower case.
    const std::string prefix = Strings::ToLower(group) + CompositeKey::delimiter;
    std::vector<std::string> keys = GetLoadedKeys();
    std::erase_if(keys, [&](const std::string& key) {
        return !key.starts_with(prefix) || (recipient && !HasResource(key, recipient));
    });
    return keys;
}

std::shared_ptr<GraphResourceAbstract> GraphSpriteResManager::CreateResourceInstance(const std::string& key) const
{
    // `GetGroupKeys` relies on this lowering when it compares prefixes.
    return std::make_shared<SpriteResource>(CompositeKey(Strings::ToLower(key)));
}

} // namespace OrvelEngine::ResourceSystem

/*
 * Keeps the loaded groups by key, each with its references, and runs the blocking and the waiting
 * load through the same steps. Join first tries to add a reference to what is loaded; failing
 * that, BeginLoad checks the key and collects the names, the derived manager loads each file, and
 * EndLoad stores the group and joins it. A group enters the map only at that last step, so a
 * failed load leaves no entry behind. Waiting loads are also noted in a list of their own, through
 * which an unload can reach them before they have an entry.
 */
#include "engine/resources/media/media_res_manager.h"

#include "engine/core/logger.h"
#include "engine/resources/bundles/resource_helper.h"
#include "engine/resources/catalogue/res_paths_provider.h"

#include <algorithm>
#include <vector>

namespace OrvelEngine::ResourceSystem
{

namespace
{

/// The share of a load's progress that its files make up.
constexpr float FilesShare = 0.9f;

} // namespace

std::shared_ptr<MediaResource> MediaResourceGroup::FindItem(std::string_view name) const
{
    // The search is linear and the first match wins when a list names a file twice.
    const auto found = std::ranges::find(items, name, [](const auto& item) { return item->Key(); });
    return found == items.end() ? nullptr : *found;
}

std::string MediaResourceGroup::ToString() const
{
    std::vector<std::string> names;
    for (const auto& item : items)
    {
        names.push_back(item->Key());
    }
    return Strings::Join(names, ", ");
}

void MediaResourceGroup::Add(std::shared_ptr<MediaResource> item)
{
    // Dropping null here lets the other methods use each item unchecked, and makes an empty group
    // mean that no file could be loaded.
    if (item)
    {
        items.push_back(std::move(item));
    }
}

void MediaResourceGroup::Unload()
{
    for (const auto& item : items)
    {
        // Clearing the list only drops the group's own pointers, so each item is told to let go of
        // its data for the sake of those who still hold it.
        item->Unload();
    }
    items.clear();
}

MediaResManager::MediaResManager(ResourceType resourceType, std::string_view listFileName,
                                 std::string_view notLoadedFormat)
    : resourceType(resourceType), listFileName(listFileName), notLoadedFormat(notLoadedFormat)
{
}

std::shared_ptr<MediaResourceGroup> MediaResManager::GetResourceGroup(const std::string& key) const
{
    const CompositeKey parsed(key);
    // A key that names a file skips the lookup and ends in the error, even when that file is
    // loaded.
    if (const Entry* entry = parsed.HasResourceName() ? nullptr : FindValue(entries, parsed.FullKey()))
    {
        return entry->group;
    }
    LogError(Format("{0} group \"{1}\" isn't found", resourceType, key));
    return nullptr;
}

std::shared_ptr<IResource> MediaResManager::FindResource(const std::string& key) const
{
    // Read on every play of a sound: the key's parts are looked at where they stand, as CompositeKey splits them.
    const std::string_view whole = key;
    // For "music:theme" the group is "music", the name "theme" and the full key the whole text.
    // For "music" alone the name is empty and the full key is the group.
    const std::size_t split = whole.find(CompositeKey::delimiter);
    const std::string_view group = whole.substr(0, split);
    const std::string_view name = split == std::string_view::npos ? std::string_view() : whole.substr(split + 1);
    const std::string_view fullKey = name.empty() ? group : whole;
    const bool valid = CompositeKey::ValidateInputKey(whole);
    // The file loaded on its own is tried first, then the group loaded whole: "music:theme", then
    // "music". An invalid key finds no entry in either round and ends in the error.
    for (const std::string_view entryKey : {fullKey, group})
    {
        const Entry* entry = valid ? FindValue(entries, entryKey) : nullptr;
        if (auto item = entry ? entry->group->FindItem(name) : nullptr)
        {
            return item;
        }
    }
    LogError(Format("{0} \"{1}\" isn't found", resourceType, key));
    return nullptr;
}

bool MediaResManager::LoadResource(const std::string& key, const Recipient& recipient, bool forceLoad, bool)
{
    const CompositeKey parsed(key);
    if (!parsed.Valid())
    {
        return false;
    }
    auto resource = Join(parsed, recipient, forceLoad);
    // BeginLoad runs only when Join found nothing. It has changed no entry when it gives nothing,
    // so the method then just returns false.
    if (const auto load = resource ? std::nullopt : BeginLoad(parsed, false))
    {
        for (const std::string& name : load->names)
        {
            load->group->Add(LoadItem(load->folder, name));
        }
        resource = EndLoad(parsed, recipient, *load);
    }
    if (resource)
    {
        Events().OnResourceLoaded.Invoke(resource.get());
    }
    return resource != nullptr;
}

Routine<> MediaResManager::LoadResourceAsync(std::string key, Recipient recipient, bool forceLoad, bool)
{
    const CompositeKey parsed(key);
    if (!parsed.Valid())
    {
        co_return;
    }
    auto resource = Join(parsed, recipient, forceLoad);
    if (const auto load = resource ? std::nullopt : BeginLoad(parsed, true))
    {
        // This coroutine holds the only lasting pointer, and the manager's list a weak one. The
        // note must be in the list before the first wait, or an unload during that wait would miss
        // this load.
        const auto awaited = std::make_shared<AwaitedLoad>(AwaitedLoad{parsed.FullKey(), recipient});
        awaitedLoads.push_back(awaited);
        // All at once, as each may wait for a worker that reads its file, and kept in the list's order.
        std::vector<Routine<std::shared_ptr<MediaResource>>> items;
        items.reserve(load->names.size());
        for (const std::string& name : load->names)
        {
            items.push_back(LoadItemAsync(load->folder, name));
        }
        float progress = 0;
        for (auto& item : items)
        {
            load->group->Add(co_await item);
            // With four names each file adds 0.225, which makes 0.9 after the last one; the final
            // 1 is sent below. A file that failed counts too. With no names the loop doesn't run,
            // so nothing is divided by zero.
            progress += FilesShare / static_cast<float>(load->names.size());
            Events().OnLoadingProgress.Invoke(resourceType, parsed.FullKey(), progress);
        }
        // During the waits the recipient may have let go of the key, and someone else may have loaded it, or one that
        // rules it out.
        if (!awaited->released)
        {
            // Never forced here, even if the caller asked for it: that was done before the waits,
            // and forcing again would throw out what someone else has loaded since. If this finds
            // an entry, the group read here is dropped.
            resource = Join(parsed, recipient, false);
        }
        if (!awaited->released && !resource && ValidateNewGroup(parsed))
        {
            resource = EndLoad(parsed, recipient, *load);
        }
    }
    Events().OnLoadingProgress.Invoke(resourceType, parsed.FullKey(), 1);
    if (resource)
    {
        Events().OnResourceLoaded.Invoke(resource.get());
    }
}

bool MediaResManager::UnLoadResource(const std::string& key, const Recipient& recipient, bool force, bool)
{
    const std::string fullKey = CompositeKey(key).FullKey();
    // A load under way for the recipient keeps nothing for it when it ends.
    const bool releasedLoad = ReleaseAwaitedLoads(fullKey, recipient, force);
    const auto found = entries.find(fullKey);
    if (found == entries.end())
    {
        if (!releasedLoad)
        {
            LogError(Format(notLoadedFormat, key));
        }
        return releasedLoad;
    }
    // The recipient's load was let go, but the entry belongs to others who loaded the key
    // meanwhile. Going on would have RemoveReference log an error about a reference that the
    // recipient never had.
    if (!force && releasedLoad && !found->second.refs.HasReference(recipient))
    {
        return true;
    }
    UnloadEntry(found, recipient, force);
    return true;
}

void MediaResManager::UnloadEntry(IgnoreCaseMap<Entry>::iterator found, const Recipient& recipient, bool force)
{
    Entry& entry = found->second;
    // The count matters only after a reference was really removed. With two holders the first
    // unload leaves one and keeps the group, and the second leaves none and frees it.
    if (force || (entry.refs.RemoveReference(recipient) && entry.refs.Count() == 0))
    {
        // Emptied before the entry goes, since others may still hold the group itself. After the
        // erase neither the iterator nor the entry may be used.
        entry.group->Unload();
        entries.erase(found);
    }
}

std::vector<std::string> MediaResManager::GetKeys() const
{
    return ResPathsProvider::Instance().GetResourcesKeys(resourceType);
}

std::vector<std::string> MediaResManager::GetLoadedKeys() const
{
    std::vector<std::string> keys;
    // A load still under way is not among these, as its entry is made only when it ends.
    for (const auto& [key, entry] : entries)
    {
        keys.push_back(key);
    }
    return keys;
}

const RefCounter* MediaResManager::FindRefs(const std::string& key) const
{
    const Entry* entry = FindValue(entries, CompositeKey(key).FullKey());
    // Points into the entry, so it must not be kept past an unload of the key.
    return entry ? &entry->refs : nullptr;
}

/// The group for a group's key, the file for a file's.
std::shared_ptr<IResource> MediaResManager::FindLoaded(const CompositeKey& key) const
{
    const Entry* entry = FindValue(entries, key.FullKey());
    if (entry && key.HasResourceName())
    {
        // An entry under a file's key has exactly one item: BeginLoad gives it one name, and
        // EndLoad stores no empty group.
        return entry->group->Resources().front();
    }
    return entry ? entry->group : nullptr;
}

/// Adds a reference to what is loaded under the key. Null means that there is a load to do.
std::shared_ptr<IResource> MediaResManager::Join(const CompositeKey& key, const Recipient& recipient, bool forceLoad)
{
    Entry* entry = FindValue(entries, key.FullKey());
    if (!entry)
    {
        return nullptr;
    }
    if (forceLoad)
    {
        // The loads of others under way go on, and join the group loaded anew.
        UnloadEntry(entries.find(key.FullKey()), recipient, true);
        return nullptr;
    }
    // A recipient that already holds the key gains no second reference but still gets the
    // resource, so a single unload undoes repeated loads.
    entry->refs.AddReference(recipient);
    return FindLoaded(key);
}

bool MediaResManager::ValidateNewGroup(const CompositeKey& key) const
{
    const std::string filePrefix = key.GroupName() + CompositeKey::delimiter;
    for (const auto& [loadedKey, entry] : entries)
    {
        // Loading "music:theme" is refused while "music" is loaded, and "music" while
        // "music:theme" is. The delimiter in the prefix keeps "music2:theme" out of it, and two
        // single files of one group get along.
        if (key.HasResourceName() ? Strings::EqualsIgnoreCase(loadedKey, key.GroupName())
                                  : loadedKey.starts_with(filePrefix))
        {
            LogError(
                Format("Can't create a new group \"{0}\". {1} group \"{2}\" exists.", key, resourceType, loadedKey));
            return false;
        }
    }
    return true;
}

std::optional<MediaResManager::PendingLoad> MediaResManager::BeginLoad(const CompositeKey& key, bool async) const
{
    const auto folder = ValidateNewGroup(key)
                            ? ResPathsProvider::Instance().GetResourcePath(resourceType, key.GroupName())
                            : std::nullopt;
    if (!folder)
    {
        return std::nullopt;
    }
    PendingLoad load{*folder, {}, CreateGroup(resourceType, key.FullKey())};
    load.group->MarkLoadStarted(async);
    if (key.HasResourceName())
    {
        load.names = {key.ResourceName()};
    }
    else if (auto listed = ResourceHelper::ReadStringsList(*folder + std::string(listFileName)))
    {
        // Without a readable list the names stay empty, and the load fails in EndLoad, which logs
        // it.
        load.names = std::move(*listed);
    }
    return load;
}

std::shared_ptr<IResource> MediaResManager::EndLoad(const CompositeKey& key, const Recipient& recipient,
                                                    const PendingLoad& load)
{
    // One file is enough: if two of five fail, the group is kept with three.
    if (load.group->Resources().empty())
    {
        LogError(Format("Can't load resource by key \"{0}\"", key));
        return nullptr;
    }
    load.group->MarkLoaded();
    // Creates the entry with no references, and Join then adds the first. The callers make sure
    // beforehand that the key has no entry, and the call must not force, or it would unload the
    // group just stored.
    entries[key.FullKey()].group = load.group;
    return Join(key, recipient, false);
}

bool MediaResManager::ReleaseAwaitedLoads(const std::string& fullKey, const Recipient& recipient, bool force)
{
    // With the ended loads gone first, each lock below gives a live object.
    std::erase_if(awaitedLoads, [](const std::weak_ptr<AwaitedLoad>& load) { return load.expired(); });
    bool released = false;
    for (const std::weak_ptr<AwaitedLoad>& held : awaitedLoads)
    {
        const auto load = held.lock();
        // A load already let go doesn't count again, so a second unload finds nothing. The
        // recipient must not be empty, because two empty ones compare equal.
        if (!load->released && Strings::EqualsIgnoreCase(load->key, fullKey) &&
            (force || (recipient && load->recipient == recipient)))
        {
            load->released = true;
            released = true;
        }
    }
    return released;
}

void MediaResManager::LogMissingAsset(const std::string& asset) const
{
    LogError(Format("Can't load asset \"{0}\"", asset));
}

void MediaResManager::LogError(const std::string& message) const
{
    // The type is taken from the object at run time, so the message comes under the concrete
    // manager's class.
    ConsoleLogger(typeid(*this)).Error(message);
}

} // namespace OrvelEngine::ResourceSystem

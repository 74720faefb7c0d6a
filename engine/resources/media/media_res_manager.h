#pragma once

#include "engine/resources/composite_key.h"
#include "engine/resources/ref_counter.h"
#include "engine/resources/res_manager.h"
#include "platform/text/maps.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace OrvelEngine::ResourceSystem
{

/// One sound or video. Its `Key` is its name within its group.
class MediaResource : public ResourceBase
{
public:
    /// Lets go of the data, even while someone still holds this object.
    virtual void Unload() = 0;

protected:
    using ResourceBase::ResourceBase;
};

/// The sounds or videos that were loaded under one key.
template <class Item>
class IMediaResourceGroup : public virtual IResource
{
public:
    /// In the order of the group's list; none once the group is unloaded.
    virtual std::vector<std::shared_ptr<Item>> Items() const = 0;
};

/// The view of a manager of sounds or videos that hands out whole groups in place of single files.
template <class Item>
class IResManager<IMediaResourceGroup<Item>> : public virtual IResManager<IResource>
{
public:
    /// The group that was loaded whole under this key. Logs an error and gives null when there is none.
    std::shared_ptr<IMediaResourceGroup<Item>> GetResource(const std::string& key) const
    {
        return std::dynamic_pointer_cast<IMediaResourceGroup<Item>>(FindGroup(key));
    }

protected:
    virtual std::shared_ptr<IResource> FindGroup(const std::string& key) const = 0;
};

/// A group as its manager fills and empties it.
class MediaResourceGroup : public ResourceBase
{
public:
    MediaResourceGroup(ResourceType type, std::string key) : ResourceBase(type, std::move(key)) {}

    const std::vector<std::shared_ptr<MediaResource>>& Resources() const { return items; }
    /// The name's case counts.
    std::shared_ptr<MediaResource> FindItem(std::string_view name) const;
    /// The items' names.
    std::string ToString() const override;

    /// Null stands for a file that is left out.
    void Add(std::shared_ptr<MediaResource> item);
    void Unload();

private:
    std::vector<std::shared_ptr<MediaResource>> items;
};

/// The rules shared by the managers of sounds and of videos, whose files lie in the bundles, a folder to a group.
///
/// The key "group" loads everything in the folder's list and "group:name" one file. A group is loaded either whole or
/// file by file, never both ways at once; `GetResource` finds a file in both. Files that fail are left out.
class MediaResManager : public virtual IResManager<IResource>
{
public:
    bool LoadResource(const std::string& key, const Recipient& recipient, bool forceLoad = false,
                      bool showLog = true) override;
    Routine<> LoadResourceAsync(std::string key, Recipient recipient, bool forceLoad = false,
                                bool showLog = true) override;
    /// True also when the resource stays for others, and when it only lets go of the recipient's load under way.
    bool UnLoadResource(const std::string& key, const Recipient& recipient, bool force = false,
                        bool showLog = true) override;
    std::vector<std::string> GetKeys() const override;
    std::vector<std::string> GetLoadedKeys() const override;

protected:
    /// `notLoadedFormat` words the error for unloading a key that is not loaded.
    MediaResManager(ResourceType resourceType, std::string_view listFileName, std::string_view notLoadedFormat);

    virtual std::shared_ptr<MediaResourceGroup> CreateGroup(ResourceType type, std::string key) const = 0;
    /// Both give null for a file that is to be left out.
    virtual std::shared_ptr<MediaResource> LoadItem(const std::string& folder, const std::string& name) = 0;
    virtual Routine<std::shared_ptr<MediaResource>> LoadItemAsync(std::string folder, std::string name) = 0;

    std::shared_ptr<IResource> FindResource(const std::string& key) const override;
    std::shared_ptr<MediaResourceGroup> GetResourceGroup(const std::string& key) const;
    /// Null unless exactly this key was loaded.
    const RefCounter* FindRefs(const std::string& key) const;
    void LogMissingAsset(const std::string& asset) const;

private:
    struct Entry
    {
        std::shared_ptr<MediaResourceGroup> group;
        RefCounter refs;
    };

    /// What one load is to read, and what it has read so far.
    struct PendingLoad
    {
        std::string folder;
        std::vector<std::string> names;
        std::shared_ptr<MediaResourceGroup> group;
    };

    /// The recipient of a load over frames that has not ended, whose group is not kept yet. An unload meanwhile lets
    /// go of the load, which then keeps nothing for it.
    struct AwaitedLoad
    {
        std::string key;
        Recipient recipient;
        bool released = false;
    };

    std::shared_ptr<IResource> FindLoaded(const CompositeKey& key) const;
    std::shared_ptr<IResource> Join(const CompositeKey& key, const Recipient& recipient, bool forceLoad);
    bool ValidateNewGroup(const CompositeKey& key) const;
    /// Drops the recipient's reference, or all of them by force, and frees the group when none is left.
    void UnloadEntry(IgnoreCaseMap<Entry>::iterator found, const Recipient& recipient, bool force);
    std::optional<PendingLoad> BeginLoad(const CompositeKey& key, bool async) const;
    std::shared_ptr<IResource> EndLoad(const CompositeKey& key, const Recipient& recipient, const PendingLoad& load);
    /// Lets go of the loads under way of the key for the recipient, or for everyone by force. False when there was
    /// none.
    bool ReleaseAwaitedLoads(const std::string& fullKey, const Recipient& recipient, bool force);
    void LogError(const std::string& message) const;

    ResourceType resourceType;
    std::string_view listFileName;
    std::string_view notLoadedFormat;
    IgnoreCaseMap<Entry> entries;
    /// Held by the loads themselves, so that one given up by whoever waited for it drops out by itself.
    std::vector<std::weak_ptr<AwaitedLoad>> awaitedLoads;
};

/// Gives those rules their two typed views: of single files, which is the default, and of whole groups.
template <class Item>
class TypedMediaResManager : public MediaResManager,
                             public IResManager<Item>,
                             public IResManager<IMediaResourceGroup<Item>>
{
public:
    using IResManager<Item>::GetResource;

protected:
    using MediaResManager::MediaResManager;

private:
    class Group final : public MediaResourceGroup, public IMediaResourceGroup<Item>
    {
    public:
        using MediaResourceGroup::MediaResourceGroup;

        std::vector<std::shared_ptr<Item>> Items() const override
        {
            std::vector<std::shared_ptr<Item>> typed;
            for (const auto& resource : Resources())
            {
                typed.push_back(std::dynamic_pointer_cast<Item>(resource));
            }
            return typed;
        }
    };

    std::shared_ptr<MediaResourceGroup> CreateGroup(ResourceType type, std::string key) const override
    {
        return std::make_shared<Group>(type, std::move(key));
    }

    std::shared_ptr<IResource> FindGroup(const std::string& key) const override { return GetResourceGroup(key); }
};

} // namespace OrvelEngine::ResourceSystem

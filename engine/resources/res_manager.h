#pragma once

#include "engine/core/events.h"
#include "engine/resources/recipient.h"
#include "engine/resources/resource.h"
#include "platform/routines/routine.h"

#include <memory>
#include <string>
#include <vector>

namespace OrvelEngine::ResourceSystem
{

struct ResourceManagerEvents
{
    /// The type, the key, and how far its asynchronous load is. Every such load ends with 1, even one that failed.
    OrvelEvent<ResourceType, const std::string&, float> OnLoadingProgress;
    /// After each load that succeeded, also one that only added a reference.
    OrvelEvent<IResource*> OnResourceLoaded;
};

template <class T>
class IResManager;

/// Owns the resources of one type. A resource is loaded for a recipient and stays until the last recipient has
/// unloaded it. `showLog` governs information and warnings; errors are always logged. Main thread only.
template <>
class IResManager<IResource> : public virtual Object
{
public:
    using LoadEndAction = Callback<void(const std::string&)>;

    /// Logs an error and gives null when the key is not loaded.
    std::shared_ptr<IResource> GetResource(const std::string& key) const { return FindResource(key); }
    /// Whether the key is loaded and the recipient holds it. The managers of sprite groups and of sounds also take
    /// no recipient, and then ask only whether it is loaded.
    virtual bool HasResource(const std::string& key, const Recipient& recipient = {}) const = 0;

    /// A key that is loaded only gains a reference. With `forceLoad` it is loaded anew, for this recipient alone.
    virtual bool LoadResource(const std::string& key, const Recipient& recipient, bool forceLoad = false,
                              bool showLog = true) = 0;
    virtual Routine<> LoadResourceAsync(std::string key, Recipient recipient, bool forceLoad = false,
                                        bool showLog = true) = 0;

    /// With `force` the resource goes whoever holds it.
    virtual bool UnLoadResource(const std::string& key, const Recipient& recipient, bool force = false,
                                bool showLog = true) = 0;
    /// Unloads every loaded key. True when there was one.
    bool UnLoadAllResources(const Recipient& recipient, bool force = false, bool showLog = true);

    /// The keys that the catalogue knows.
    virtual std::vector<std::string> GetKeys() const = 0;
    virtual std::vector<std::string> GetLoadedKeys() const = 0;

    /// Hears the key after each load of it that completes. Only the managers of sprite groups offer this; calling it
    /// on another is a programming error.
    virtual void SubscribeToResourceLoadEnd(const std::string& key, const LoadEndAction& action);
    virtual void UnsubscribeFromResourceLoadEnd(const std::string& key, const LoadEndAction& action);

    ResourceManagerEvents& Events() { return events; }

protected:
    virtual std::shared_ptr<IResource> FindResource(const std::string& key) const = 0;

private:
    ResourceManagerEvents events;
};

/// A manager whose resources are a T. It is also a manager of `T::BaseResource`, and so on down to `IResource`.
template <class T>
class IResManager : public virtual IResManager<typename T::BaseResource>
{
public:
    std::shared_ptr<T> GetResource(const std::string& key) const
    {
        return std::dynamic_pointer_cast<T>(this->FindResource(key));
    }
};

} // namespace OrvelEngine::ResourceSystem

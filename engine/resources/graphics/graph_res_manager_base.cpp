/*
 * Loads, shares and unloads graphic resources, with one record per manager key that holds the
 * resource, its reference count and the handle of a load running over frames. Both load methods go
 * through `Acquire`, which finds or creates the record, and a finished load goes through
 * `CompleteLoad`, which drops the record if the load failed. A load may call code that unloads its
 * own resource, so the methods ask `RecordOf` again after such steps instead of trusting an
 * earlier pointer.
 */
#include "engine/resources/graphics/graph_res_manager_base.h"

#include "engine/resources/composite_key.h"
#include "engine/resources/graphics/atlas_pictures_ahead.h"

namespace OrvelEngine::ResourceSystem
{

namespace
{

/// The key that a request's resource is kept under: one whose name part is empty, such as "hud:", names its group.
/// A view into the request's key, so that looking a resource up, as every sprite set does, takes nothing from the
/// heap.
std::string_view KeptKey(const std::string& key)
{
    return CompositeKey::FullKeyOf(key);
}

} // namespace

GraphResManagerBase::GraphResManagerBase(ResourceType resourceType, const Wording& wording)
    : resourceType(resourceType), wording(wording)
{
}

bool GraphResManagerBase::LoadResource(const std::string& key, const Recipient& recipient, bool forceLoad, bool showLog)
{
    const auto [resource, isNew] = Acquire(key, recipient, forceLoad);
    if (isNew)
    {
        resource->Load(ShowsResourceLog(showLog));
        CompleteLoad(*resource, showLog);
    }
    else
    {
        // An existing record may still be loading over frames. This caller needs the resource at
        // once, so that load is finished on the spot.
        FinishLoadNow(*resource);
    }
    // No record here means that the load failed or the resource was unloaded meanwhile; the loaded
    // event is then not sent.
    if (!RecordOf(*resource))
    {
        return false;
    }
    Events().OnResourceLoaded.Invoke(resource.get());
    return true;
}

// The key and recipient are taken by value because the routine can outlive the caller's arguments.
Routine<> GraphResManagerBase::LoadResourceAsync(std::string key, Recipient recipient, bool forceLoad, bool showLog)
{
    const auto [resource, isNew] = Acquire(key, recipient, forceLoad);
    if (isNew)
    {
        // The callback is given to the resource it refers to, so it captures a weak pointer; a
        // strong one would let the resource keep itself alive.
        resource->OnLoadDemanded({this, [this, weak = std::weak_ptr(resource)] {
                                      if (const auto demanded = weak.lock())
                                      {
                                          FinishLoadNow(*demanded);
                                      }
                                  }});
        // Set before the load starts, because `FinishLoadNow` reads it and may be called from
        // within the load's first step.
        RecordOf(*resource)->showLog = showLog;
        // The load belongs to the manager, because others may come to rely on it.
        const RoutineHandle load = StartRoutine(this, RunLoad(resource, showLog));
        // The first step may already have removed the record. The handle then has no place to be
        // kept, and the load is stopped.
        if (Record* record = RecordOf(*resource))
        {
            record->load = load;
            co_await load;
        }
        else
        {
            load.Stop();
        }
    }
    else
    {
        Events().OnLoadingProgress.Invoke(resourceType, resource->ManagerKey(), 1);
    }

    Events().OnLoadingProgress.Invoke(resourceType, key, 1);
    // Looked up anew, since the record may have been erased while this routine waited.
    if (RecordOf(*resource))
    {
        Events().OnResourceLoaded.Invoke(resource.get());
    }
}

// Without `force` the result is false if the recipient held no reference, and true if it did, even
// when other holders keep the resource loaded. With `force` the count is ignored and the resource
// goes at once.
bool GraphResManagerBase::UnLoadResource(const std::string& key, const Recipient& recipient, bool force, bool showLog)
{
    const auto found = records.find(KeptKey(key));
    if (found == records.end())
    {
        if (showLog)
        {
            Logger().WarningFormat(wording.notLoaded, key);
        }
        return false;
    }
    if (!force)
    {
        RefCounter& refs = found->second.refs;
        if (!refs.RemoveReference(recipient))
        {
            return false;
        }
        if (refs.Count() > 0)
        {
            return true;
        }
    }

    if (showLog)
    {
        Logger().InfoFormat(wording.unloaded, key);
    }
    // The record leaves the map before the load is stopped and the resource unloaded, so code that
    // these calls reach finds no half-unloaded entry. The local copy keeps the resource alive
    // until the end.
    const Record record = std::move(found->second);
    records.erase(found);
    // Stopped before `Unload`, so that the load does not go on working on a resource that has been
    // unloaded.
    record.load.Stop();
    record.resource->Unload();
    return true;
}

// Creates an instance outside the records, first for its manager key and then to find its atlases.
// If the key has a record, or a living holder already decodes it, the instance is dropped.
void GraphResManagerBase::DecodeAhead(const std::string& key, AtlasPicturesAhead& pictures) const
{
    auto resource = CreateResourceInstance(key);
    if (FindValue(records, resource->ManagerKey()) || AtlasPicturesAhead::Decodes(resourceType, resource->ManagerKey()))
    {
        return;
    }
    const std::vector<ZipPackedAtlas> atlases = resource->FindAtlases();
    // `pictures` takes the instance over and unloads it in its destructor, so no record or
    // reference count is involved.
    pictures.Start(std::move(resource), atlases);
}

bool GraphResManagerBase::LoadsOverFrames() const
{
    return std::ranges::any_of(records, [](const auto& entry) { return entry.second.load.IsRunning(); });
}

std::vector<std::string> GraphResManagerBase::GetLoadedKeys() const
{
    std::vector<std::string> keys;
    for (const auto& [key, record] : records)
    {
        keys.push_back(key);
    }
    return keys;
}

std::shared_ptr<IResource> GraphResManagerBase::FindResource(const std::string& key) const
{
    if (const Record* record = FindValue(records, KeptKey(key)))
    {
        return record->resource;
    }
    Logger().ErrorFormat(wording.notFound, key);
    return nullptr;
}

const RefCounter* GraphResManagerBase::FindRefs(const std::string& key) const
{
    const Record* record = FindValue(records, KeptKey(key));
    // The pointer leads into the record and is valid until the resource is unloaded. Unlike
    // `FindResource`, a miss is not logged.
    return record ? &record->refs : nullptr;
}

GraphResManagerBase::Acquired GraphResManagerBase::Acquire(const std::string& key, const Recipient& recipient,
                                                           bool forceLoad)
{
    // An instance is made even for a key already held, because the manager key is read from it.
    // `emplace` then leaves an existing record as it is and the new instance is dropped.
    const auto fresh = CreateResourceInstance(key);
    if (forceLoad && records.contains(fresh->ManagerKey()))
    {
        // The old record goes with all its references. If A and B held the resource and C forces a
        // load, the new record starts with C alone.
        UnLoadResource(fresh->ManagerKey(), recipient, true, true);
    }
    const auto [entry, isNew] = records.emplace(fresh->ManagerKey(), {fresh, {}, {}});
    entry->second.refs.AddReference(recipient);
    return {entry->second.resource, isNew};
}

/// Null once the resource has been unloaded, even if another has taken its key.
GraphResManagerBase::Record* GraphResManagerBase::RecordOf(const GraphResourceAbstract& resource)
{
    Record* record = FindValue(records, resource.ManagerKey());
    // Comparing addresses tells this resource from a later one loaded under the same key.
    return record && record->resource.get() == &resource ? record : nullptr;
}

Routine<> GraphResManagerBase::RunLoad(std::shared_ptr<GraphResourceAbstract> resource, bool showLog)
{
    const Callback<void(float)> onProgress(this, [this, key = resource->Key()](float progress) {
        Events().OnLoadingProgress.Invoke(resourceType, key, progress);
    });
    co_await resource->LoadAsync(onProgress, ShowsResourceLog(showLog));
    // A load finished on demand has already been completed by `FinishLoadNow`; completing it again
    // would repeat `OnLoadEnd` and the log line.
    if (!resource->FinishedOnDemand())
    {
        CompleteLoad(*resource, showLog);
    }
}

void GraphResManagerBase::FinishLoadNow(GraphResourceAbstract& resource)
{
    Record* record = RecordOf(resource);
    if (!record)
    {
        return;
    }
    // Copied because the record may be gone by the time the load has finished.
    const bool showLog = record->showLog;
    // Stopped first: its frames hold the picture it was decoding, which is decoded again at once. A load asked for
    // from within its own first step has no handle yet; it ends by itself at its next wait.
    std::exchange(record->load, {}).Stop();
    if (resource.FinishLoadNow(ShowsResourceLog(showLog)))
    {
        CompleteLoad(resource, showLog);
    }
}

void GraphResManagerBase::CompleteLoad(const GraphResourceAbstract& resource, bool showLog)
{
    if (!RecordOf(resource))
    {
        return;
    }
    if (!resource.Loaded())
    {
        // A failed load is removed whoever holds it. The recipient can be null because a forced
        // unload does not look at it, and the callers learn of the failure from the absent record.
        UnLoadResource(resource.ManagerKey(), nullptr, true, false);
        return;
    }
    OnLoadEnd(resource.ManagerKey());
    if (showLog)
    {
        LoadEndLog(resource);
    }
}

void GraphResManagerBase::LoadEndLog(const GraphResourceAbstract& resource) const
{
    // `LoadedProfile` is dereferenced, so this is called after `CompleteLoad` has checked
    // `Loaded`. Finishing on demand is tested before the async mode, or such a load could be
    // reported as plain "Async".
    Logger().InfoFormat("{0}\tTime: {1:N4}s   Profile: '{2}'   Mode: {3}",
                        Format(wording.loaded, resource.ManagerKey()),
                        resource.LoadEndTime() - resource.LoadStartTime(), resource.LoadedProfile()->Name,
                        resource.FinishedOnDemand() ? "Async, finished on demand"
                        : resource.AsyncMode()      ? "Async"
                                                    : "Sync");
}

} // namespace OrvelEngine::ResourceSystem

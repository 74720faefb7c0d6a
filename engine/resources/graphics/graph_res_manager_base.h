#pragma once

#include "engine/resources/graphics/graph_resource_abstract.h"
#include "engine/resources/ref_counter.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace OrvelEngine::ResourceSystem
{

class AtlasPicturesAhead;

/// The loading and counting rules of all five graphic managers. Keys ignore case.
///
/// A key is present from the moment its load starts. A further load of it meanwhile only adds a reference and counts
/// as done, and the load goes on even if whoever started it stops waiting. A load over frames is finished at once,
/// on the main thread, when a synchronous load of its key or a request for its sprites comes before it ends.
class GraphResManagerBase : public virtual IResManager<IResource>
{
public:
    bool LoadResource(const std::string& key, const Recipient& recipient, bool forceLoad = false,
                      bool showLog = true) override;
    Routine<> LoadResourceAsync(std::string key, Recipient recipient, bool forceLoad = false,
                                bool showLog = true) override;
    bool UnLoadResource(const std::string& key, const Recipient& recipient, bool force = false,
                        bool showLog = true) override;
    std::vector<std::string> GetLoadedKeys() const override;

    /// Whether a load over frames is under way.
    bool LoadsOverFrames() const;
    /// Has `pictures` decode the atlases of a key that is neither loaded nor loading, nor decoded ahead already.
    void DecodeAhead(const std::string& key, AtlasPicturesAhead& pictures) const;

protected:
    /// The formats of the manager's log lines, each taking the key.
    struct Wording
    {
        std::string_view notFound;
        std::string_view notLoaded;
        std::string_view loaded;
        std::string_view unloaded;
    };

    GraphResManagerBase(ResourceType resourceType, const Wording& wording);

    virtual std::shared_ptr<GraphResourceAbstract> CreateResourceInstance(const std::string& key) const = 0;
    /// Whether a resource's own messages are shown, given what the caller asked for.
    virtual bool ShowsResourceLog(bool showLog) const = 0;
    virtual void OnLoadEnd(const std::string& /*key*/) {}

    std::shared_ptr<IResource> FindResource(const std::string& key) const override;
    /// Null when the key is not present.
    const RefCounter* FindRefs(const std::string& key) const;
    /// Named after the manager's class.
    ConsoleLogger Logger() const { return ConsoleLogger(typeid(*this)); }

    const ResourceType resourceType;

private:
    struct Record
    {
        std::shared_ptr<GraphResourceAbstract> resource;
        RefCounter refs;
        RoutineHandle load;
        bool showLog = true;
    };

    /// The resource that a request is for, and whether the request has to load it.
    struct Acquired
    {
        std::shared_ptr<GraphResourceAbstract> resource;
        bool isNew = false;
    };

    Acquired Acquire(const std::string& key, const Recipient& recipient, bool forceLoad);
    Record* RecordOf(const GraphResourceAbstract& resource);
    Routine<> RunLoad(std::shared_ptr<GraphResourceAbstract> resource, bool showLog);
    /// Stops the load over frames of this resource, if one is under way, and completes it now.
    void FinishLoadNow(GraphResourceAbstract& resource);
    void CompleteLoad(const GraphResourceAbstract& resource, bool showLog);
    void LoadEndLog(const GraphResourceAbstract& resource) const;

    Wording wording;
    IgnoreCaseMap<Record> records;
};

} // namespace OrvelEngine::ResourceSystem

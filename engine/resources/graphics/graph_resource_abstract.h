#pragma once

#include "engine/core/logger.h"
#include "engine/resources/graphics/graph_resource_interfaces.h"
#include "engine/resources/graphics/packed_resource_helper.h"
#include "engine/resources/graphics/packed_resource_processor.h"
#include "engine/resources/graphics/sprite_list.h"

#include <memory>
#include <string>
#include <vector>

namespace OrvelEngine::ResourceSystem
{

/// What sprite groups and single sprites share: finding their atlases in the main and the language pack, building
/// them, and letting go of it all. An object is loaded once; a reload makes a new one.
class GraphResourceAbstract : public ResourceBase, public virtual IGraphResource
{
public:
    const LayoutPositions* Layout() const override { return layout.get(); }
    std::shared_ptr<const GraphProfile> LoadedProfile() const override { return loadedProfile; }
    /// The language of the last pack that gave an atlas.
    const std::string& LoadedLocale() const { return loadedLocale; }
    /// The key under which the manager holds it.
    const std::string& ManagerKey() const { return managerKey; }

    /// Success shows as `Loaded`.
    void Load(bool showLog);
    /// Builds an atlas a frame, and reports the share done.
    Routine<> LoadAsync(Callback<void(float)> onProgress, bool showLog);
    /// Builds at once what a load over frames has left, once its routine has been stopped, and ends that load as
    /// `LoadAsync` would have. False when no such load was under way.
    bool FinishLoadNow(bool showLog);
    /// Whether the last load over frames was finished at once.
    bool FinishedOnDemand() const { return finishedOnDemand; }
    /// Called when someone asks for sprites while a load over frames is under way; it is to finish that load now.
    void OnLoadDemanded(Callback<void()> handler) { loadDemanded = std::move(handler); }
    void Unload();
    /// Opens the packs and lists the atlases that a load would build, and builds nothing. The packs stay open until
    /// `Unload`.
    std::vector<ZipPackedAtlas> FindAtlases();

protected:
    GraphResourceAbstract(ResourceType type, std::string key, std::string managerKey, std::string groupName);

    /// How the log line for a missing profile names the resource.
    virtual std::string QualifiedName() const = 0;
    /// Fills `layout` and `borders` once the profile is known. False fails the load.
    virtual bool ReadGroupFiles() = 0;
    /// With an empty locale, only the atlases that no language pack replaces.
    virtual std::vector<ZipPackedAtlas> ListAtlases(const std::shared_ptr<ZipPack>& pack,
                                                    const std::string& locale) const = 0;
    virtual void AddSprite(std::shared_ptr<LoadedSprite> sprite) = 0;
    virtual void OnAtlasesBuilt(bool /*showLog*/) {}

    const std::string& GroupName() const { return groupName; }
    /// Has a load over frames that is still under way finish now, so that what is asked for next is there.
    void DemandLoad() const;
    void ReleasePacks();
    /// Named after the resource's class.
    ConsoleLogger Logger() const { return ConsoleLogger(typeid(*this)); }

    LoadedSpritesMap loadedSprites;
    std::shared_ptr<const LayoutPositions> layout;
    SpriteBorders borders;

private:
    bool LoadZipPackedAtlases(bool showLog);
    void AppendAtlases(const std::string& packName, const std::string& listedLocale, const std::string& packLocale);
    void CreateSpritesFromAtlasData(const TextureAtlasData& atlas);
    void FinishLoad(bool showLog);

    std::string managerKey;
    std::string groupName;
    std::shared_ptr<const GraphProfile> loadedProfile;
    std::string loadedLocale;
    std::vector<ZipPackedAtlas> zipPackedAtlases;
    /// The atlases of a load over frames, while it is under way.
    std::shared_ptr<PackedResourceProcessor> building;
    Callback<void()> loadDemanded;
    bool finishedOnDemand = false;
};

} // namespace OrvelEngine::ResourceSystem

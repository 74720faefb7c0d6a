#pragma once

#include "engine/core/disposable.h"
#include "engine/resources/graphics/graph_resource_interfaces.h"
#include "engine/resources/loading/resource_load_task.h"
#include "game/merge/common/model/blocker_info.h"
#include "game/merge/common/model/stored_items.h"
#include "platform/text/maps.h"

#include <memory>
#include <set>

namespace OrvelEngine
{
class LuaScriptHelper;
}

namespace Game::MergeGames::Common
{

class IMergeGameBaseResourceManager;
class LuaFunctionCache;

using SpriteResource = std::shared_ptr<ResourceSystem::IGraphSpriteResource>;

/// A row of the resources script's table "Chains": the icon of level 3 is the sprite "Group:Id_3".
struct ChainResourceInfo
{
    std::string Group;
    std::string Id;
    int MaxLevel = 0;
};

/// The two pictures of a blocker. An order index is the picture's slot in the drawing it was cut from.
struct BlockerView
{
    Ref<IMergeGameBaseResourceManager> Resm;
    int BoxOrderIndex = 0;
    std::string BoxResourceKey;
    int NumberOrderIndex = 0;
    /// Empty when the blocker shows no number.
    std::string NumberResourceKey;
    SpriteResource BoxResource;
    SpriteResource NumberResource;

    /// Fetches whichever resource is still missing.
    void FetchResources();
};

/// Knows which sprite shows each item and blocker of a board, and keeps those sprites loaded. Failed lookups are
/// logged.
class IMergeGameBaseResourceManager : public virtual IDisposable
{
public:
    static void Describe(Type<IMergeGameBaseResourceManager>& type);

    /// What the stored board needs and has not been asked for yet.
    virtual std::vector<ResourceSystem::ResourceLoadTask> GetPreloadGraphResources() = 0;
    /// Empty for an unknown item.
    virtual std::string GetItemIconResKey(std::string_view itemKey) const = 0;
    /// Loads the sprite when it is first asked for; null when there is none.
    virtual SpriteResource GetItemIconResource(const std::string& itemKey) = 0;
    virtual std::optional<BlockerView> TryGetBlockerView(const BlockerInfo& info) = 0;
    virtual SpriteResource TryGetBlockerResource(const std::string& resKey) = 0;
    virtual const BlockerList& Blockers() const = 0;
    virtual void UnloadUnusedResources() = 0;
    virtual void UnloadAll() = 0;

    /// Whether the item has an icon in the table "Chains".
    virtual bool ValidateItem(std::string_view itemKey) const = 0;
    virtual bool ValidateItem(std::string_view type, int level) const = 0;
    /// False when "Chains" could not be read completely. Stored items would then count as unknown, so the board must
    /// be neither built nor saved.
    virtual bool IsChainsLoaded() const = 0;
};

/// The resource manager of a board, driven by a script that defines the table "Chains" and the text "Blockers".
class MergeGameBaseResourceManager : public virtual IMergeGameBaseResourceManager
{
public:
    ~MergeGameBaseResourceManager() override;

    std::vector<ResourceSystem::ResourceLoadTask> GetPreloadGraphResources() override;
    std::string GetItemIconResKey(std::string_view itemKey) const override;
    SpriteResource GetItemIconResource(const std::string& itemKey) override;
    std::optional<BlockerView> TryGetBlockerView(const BlockerInfo& info) override;
    SpriteResource TryGetBlockerResource(const std::string& resKey) override;
    const BlockerList& Blockers() const override { return blockers; }
    void UnloadUnusedResources() override;
    void UnloadAll() override;
    bool ValidateItem(std::string_view itemKey) const override;
    bool ValidateItem(std::string_view type, int level) const override;
    bool IsChainsLoaded() const override { return chainsLoaded; }
    void Dispose() override;

protected:
    /// `blockerViews` are the view keys that the board has pictures for.
    MergeGameBaseResourceManager(IStoredItems* dbAccess, StringSet blockerViews);

    /// The derived class's constructor calls this, so that the script and the log see the whole object.
    void LoadScript(std::string_view luaScriptFile);

    virtual std::string CreateBlockerResKey(int boxNumber) const = 0;
    virtual std::string CreateBlockerLevelResKey(int level, std::string_view numberStyle) const = 0;

    /// Null for an unknown chain.
    const ChainResourceInfo* FindChain(std::string_view chainName) const { return FindValue(chainsInfo, chainName); }
    /// The functions of the resources script.
    LuaFunctionCache& Functions() const { return *luaFunctionCache; }

    // A sprite that is loaded through these is held by this manager.
    ResourceSystem::ResourceLoadTask CreateLoadTask(const std::string& resKey) const;
    /// Loads the sprite unless this manager holds it already; null when that fails.
    SpriteResource LoadSprite(const std::string& resKey);
    void UnloadSprite(const std::string& resKey);

private:
    static std::string CreateChainItemResKey(const ChainResourceInfo& chain, int level);

    bool ReadChains();
    void ReadBlockers();
    /// The sprite keys of the stored blockers, or nothing when no cell is blocked.
    std::optional<std::vector<std::string>> GetUsedBlockersResKeys();

    Ref<IStoredItems> dbAccess;
    Ref<ResourceSystem::IGraphSpriteResManager> resManager;
    std::shared_ptr<LuaScriptHelper> luaScript;
    std::unique_ptr<LuaFunctionCache> luaFunctionCache;

    StringMap<ChainResourceInfo> chainsInfo;
    bool chainsLoaded = false;
    BlockerList blockers;
    StringSet blockerViews;

    /// What has been loaded or queued: sprite keys by item key, and the blockers' sprite keys.
    StringMap<std::string> itemsResources;
    std::set<std::string> blockersResources;
};

} // namespace Game::MergeGames::Common

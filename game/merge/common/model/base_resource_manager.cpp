/*
 * Finds the sprite keys for the items and blockers of a board, and records which sprites it has
 * loaded or queued. LoadScript fills the chains and the blockers from the script, and the key
 * lookups depend on them. Sprites come in either as preload tasks for the stored board or one by
 * one on demand. Both ways write to itemsResources and blockersResources, and unloading goes by
 * these two records alone, so a sprite that is missing from them would stay loaded.
 */
#include "game/merge/common/model/base_resource_manager.h"

#include "engine/core/logger.h"
#include "engine/resources/res_manager_provider.h"
#include "game/merge/common/model/data_mapper.h"
#include "game/merge/common/model/lua_function_cache.h"
#include "platform/types/type.h"

#include <algorithm>

namespace Game::MergeGames::Common
{
namespace
{

using ResourceSystem::ResourceLoadTask;

/// The styles of a blocker's number, in the order of their slots in the drawing.
constexpr std::string_view NumberStyles = "ab";
// For a blocker that shows a number, a third digit would be read as the number's style and be
// refused.
constexpr std::size_t MaxBoxDigits = 2;

// The log is named after the object's dynamic type. While a constructor runs, that is the class
// being constructed, not one derived from it.
ConsoleLogger LoggerOf(const Object& manager)
{
    return ConsoleLogger(typeid(manager));
}

} // namespace

// Needs Resm, which TryGetBlockerView sets. A repeated call asks again only for a picture that has
// a key but could not be fetched before.
void BlockerView::FetchResources()
{
    if (!BoxResource && !BoxResourceKey.empty())
    {
        BoxResource = Resm->TryGetBlockerResource(BoxResourceKey);
    }
    if (!NumberResource && !NumberResourceKey.empty())
    {
        NumberResource = Resm->TryGetBlockerResource(NumberResourceKey);
    }
}

void IMergeGameBaseResourceManager::Describe(Type<IMergeGameBaseResourceManager>& type)
{
    using Self = IMergeGameBaseResourceManager;
    // ValidateItem is overloaded, so its plain address would be ambiguous. Each lambda picks one
    // version.
    type.Base<IDisposable>()
        .Method("GetItemIconResKey", &Self::GetItemIconResKey)
        .Method("UnloadUnusedResources", &Self::UnloadUnusedResources)
        .Method("UnloadAll", &Self::UnloadAll)
        .Method("ValidateItem",
                [](Self& self, std::string_view chain, int level) { return self.ValidateItem(chain, level); })
        .Method("ValidateItem", [](Self& self, std::string_view key) { return self.ValidateItem(key); });
}

// The function cache gets a raw pointer to the script helper. The order of the members creates the
// helper first and destroys the cache first.
MergeGameBaseResourceManager::MergeGameBaseResourceManager(IStoredItems* dbAccess, StringSet blockerViews)
    : dbAccess(dbAccess),
      resManager(ResourceSystem::ResManagerProvider::GetManager<ResourceSystem::IGraphSpriteResManager>()),
      luaScript(std::make_shared<LuaScriptHelper>()),
      luaFunctionCache(std::make_unique<LuaFunctionCache>(luaScript.get())), blockerViews(std::move(blockerViews))
{
}

// Defined here because the header only declares LuaFunctionCache, and a unique_ptr needs the
// complete type to delete it.
MergeGameBaseResourceManager::~MergeGameBaseResourceManager() = default;

void MergeGameBaseResourceManager::LoadScript(std::string_view luaScriptFile)
{
    // The blockers are read only after the chains were read completely. A failure in ReadBlockers
    // does not change chainsLoaded.
    chainsLoaded = luaScript->LoadScript(luaScriptFile, this) && ReadChains();
    if (chainsLoaded)
    {
        ReadBlockers();
    }
}

// Stops at the first bad row. The rows before it stay in chainsInfo, so a lookup that succeeds
// does not prove that the table is complete; IsChainsLoaded tells that.
bool MergeGameBaseResourceManager::ReadChains()
{
    const Value global = luaScript->GetGlobal("Chains");
    const auto* chains = CastObject<LuaTable>(global.IfObject());
    if (!chains)
    {
        LoggerOf(*this).Error("Can't find table \"Chains\"");
        return false;
    }
    for (const auto& [name, value] : chains->Entries())
    {
        const auto* row = CastObject<LuaTable>(value.IfObject());
        if (!name.IfText() || !row)
        {
            LoggerOf(*this).Error("Can't read chains info");
            return false;
        }
        const auto group = LuaScriptHelper::TryGetTableValue<std::string>(*row, "GraphResGroup");
        const auto id = LuaScriptHelper::TryGetTableValue<std::string>(*row, "ResId");
        const auto maxLevel = LuaScriptHelper::TryGetTableValue<int>(*row, "MaxLevel");
        if (!group || !id || !maxLevel)
        {
            LoggerOf(*this).ErrorFormat("Can't read settings by key '{0}'", *name.IfText());
            return false;
        }
        chainsInfo[*name.IfText()] = {*group, *id, *maxLevel};
    }
    return true;
}

// An entry's place in the text is its cell index. An empty entry is therefore stored as well, as a
// cell without a blocker, to keep the later cells in place. Reading ends at the first bad entry,
// which leaves the list shorter.
void MergeGameBaseResourceManager::ReadBlockers()
{
    const Value text = luaScript->GetGlobal("Blockers");
    if (!text.IfText())
    {
        LoggerOf(*this).Error("Information about blockers is not found");
        return;
    }
    for (const std::string& entry : DataMapper::SplitString(*text.IfText(), ','))
    {
        std::optional<BlockerInfo> blocker;
        if (!BlockerInfo::TryCreate(entry, blocker))
        {
            return;
        }
        blockers.push_back(std::move(blocker));
    }
}

void MergeGameBaseResourceManager::Dispose()
{
    // The cached functions come from the script, so they go before it does.
    luaFunctionCache->DestroyCachedFunctions();
    luaScript->Dispose();
}

bool MergeGameBaseResourceManager::ValidateItem(std::string_view itemKey) const
{
    const auto parts = DataMapper::TryParseBoardItemKey(itemKey);
    return parts && ValidateItem(parts->type, parts->level);
}

bool MergeGameBaseResourceManager::ValidateItem(std::string_view type, int level) const
{
    const ChainResourceInfo* chain = FindChain(type);
    // Both ends count: with a MaxLevel of 5, levels 1 and 5 pass, while 0 and 6 fail.
    return chain && level > 0 && level <= chain->MaxLevel;
}

std::string MergeGameBaseResourceManager::CreateChainItemResKey(const ChainResourceInfo& chain, int level)
{
    return Format("{0}:{1}_{2}", chain.Group, chain.Id, level);
}

// Checks that the chain is known but not that the level is within its range; ValidateItem does
// that.
std::string MergeGameBaseResourceManager::GetItemIconResKey(std::string_view itemKey) const
{
    const auto parts = DataMapper::TryParseBoardItemKey(itemKey);
    if (const ChainResourceInfo* chain = parts ? FindChain(parts->type) : nullptr)
    {
        return CreateChainItemResKey(*chain, parts->level);
    }
    LoggerOf(*this).ErrorFormat("Couldn't get resource key for item '{0}'!", itemKey);
    return {};
}

SpriteResource MergeGameBaseResourceManager::GetItemIconResource(const std::string& itemKey)
{
    const std::string* known = FindValue(itemsResources, itemKey);
    const std::string resKey = known ? *known : GetItemIconResKey(itemKey);
    // Runs for a recorded key too, because GetPreloadGraphResources records keys whose sprites may
    // not be loaded yet. A new key is recorded only once its sprite is there, so a failed item is
    // looked up again next time.
    SpriteResource resource = resKey.empty() ? nullptr : LoadSprite(resKey);
    if (resource && !known)
    {
        itemsResources.emplace(itemKey, resKey);
    }
    return resource;
}

// Splits the view key into the box's number and the style letter. At level 3, "12a" gives box 12,
// and the letter "a" gives order index 1 for the number.
std::optional<BlockerView> MergeGameBaseResourceManager::TryGetBlockerView(const BlockerInfo& info)
{
    const std::string_view viewKey = info.ViewKey;
    if (!blockerViews.contains(viewKey))
    {
        LoggerOf(*this).ErrorFormat("TryGetBlockerView. Incorrect blocker type {0}", viewKey);
        return std::nullopt;
    }
    // A key made of digits alone makes the search return npos, and the key's size then limits the
    // count: "7" gives 1, "12a" gives 2.
    const std::size_t digits = std::min({viewKey.find_first_not_of("0123456789"), viewKey.size(), MaxBoxDigits});
    const auto boxNumber = Strings::ParseInt(viewKey.substr(0, digits));
    if (!boxNumber)
    {
        LoggerOf(*this).ErrorFormat("TryGetBlockerView. Can't parse blocker type {0}", viewKey);
        return std::nullopt;
    }

    BlockerView view;
    view.Resm = this;
    view.BoxOrderIndex = *boxNumber;
    view.BoxResourceKey = CreateBlockerResKey(*boxNumber);
    // Such a blocker shows no number, so a style letter is neither needed nor checked, and the
    // number's key stays empty.
    if (info.Level == BlockerInfo::OpenedByMerge)
    {
        return view;
    }

    // A key that ends after the digits also gives npos, so the check below covers both a missing
    // and an unknown letter.
    const std::size_t style = digits < viewKey.size() ? NumberStyles.find(viewKey[digits]) : std::string_view::npos;
    if (style == std::string_view::npos)
    {
        LoggerOf(*this).ErrorFormat("TryGetBlockerView. Number type {0} is not supported.", viewKey.substr(digits));
        return std::nullopt;
    }
    // Slots count from 1, so "b" at place 1 gets 2. The default of 0 is left for a view without a
    // number.
    view.NumberOrderIndex = static_cast<int>(style) + 1;
    view.NumberResourceKey = CreateBlockerLevelResKey(info.Level, NumberStyles.substr(style, 1));
    return view;
}

SpriteResource MergeGameBaseResourceManager::TryGetBlockerResource(const std::string& resKey)
{
    SpriteResource resource = LoadSprite(resKey);
    if (resource)
    {
        // Only a sprite that was really loaded is recorded; asking for it again adds nothing to
        // the set.
        blockersResources.insert(resKey);
    }
    return resource;
}

std::optional<std::vector<std::string>> MergeGameBaseResourceManager::GetUsedBlockersResKeys()
{
    const std::vector<int> indexes = dbAccess->GetBlockersIndexes();
    if (indexes.empty())
    {
        return std::nullopt;
    }

    std::vector<std::string> resKeys;
    for (const int index : indexes)
    {
        // A stored index may lie beyond the script's list or name a cell without a blocker there.
        // Both are passed over.
        if (index < 0 || index >= std::ssize(blockers) || !blockers[index])
        {
            continue;
        }
        if (const auto view = TryGetBlockerView(*blockers[index]))
        {
            resKeys.push_back(view->BoxResourceKey);
            if (!view->NumberResourceKey.empty())
            {
                resKeys.push_back(view->NumberResourceKey);
            }
        }
    }
    // Blockers that look alike add the same key more than once, so callers must cope with
    // duplicates.
    return resKeys;
}

std::vector<ResourceLoadTask> MergeGameBaseResourceManager::GetPreloadGraphResources()
{
    std::vector<ResourceLoadTask> tasks;
    for (const std::string& itemKey : dbAccess->ReadUsedItemsKeys())
    {
        if (itemsResources.contains(itemKey))
        {
            continue;
        }
        if (const std::string resKey = GetItemIconResKey(itemKey); !resKey.empty())
        {
            // Recorded when the task is made, not when it is done, so that a second call does not
            // queue the same item again.
            itemsResources.emplace(itemKey, resKey);
            tasks.push_back(CreateLoadTask(resKey));
        }
    }
    for (const std::string& resKey : GetUsedBlockersResKeys().value_or(std::vector<std::string>()))
    {
        // The insertion succeeds only for a key that is not recorded yet, so a picture shared by
        // several blockers gets one task.
        if (blockersResources.insert(resKey).second)
        {
            tasks.push_back(CreateLoadTask(resKey));
        }
    }
    return tasks;
}

void MergeGameBaseResourceManager::UnloadUnusedResources()
{
    const std::set<std::string> usedItems = dbAccess->ReadUsedItemsKeys();
    // The condition also unloads the sprite, so that the sprite and its record go together.
    std::erase_if(itemsResources, [&](const auto& entry) {
        const bool unused = !usedItems.contains(entry.first);
        if (unused)
        {
            UnloadSprite(entry.second);
        }
        return unused;
    });

    const auto usedBlockers = GetUsedBlockersResKeys();
    if (!usedBlockers)
    {
        return;
    }
    std::erase_if(blockersResources, [&](const std::string& resKey) {
        const bool unused = std::ranges::find(*usedBlockers, resKey) == usedBlockers->end();
        if (unused)
        {
            UnloadSprite(resKey);
        }
        return unused;
    });
}

void MergeGameBaseResourceManager::UnloadAll()
{
    // The exchange empties the record first, so later requests start afresh and a preload queues
    // these items again.
    for (const auto& [itemKey, resKey] : std::exchange(itemsResources, {}))
    {
        UnloadSprite(resKey);
    }
    for (const std::string& resKey : std::exchange(blockersResources, {}))
    {
        UnloadSprite(resKey);
    }
}

ResourceLoadTask MergeGameBaseResourceManager::CreateLoadTask(const std::string& resKey) const
{
    // Names this manager as the holder, as LoadSprite and UnloadSprite do, so that UnloadSprite
    // can find the sprite later.
    return {ResourceSystem::ResourceType::Sprite, resKey, this};
}

SpriteResource MergeGameBaseResourceManager::LoadSprite(const std::string& resKey)
{
    const bool loaded = resManager->HasResource(resKey, this) || resManager->LoadResource(resKey, this, false, false);
    return loaded ? resManager->GetResource(resKey) : nullptr;
}

void MergeGameBaseResourceManager::UnloadSprite(const std::string& resKey)
{
    // A sprite that was queued may never have been loaded.
    if (resManager && resManager->HasResource(resKey, this))
    {
        resManager->UnLoadResource(resKey, this, false, false);
    }
}

} // namespace Game::MergeGames::Common

/*
 * Builds the names of the main game's sprites and keeps a record of the emitter icons to release.
 * `emitterIcons` is that record: GetEmitterIconResource() and GetPreloadGraphResources() add to
 * it, and UnloadEmitterIcons() unloads what it lists. The blocker and emitter icon names have the
 * form "group:sprite".
 */
#include "game/merge/main/merge_game_resource_manager.h"

#include "engine/core/container.h"
#include "engine/core/paths.h"
#include "engine/persistence/locale/locale_manager.h"
#include "game/economy/constants.h"
#include "game/economy/player_game.h"
#include "game/merge/common/model/data_mapper.h"
#include "game/merge/common/model/lua_function_cache.h"
#include "game/merge/common/storage/main_db_access.h"
#include "platform/types/type.h"

namespace Game::MergeGames::MergeGame
{

void MergeGameResourceManager::Describe(Type<MergeGameResourceManager>& type)
{
    type.Base<IMergeGameResourceManager>().Constructor<>().Constant("LocaleGroupName", std::string(LocaleGroupName));
}

MergeGameResourceManager::MergeGameResourceManager()
    : MergeGameBaseResourceManager(Container::Get<IDbAccess>(), {"1a", "2b", "3b", "4", "5", "6", "7", "8", "9", "10"}),
      player(Container::Get<IPlayerGame>())
{
    LoadScript(Utils::PathCombine(Constants::MergeGameScriptsFolder(), "merge_game_res.lua"));
    LocaleManager::Instance()->LoadStrings("Assets/GameData/merge_items/items", LocaleGroupName);
}

MergeGameResourceManager::~MergeGameResourceManager()
{
    UnloadEmitterIcons();
}

Common::SpriteResource MergeGameResourceManager::GetEmitterIconResource(const std::string& chainName)
{
    const std::string key = CreateEmitterIconResKey(chainName);
    Common::SpriteResource resource = key.empty() ? nullptr : LoadSprite(key);
    if (resource)
    {
        // A failed load adds no record here, so it leaves nothing to unload.
        emitterIcons[chainName] = key;
    }
    return resource;
}

std::vector<ResourceSystem::ResourceLoadTask> MergeGameResourceManager::GetPreloadGraphResources()
{
    auto tasks = MergeGameBaseResourceManager::GetPreloadGraphResources();
    // A script that gives no value counts as a level without emitter icons.
    const std::string chainNames = TryGetEmitterResources(player->Level()).value_or("");
    for (const std::string& chainName : Common::DataMapper::SplitString(chainNames, ' '))
    {
        const std::string key = CreateEmitterIconResKey(chainName);
        // emplace() adds nothing for a chain already in the record, so "ab cd ab" queues two
        // tasks, and an icon loaded earlier queues none.
        if (!key.empty() && emitterIcons.emplace(chainName, key).second)
        {
            tasks.push_back(CreateLoadTask(key));
        }
    }
    return tasks;
}

void MergeGameResourceManager::UnloadAll()
{
    MergeGameBaseResourceManager::UnloadAll();
    UnloadEmitterIcons();
}

void MergeGameResourceManager::UnloadEmitterIcons()
{
    for (const auto& [chainName, key] : emitterIcons)
    {
        UnloadSprite(key);
    }
    // Clearing the record keeps the destructor from unloading the same sprites again after
    // UnloadAll().
    emitterIcons.clear();
}

std::string MergeGameResourceManager::CreateBlockerResKey(int boxNumber) const
{
    return Format("blocker_icons:blocker_{0}", boxNumber);
}

std::string MergeGameResourceManager::CreateBlockerLevelResKey(int level, std::string_view numberStyle) const
{
    // Level 2 with style "b" gives "blocker_icons:blocker_level2b".
    return Format("blocker_icons:blocker_level{0}{1}", level, numberStyle);
}

std::string MergeGameResourceManager::CreateEmitterIconResKey(std::string_view chainName) const
{
    const Common::ChainResourceInfo* chain = FindChain(chainName);
    // Group "food" with Id "ab" gives "food:ab_icon"; the callers take the empty string as no icon
    // and skip loading.
    return chain ? Format("{0}:{1}_icon", chain->Group, chain->Id) : std::string();
}

std::optional<std::string> MergeGameResourceManager::TryGetEmitterResources(int level) const
{
    return Functions().Call<std::string>("extern_GetEmitterResources", level);
}

} // namespace Game::MergeGames::MergeGame

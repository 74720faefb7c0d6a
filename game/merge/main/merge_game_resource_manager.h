#pragma once

#include "game/merge/common/model/i_merge_game_resource_manager.h"

namespace Game
{
class IPlayerGame;
}

namespace Game::MergeGames::MergeGame
{

/// The main game's sprites, as "merge_game_res.lua" names them. It also loads the names of the items.
class MergeGameResourceManager final : public Common::MergeGameBaseResourceManager, public IMergeGameResourceManager
{
public:
    static constexpr const char* LocaleGroupName = "__merge_items";

    static void Describe(Type<MergeGameResourceManager>& type);

    /// Needs the player and the main game's storage in the container.
    MergeGameResourceManager();
    ~MergeGameResourceManager() override;

    Common::SpriteResource GetEmitterIconResource(const std::string& chainName) override;
    /// Also the icons of the emitters of the player's level.
    std::vector<ResourceSystem::ResourceLoadTask> GetPreloadGraphResources() override;
    void UnloadAll() override;

private:
    std::string CreateBlockerResKey(int boxNumber) const override;
    std::string CreateBlockerLevelResKey(int level, std::string_view numberStyle) const override;

    /// Empty for an unknown chain.
    std::string CreateEmitterIconResKey(std::string_view chainName) const;
    /// Chain names with a space between each two.
    std::optional<std::string> TryGetEmitterResources(int level) const;
    void UnloadEmitterIcons();

    Ref<IPlayerGame> player;
    /// The sprite keys, by chain, that have been loaded or queued.
    StringMap<std::string> emitterIcons;
};

} // namespace Game::MergeGames::MergeGame

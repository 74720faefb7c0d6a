#pragma once

#include "game/merge/common/model/merge_game_settings_abstract.h"
#include "game/merge/common/storage/items_properties_storage_abstract.h"

#include <cstdint>

namespace Game::MergeGames::MergeGame
{

class IDbAccess;
class IMergeGameResourceManager;

/// The balance values of the main game, with its resource manager and its storage.
class MergeGameSettings final : public Common::MergeGameSettingsAbstract
{
public:
    static void Describe(Type<MergeGameSettings>& type);

    /// Needs the resource manager in the container.
    explicit MergeGameSettings(IDbAccess& dbAccess);

    IMergeGameResourceManager& Resm() const;
    IDbAccess& DbAccess() const;
    std::int64_t LevelsCount() const { return levelsCount; }

    Common::IMergeGameBaseResourceManager& BaseResm() const override;
    bool Validate() const override { return chainsInfo.Count() > 0 && levelsCount > 0; }

private:
    Ref<IMergeGameResourceManager> resm;
    Ref<IDbAccess> dbAccess;
    std::int64_t levelsCount = 0;
};

/// Which items of the main game the player has seen.
class ItemsPropertiesStorage final : public Common::ItemsPropertiesStorageAbstract
{
public:
    static void Describe(Type<ItemsPropertiesStorage>& type);

    explicit ItemsPropertiesStorage(const MergeGameSettings& settings);
};

} // namespace Game::MergeGames::MergeGame

/*
 * Joins the balance values of the main game to the two services its code needs, the resource
 * manager and the storage. The manager comes from the container when the settings are made, while
 * the caller hands in the storage.
 */
#include "game/merge/main/merge_game_settings.h"

#include "engine/core/container.h"
#include "game/merge/common/model/i_merge_game_resource_manager.h"
#include "game/merge/common/storage/main_db_access.h"
#include "platform/types/type.h"

namespace Game::MergeGames::MergeGame
{

void MergeGameSettings::Describe(Type<MergeGameSettings>& type)
{
    // LevelsCount is zero until it is filled in, and Validate() fails for that.
    type.Base<MergeGameSettingsAbstract>()
        .Constructor<IDbAccess&>()
        .Field("LevelsCount", &MergeGameSettings::levelsCount)
        .Property("Resm", &MergeGameSettings::resm)
        .Property("DbAccess", &MergeGameSettings::dbAccess);
}

MergeGameSettings::MergeGameSettings(IDbAccess& dbAccess)
    : resm(Container::Get<IMergeGameResourceManager>()), dbAccess(&dbAccess)
{
}

IMergeGameResourceManager& MergeGameSettings::Resm() const
{
    return *resm;
}

IDbAccess& MergeGameSettings::DbAccess() const
{
    return *dbAccess;
}

Common::IMergeGameBaseResourceManager& MergeGameSettings::BaseResm() const
{
    // The same object as Resm(), seen through the interface that the common code knows.
    return *resm;
}

void ItemsPropertiesStorage::Describe(Type<ItemsPropertiesStorage>& type)
{
    type.Base<ItemsPropertiesStorageAbstract>();
}

ItemsPropertiesStorage::ItemsPropertiesStorage(const MergeGameSettings& settings)
    : ItemsPropertiesStorageAbstract(settings.ChainsInfo(), settings.DbAccess())
{
}

} // namespace Game::MergeGames::MergeGame

/*
 * Registers the main game's resource manager as a type derived from the common one.
 */
#include "game/merge/common/model/i_merge_game_resource_manager.h"

#include "platform/types/type.h"

namespace Game::MergeGames::MergeGame
{

void IMergeGameResourceManager::Describe(Type<IMergeGameResourceManager>& type)
{
    type.Base<Common::IMergeGameBaseResourceManager>();
}

} // namespace Game::MergeGames::MergeGame

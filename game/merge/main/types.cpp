/*
 * Registers the main game's resource manager, rewards, settings and item properties with the type
 * system.
 */
#include "game/merge/main/types.h"

#include "game/merge/main/main_board_rewards.h"
#include "game/merge/main/merge_game_resource_manager.h"
#include "game/merge/main/merge_game_settings.h"
#include "platform/types/type.h"

namespace Game::MergeGames::MergeGame
{

void RegisterMainGameTypes()
{
    // The scene's GetResm asks the container for this interface, not the class.
    RegisterType<IMergeGameResourceManager>();
    RegisterType<MergeGameResourceManager>();
    RegisterType<MainBoardRewards>();
    RegisterType<MergeGameSettings>();
    RegisterType<ItemsPropertiesStorage>();
}

} // namespace Game::MergeGames::MergeGame

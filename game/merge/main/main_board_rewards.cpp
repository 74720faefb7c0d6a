/*
 * Passes board rewards on to the main game's services, looking each one up in the container at the
 * time of the call and keeping no state.
 */
#include "game/merge/main/main_board_rewards.h"

#include "engine/core/container.h"
#include "game/merge/common/model/i_merge_game_resource_manager.h"
#include "game/merge/common/storage/main_db_access.h"
#include "platform/types/type.h"

namespace Game::MergeGames::MergeGame
{

void MainBoardRewards::Describe(Type<MainBoardRewards>& type)
{
    type.Base<Types::IBoardRewards>().Constructor<>();
}

bool MainBoardRewards::ValidateItem(const std::string& key)
{
    auto* resources = Container::Get<IMergeGameResourceManager>();
    // Without a resource manager no item can be confirmed, so each key is refused.
    return resources && resources->ValidateItem(key);
}

void MainBoardRewards::AddItemToStack(const std::string& key)
{
    Ref(Container::Get<IDbAccess>())->AddItemToStack(key);
}

void MainBoardRewards::AddItemsToStack(const std::vector<std::string>& keys)
{
    Ref(Container::Get<IDbAccess>())->AddItemsToStack(keys);
}

} // namespace Game::MergeGames::MergeGame

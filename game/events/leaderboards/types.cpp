/*
 * Registers the leaderboard's rows, list, strip and prize cells with the type system, the shared
 * row base ahead of the two rows derived from it.
 */
#include "game/events/leaderboards/types.h"

#include "game/events/leaderboards/leaderboard_widgets.h"
#include "platform/types/type.h"

namespace Game::GameEvents::UI
{

void RegisterLeaderboardWidgetTypes()
{
    RegisterType<LeaderboardItemUIBase>();
    RegisterType<MergeLeaderboardItemUI>();
    RegisterType<BoardGameLeaderboardItemUI>();
    RegisterType<LeaderboardScrollView>();
    RegisterType<LeaderboardItemReward>();
    RegisterType<HorizontalLeaderboardHandler>();
    RegisterType<LootBoxRewardObject>();
}

} // namespace Game::GameEvents::UI

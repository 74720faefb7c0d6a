/*
 * Registers the reward view types in one call, with RewardObject and RewardsPanel ahead of the
 * text variants that derive from them.
 */
#include "game/ui/rewards/types.h"

#include "game/ui/rewards/popup_info_handler.h"
#include "game/ui/rewards/rewards_panel.h"
#include "platform/types/type.h"

namespace Game::UI
{

void RegisterRewardViewTypes()
{
    RegisterType<RewardObject>();
    RegisterType<TextRewardObject>();
    RegisterType<RewardsPanel>();
    RegisterType<TextRewardsPanel>();
    RegisterType<IPopupInfoHandler>();
    RegisterType<PopupInfoTemplate>();
    RegisterType<PopupInfoHandler>();
}

} // namespace Game::UI

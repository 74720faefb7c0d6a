/*
 * Registers the reward windows with the type system in a single call. `WinLevelCompleted` needs no
 * include of its own, since it is declared beside `WinReward`.
 */
#include "game/screens/rewards/types.h"

#include "game/screens/rewards/win_confirm_pay.h"
#include "game/screens/rewards/win_deeplink_reward.h"
#include "game/screens/rewards/win_loot_box_content.h"
#include "game/screens/rewards/win_reward.h"
#include "platform/types/type.h"

namespace Game::Windows
{

void RegisterRewardWindowTypes()
{
    RegisterType<WinReward>();
    RegisterType<WinLevelCompleted>();
    RegisterType<WinLootBoxContent>();
    RegisterType<WinDeeplinkReward>();
    RegisterType<WinConfirmPay>();
}

} // namespace Game::Windows

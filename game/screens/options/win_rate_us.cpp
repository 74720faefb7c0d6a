/*
 * Fills in the reward line of the rating invitation as the window opens. The amount is read from
 * the rate-us controller, so it follows the remote configuration in force at that moment and isn't
 * updated afterwards.
 */
#include "game/screens/options/win_rate_us.h"

#include "engine/core/container.h"
#include "engine/persistence/locale/locale_group.h"
#include "game/data/tools.h"
#include "game/screens/rate_us_controller.h"
#include "platform/text/format.h"
#include "platform/types/type.h"
#include "platform/ui/text/text.h"

namespace Game::Windows
{

void WinRateUs::Describe(Type<WinRateUs>& type)
{
    type.Base<WindowAbstract>().Field("rewardText", &WinRateUs::rewardText);
}

void WinRateUs::Initialize(const WindowArgs& /*args*/)
{
    const int reward = Container::Get<Helpers::IRateUsController>()->RewardDiamondsCount();
    rewardText->SetText(Format(Locale()->GetString("REWARD_INFO"), Helpers::Tools::NumberToString(reward)));
}

} // namespace Game::Windows

#include "game/events/board_game/types.h"

#include "game/events/board_game/dice.h"
#include "game/events/board_game/rewards_animator.h"
#include "platform/types/type.h"

namespace Game::GameEvents::BoardGame
{

void RegisterBoardGameTypes()
{
    RegisterType<DiceCamera>();
    RegisterType<Die>();
    RegisterType<DieSound>();
    RegisterType<Dice>();
    RegisterType<PopupReward>();
    RegisterType<RewardsAnimator>();
}

} // namespace Game::GameEvents::BoardGame

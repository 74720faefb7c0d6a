/*
 * Enters the board game's tile, screen, dice and reward popup classes into the platform's type
 * system, one call per class. Nothing here finds classes by itself, so a class added to the event
 * needs its own line.
 */
#include "game/events/board_game/types.h"

#include "game/events/board_game/board_game_main_screen.h"
#include "game/events/board_game/board_game_tiles.h"
#include "game/events/board_game/dice.h"
#include "game/events/board_game/rewards_animator.h"
#include "platform/types/type.h"

namespace Game::GameEvents::BoardGame
{

void RegisterBoardGameTypes()
{
    RegisterType<BoardGameTile>();
    RegisterType<TileStart>();
    RegisterType<TileEmpty>();
    RegisterType<TileCurrency>();
    RegisterType<TileBonus>();
    RegisterType<BoardGameMainScreen>();
    RegisterType<DiceCamera>();
    RegisterType<Die>();
    RegisterType<DieSound>();
    RegisterType<Dice>();
    RegisterType<PopupReward>();
    RegisterType<RewardsAnimator>();
}

} // namespace Game::GameEvents::BoardGame

/*
 * Registers the tournament manager with the type system; matches are created directly by it.
 */
#include "game/tournaments/types.h"

#include "game/tournaments/tournament_manager.h"
#include "platform/types/type.h"

namespace Game::GameOn::Tournaments
{

void RegisterTournamentTypes()
{
    RegisterType<TournamentManager>();
}

} // namespace Game::GameOn::Tournaments

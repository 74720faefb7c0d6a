/*
 * Makes the tournament API and manager types known to the platform's type system, all through one
 * function with no arguments.
 */
#include "engine/tournaments/types.h"

#include "engine/tournaments/game_on_manager.h"
#include "engine/tournaments/tournament_manager.h"
#include "platform/types/type.h"

namespace OrvelEngine::GameOn
{

void RegisterTournamentsTypes()
{
    RegisterType<Api::IGameOnApi>();
    RegisterType<IGameOnManager>();
    RegisterType<GameOnManager>();
    RegisterType<Tournaments::ITournamentManager>();
}

} // namespace OrvelEngine::GameOn

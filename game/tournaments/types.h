/*
 * Declares the call that registers the tournament manager's type.
 */
#pragma once

namespace Game::GameOn::Tournaments
{
void RegisterTournamentTypes();
}

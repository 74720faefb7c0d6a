#pragma once

namespace Game::GameEvents
{

/// The tournament events' interfaces and infos, for scenes and scripts.
void RegisterTournamentEventsTypes();

} // namespace Game::GameEvents

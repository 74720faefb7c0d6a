#pragma once

namespace Game::GameEvents
{

class GameEventInfoRegistry;

/// Enters the tournament events' info classes by their ids.
void RegisterTournamentEventInfos(GameEventInfoRegistry& registry);

/// The tournament events' interfaces and infos, for scenes and scripts.
void RegisterTournamentEventsTypes();

} // namespace Game::GameEvents

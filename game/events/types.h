#pragma once

namespace Game::GameEvents
{

/// The events manager and the events' interfaces, for scenes and scripts.
void RegisterGameEventsTypes();

} // namespace Game::GameEvents

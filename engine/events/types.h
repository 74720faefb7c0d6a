/*
 * Declares the one call that registers the game event types.
 */
#pragma once

namespace OrvelEngine::GameEvents
{

void RegisterGameEventsTypes();

} // namespace OrvelEngine::GameEvents

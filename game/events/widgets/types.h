/*
 * Declares the one call that registers the event widgets' types.
 */
#pragma once

namespace Game::GameEvents
{

void RegisterGameEventWidgetTypes();

} // namespace Game::GameEvents

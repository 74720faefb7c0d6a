/*
 * Declares the one call that registers the leaderboard widgets' types.
 */
#pragma once

namespace Game::GameEvents::UI
{

void RegisterLeaderboardWidgetTypes();

} // namespace Game::GameEvents::UI

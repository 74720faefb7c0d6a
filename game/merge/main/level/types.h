/*
 * Declares the one call that registers the main game's level types.
 */
#pragma once

namespace Game::MergeGames::MergeGame
{

void RegisterMainLevelTypes();

} // namespace Game::MergeGames::MergeGame

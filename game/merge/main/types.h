/*
 * Declares the one call that registers the main game's types.
 */
#pragma once

namespace Game::MergeGames::MergeGame
{

void RegisterMainGameTypes();

} // namespace Game::MergeGames::MergeGame

/*
 * Declares the one call that registers the main game's emitter types.
 */
#pragma once

namespace Game::MergeGames::MergeGame
{

void RegisterMainEmitterTypes();

} // namespace Game::MergeGames::MergeGame

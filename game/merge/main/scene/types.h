/*
 * Declares the one call that registers the main scene's type.
 */
#pragma once

namespace Game::MergeGames::MergeGame
{

void RegisterMainSceneTypes();

} // namespace Game::MergeGames::MergeGame

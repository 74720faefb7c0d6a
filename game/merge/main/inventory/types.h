/*
 * Declares the one call that registers the main game's inventory types.
 */
#pragma once

namespace Game::MergeGames::MergeGame
{

void RegisterMainInventoryTypes();

} // namespace Game::MergeGames::MergeGame

#pragma once

namespace Game::GameEvents::BoardGame
{

/// The dice board game's scene, tiles, dice and reward popups, for scenes and scripts.
void RegisterBoardGameTypes();

} // namespace Game::GameEvents::BoardGame

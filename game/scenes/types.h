#pragma once

namespace Game
{
/// Makes the game's chapters, close-up handlers and scene helpers known to templates and scripts.
void RegisterGameScenesTypes();
} // namespace Game

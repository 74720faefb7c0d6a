#pragma once

namespace Game::Windows
{

/// After the engine's types, so that a dialog's simple name gives the game's class.
void RegisterDialogTypes();

} // namespace Game::Windows

#pragma once

namespace Game::UI
{

void RegisterGameHudTypes();

} // namespace Game::UI

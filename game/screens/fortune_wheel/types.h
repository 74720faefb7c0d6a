#pragma once

namespace Game::Windows
{

void RegisterFortuneWheelTypes();

} // namespace Game::Windows

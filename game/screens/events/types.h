#pragma once

namespace Game::Windows
{

void RegisterEventWindowTypes();

} // namespace Game::Windows

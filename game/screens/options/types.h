#pragma once

namespace Game::Windows
{

void RegisterOptionsWindowTypes();

} // namespace Game::Windows

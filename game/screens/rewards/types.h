#pragma once

namespace Game::Windows
{

void RegisterRewardWindowTypes();

} // namespace Game::Windows

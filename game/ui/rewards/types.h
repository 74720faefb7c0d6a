#pragma once

namespace Game::UI
{

void RegisterRewardViewTypes();

} // namespace Game::UI

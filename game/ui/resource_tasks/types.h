#pragma once

namespace Game::Helpers
{

void RegisterResourceTaskTypes();

} // namespace Game::Helpers

#pragma once

namespace Game
{

void RegisterGameEconomyTypes();

} // namespace Game

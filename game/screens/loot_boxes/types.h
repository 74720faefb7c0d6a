#pragma once

namespace Game::Locations
{

void RegisterLootBoxOpeningTypes();

} // namespace Game::Locations

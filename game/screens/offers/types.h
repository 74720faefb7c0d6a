#pragma once

namespace Game::Windows
{

void RegisterOfferWindowTypes();

} // namespace Game::Windows

#pragma once

namespace Game::Windows
{

void RegisterMergeItemWindowTypes();

} // namespace Game::Windows

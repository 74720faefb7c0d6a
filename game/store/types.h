#pragma once

namespace Game
{

void RegisterStoreTypes();

} // namespace Game

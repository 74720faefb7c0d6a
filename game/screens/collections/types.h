#pragma once

namespace Game
{

void RegisterCollectionScreenTypes();

} // namespace Game

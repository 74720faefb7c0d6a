#pragma once

namespace Game::Collections
{

void RegisterCollectionTypes();

} // namespace Game::Collections

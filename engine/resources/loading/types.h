#pragma once

namespace OrvelEngine::ResourceSystem::inline Loading
{

void RegisterLoadingTypes();

} // namespace OrvelEngine::ResourceSystem::inline Loading

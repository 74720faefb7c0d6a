/*
 * Declares the one function that registers the resource types.
 */
#pragma once

namespace OrvelEngine::ResourceSystem
{

void RegisterResourceTypes();

} // namespace OrvelEngine::ResourceSystem

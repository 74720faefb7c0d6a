/*
 * Declares the call that registers the bundles manager's type.
 */
#pragma once

namespace OrvelEngine::ResourceSystem
{

void RegisterBundleTypes();

} // namespace OrvelEngine::ResourceSystem

/*
 * Declares the one call that registers the online service types.
 */
#pragma once

namespace OrvelEngine::Services
{
void RegisterOnlineTypes();
}

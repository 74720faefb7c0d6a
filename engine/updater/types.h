/*
 * Declares the one call that registers the updater's types.
 */
#pragma once

namespace OrvelEngine::UpdateSystem
{
void RegisterUpdaterTypes();
}

/*
 * Declares the one call that registers the effect kinds' types.
 */
#pragma once

namespace OrvelEngine::Effects
{

void RegisterEffectKindTypes();

} // namespace OrvelEngine::Effects

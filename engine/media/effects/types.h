#pragma once

namespace OrvelEngine::Effects
{

void RegisterEffectTypes();

} // namespace OrvelEngine::Effects

/*
 * Registers the effect with the type system, adding no properties to its base.
 */
#include "engine/media/effects/kinds/effect_grayscale.h"

#include "platform/types/type.h"

namespace OrvelEngine::Effects
{

void EffectGrayscale::Describe(Type<EffectGrayscale>& type)
{
    type.Base<IShaderEffectBase>();
}

} // namespace OrvelEngine::Effects

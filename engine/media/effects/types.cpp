/*
 * Registers the effect types with the type system in a single call, with ShaderEffects ahead of
 * ShaderEffectsUI, which names it as its base in Describe.
 */
#include "engine/media/effects/types.h"

#include "engine/media/effects/effects_helper.h"
#include "engine/media/effects/shader_effects.h"
#include "engine/media/effects/shader_effects_state.h"
#include "engine/media/effects/shader_effects_ui.h"
#include "platform/types/type.h"

namespace OrvelEngine::Effects
{

void RegisterEffectTypes()
{
    RegisterType<EffectResType>();
    RegisterType<ISupportEffects>();
    RegisterType<ShaderEffectEntry>();
    RegisterType<ShaderEffectsState>();
    RegisterType<ShaderEffects>();
    RegisterType<ShaderEffectsUI>();
}

} // namespace OrvelEngine::Effects

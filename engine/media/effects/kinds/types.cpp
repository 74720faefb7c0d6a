/*
 * Registers with the type system the kinds that ShaderEffectsManager::EngineKinds lists, along
 * with BlendMode and EffectSoftMaskHelper, which are not in that list. It only makes the types
 * known; the names and priorities of effects are settled separately, in the effects manager's own
 * registry.
 */
#include "engine/media/effects/kinds/types.h"

#include "engine/media/effects/kinds/effect_blend_mode.h"
#include "engine/media/effects/kinds/effect_color_overlay.h"
#include "engine/media/effects/kinds/effect_glow.h"
#include "engine/media/effects/kinds/effect_grayscale.h"
#include "engine/media/effects/kinds/effect_highlight.h"
#include "engine/media/effects/kinds/effect_hsxa.h"
#include "engine/media/effects/kinds/effect_soft_mask.h"
#include "engine/media/effects/kinds/effect_tile.h"
#include "platform/types/type.h"

namespace OrvelEngine::Effects
{

void RegisterEffectKindTypes()
{
    RegisterType<BlendMode>();
    RegisterType<EffectBlendMode>();
    RegisterType<EffectColorOverlay>();
    RegisterType<EffectGlow>();
    RegisterType<EffectGrayscale>();
    RegisterType<EffectHSXA>();
    RegisterType<EffectHighlight>();
    RegisterType<EffectTile>();
    RegisterType<EffectSoftMask>();
    RegisterType<EffectSoftMaskHelper>();
}

} // namespace OrvelEngine::Effects

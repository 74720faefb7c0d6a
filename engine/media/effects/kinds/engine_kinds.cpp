/*
 * Starts the effects manager with the built-in shaders and the list of kinds that the engine
 * brings itself. Initialize() passes both to the general Initialize, which files the shaders and
 * picks one kind for each effect name.
 */
#include "engine/media/effects/builtin_shaders.h"
#include "engine/media/effects/kinds/effect_blend_mode.h"
#include "engine/media/effects/kinds/effect_color_overlay.h"
#include "engine/media/effects/kinds/effect_glow.h"
#include "engine/media/effects/kinds/effect_grayscale.h"
#include "engine/media/effects/kinds/effect_highlight.h"
#include "engine/media/effects/kinds/effect_hsxa.h"
#include "engine/media/effects/kinds/effect_soft_mask.h"
#include "engine/media/effects/kinds/effect_tile.h"
#include "engine/media/effects/shader_effects_manager.h"

// The parts of the effects manager that know the engine's own kinds.

namespace OrvelEngine::Effects
{

void ShaderEffectsManager::Initialize()
{
    Initialize(BuiltinShaders::LoadAll(), EngineKinds());
}

// The order counts only among kinds of one name: with equal priority the earlier one is kept and a
// warning is logged.
std::vector<EffectKind> ShaderEffectsManager::EngineKinds()
{
    return {EffectKind::Of<EffectBlendMode>(), EffectKind::Of<EffectColorOverlay>(), EffectKind::Of<EffectGlow>(),
            EffectKind::Of<EffectGrayscale>(), EffectKind::Of<EffectHSXA>(),         EffectKind::Of<EffectHighlight>(),
            EffectKind::Of<EffectTile>(),      EffectKind::Of<EffectSoftMask>()};
}

} // namespace OrvelEngine::Effects

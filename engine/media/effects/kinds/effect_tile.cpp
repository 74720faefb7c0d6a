/*
 * Writes two texture scales to the material, worked out from the loaded sprite's SizeInTexture and
 * its texture rectangle; without a material or a loaded sprite nothing is written.
 */
#include "engine/media/effects/kinds/effect_tile.h"

#include "engine/resources/graphics/loaded_sprite.h"
#include "platform/graphics/material.h"
#include "platform/graphics/sprite.h"
#include "platform/types/type.h"

namespace OrvelEngine::Effects
{

void EffectTile::Describe(Type<EffectTile>& type)
{
    type.Base<IShaderEffectBase>();
}

void EffectTile::ApplyAllSettings()
{
    static const ShaderProperty uvScaleXId = "_UvScaleX";
    static const ShaderProperty uvScaleYId = "_UvScaleY";

    Material* material = CurrentMaterial();
    const auto loaded = material && EffectsHelper() ? EffectsHelper()->GetLoadedSprite() : nullptr;
    if (loaded && loaded->Sprite)
    {
        const Rect& rect = loaded->Sprite->TextureRect();
        // Each scale is a ratio: a SizeInTexture.x of 32 over a rect 64 wide gives 0.5. While the
        // effect is off both scales are 1.
        material->SetFloat(uvScaleXId, Enabled() ? loaded->SizeInTexture.x / rect.width : 1);
        material->SetFloat(uvScaleYId, Enabled() ? loaded->SizeInTexture.y / rect.height : 1);
    }
}

} // namespace OrvelEngine::Effects

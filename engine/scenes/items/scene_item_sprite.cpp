/*
 * Puts colour, sprite name, effects and highlight of an item through to the OrvelSprite on its
 * node, so the item holds no copy of them apart from the default colour. OnAttach supplies that
 * component and must run before the other methods, which use it unchecked.
 */
#include "engine/scenes/items/scene_item_sprite.h"

#include "engine/media/effects/kinds/effect_highlight.h"
#include "engine/media/effects/shader_effects.h"
#include "engine/scenes/sprites/orvel_sprite.h"
#include "platform/graphics/sprite.h"
#include "platform/types/type.h"

namespace OrvelEngine
{
using Effects::EffectHighlight;

void SceneItemSprite::Describe(Platform::Type<SceneItemSprite>& type)
{
    using Self = SceneItemSprite;
    type.Base<SceneItemMask>()
        .Base<IColor>()
        .Base<Effects::ISupportEffects>()
        .Property("HighlightIntensity", &Self::HighlightIntensity, &Self::SetHighlightIntensity)
        .Property("Sprite", &Self::Sprite, &Self::SetSprite);
}

void SceneItemSprite::OnAttach()
{
    SceneItemMask::OnAttach();
    orvelSprite = &GetNode().GetOrAddComponent<OrvelSprite>();
}

void SceneItemSprite::OrderedInit()
{
    SceneItemMask::OrderedInit();
    // Whatever colour the renderer has at this moment is what ResetToDefault brings back, so a
    // colour set earlier becomes the default.
    defColor = Color();
}

Vector2 SceneItemSprite::NativeSize() const
{
    const auto& shown = orvelSprite->GetRenderer().GetSprite();
    // With no sprite in the renderer, the size falls back to the polygon bounds kept by the mask.
    return shown ? shown->Size() : SceneItemMask::NativeSize();
}

void SceneItemSprite::ResetToDefault()
{
    SceneItemMask::ResetToDefault();
    SetColor(defColor);
}

Color SceneItemSprite::Color() const
{
    return orvelSprite->GetRenderer().GetColor();
}

void SceneItemSprite::SetColor(Platform::Color value)
{
    orvelSprite->GetRenderer().SetColor(value);
}

float SceneItemSprite::HighlightIntensity() const
{
    // Asks for an existing effects instance first, so that reading the level of a sprite without
    // effects gives 0 and does not call Effects().
    const auto* highlight = HasEffectsInstance() ? orvelSprite->Effects()->Get<EffectHighlight>() : nullptr;
    return highlight ? highlight->Level() : 0;
}

void SceneItemSprite::SetHighlightIntensity(float value)
{
    auto* highlight = HasEffectsInstance() ? Effects()->Get<EffectHighlight>() : nullptr;
    // Setting 0 on a sprite without a highlight adds nothing, while an existing highlight stays in
    // place and gets level 0.
    if (!highlight && value > 0)
    {
        highlight = Effects()->Set<EffectHighlight>(true);
    }
    if (highlight)
    {
        highlight->SetLevel(value);
    }
}

const std::string& SceneItemSprite::Sprite() const
{
    return orvelSprite->Sprite();
}

void SceneItemSprite::SetSprite(const std::string& name)
{
    orvelSprite->SetSprite(name);
}

Effects::ShaderEffects* SceneItemSprite::Effects()
{
    return orvelSprite->Effects();
}

bool SceneItemSprite::HasEffectsInstance() const
{
    return orvelSprite->HasEffectsInstance();
}
} // namespace OrvelEngine

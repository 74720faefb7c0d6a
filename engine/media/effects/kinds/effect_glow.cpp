/*
 * Sends the glow's colour and distance to the material, together with the sprite's rectangle in
 * its texture and its pixels per unit. The setters end in SetParams, which stores both values and
 * calls ApplyAllSettings. That call reads the sprite's measures if they are still missing, then
 * writes all four properties.
 */
#include "engine/media/effects/kinds/effect_glow.h"

#include "engine/resources/graphics/loaded_sprite.h"
#include "platform/graphics/material.h"
#include "platform/graphics/sprite.h"
#include "platform/json/color_json.h"
#include "platform/types/type.h"

namespace OrvelEngine::Effects
{

void EffectGlowSettings::InitDefaultValues()
{
    color = Color::White();
    distance = 1;
}

Hash128 EffectGlowSettings::GetHash() const
{
    return Hash128::OfColor(color).Append(distance);
}

void EffectGlowSettings::MapJson(JsonMapper& json)
{
    json.Member("color", color).Member("distance", distance);
}

void EffectGlow::Describe(Type<EffectGlow>& type)
{
    type.Base<IShaderEffectBase>()
        .Property("Color", &EffectGlow::GetColor, &EffectGlow::SetColor)
        .Property("Distance", &EffectGlow::Distance, &EffectGlow::SetDistance)
        .Method("SetParams", &EffectGlow::SetParams);
}

// Both values are stored before the one call to ApplyAllSettings, so changing them together writes
// the material once.
void EffectGlow::SetParams(float distance, Color color)
{
    settings.distance = distance;
    settings.color = color;
    ApplyAllSettings();
}

void EffectGlow::ApplyAllSettings()
{
    static const ShaderProperty glowColorId = "_GlowColor";
    static const ShaderProperty mainTexRectId = "_MainTexRect";
    static const ShaderProperty ppuId = "_Ppu";
    static const ShaderProperty distanceId = "_Distance";

    Material* material = BeginChange();
    ReadSpriteOnce();
    if (material)
    {
        material->SetColor(glowColorId, settings.color);
        material->SetVector(mainTexRectId, spriteRect);
        material->SetFloat(ppuId, pixelsPerUnit);
        material->SetFloat(distanceId, settings.distance);
    }
}

void EffectGlow::ReadSpriteOnce()
{
    // A pixelsPerUnit of 0 marks the sprite as unread. While there is no helper or loaded sprite
    // it stays 0 and the next ApplyAllSettings tries again; after a read the values are kept.
    const auto loaded = pixelsPerUnit == 0 && EffectsHelper() ? EffectsHelper()->GetLoadedSprite() : nullptr;
    if (loaded && loaded->Sprite)
    {
        const Rect& rect = loaded->Sprite->TextureRect();
        spriteRect = {rect.x, rect.y, rect.width, rect.height};
        pixelsPerUnit = loaded->Sprite->PixelsPerUnit();
    }
}

} // namespace OrvelEngine::Effects

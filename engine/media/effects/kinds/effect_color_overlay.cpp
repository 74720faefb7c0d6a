/*
 * Passes a colour from the settings to the material's _OverlayColor. SetColor stores the new
 * colour before it calls ApplyAllSettings, which reads it back from the settings, and the
 * settings' hash is taken from that colour too.
 */
#include "engine/media/effects/kinds/effect_color_overlay.h"

#include "platform/graphics/material.h"
#include "platform/json/color_json.h"
#include "platform/types/type.h"

namespace OrvelEngine::Effects
{

void EffectColorOverlaySettings::InitDefaultValues()
{
    color = Color::White();
}

Hash128 EffectColorOverlaySettings::GetHash() const
{
    return Hash128::OfColor(color);
}

void EffectColorOverlaySettings::MapJson(JsonMapper& json)
{
    json.Member("color", color);
}

void EffectColorOverlay::Describe(Type<EffectColorOverlay>& type)
{
    type.Base<IShaderEffectBase>().Property("Color", &EffectColorOverlay::GetColor, &EffectColorOverlay::SetColor);
}

void EffectColorOverlay::SetColor(Color color)
{
    // An equal colour ends here, so setting it every frame does not touch the material.
    if (settings.color != color)
    {
        settings.color = color;
        ApplyAllSettings();
    }
}

void EffectColorOverlay::ApplyAllSettings()
{
    static const ShaderProperty overlayColorId = "_OverlayColor";

    if (Material* material = BeginChange())
    {
        material->SetColor(overlayColorId, Enabled() ? settings.color : Color::White());
    }
}

} // namespace OrvelEngine::Effects

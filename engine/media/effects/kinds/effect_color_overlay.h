/*
 * Declares an effect with a single colour as its setting and a shader keyword of its own. SetColor
 * stores a colour and applies it, while ApplyAllSettings alone writes the stored one again.
 */
#pragma once

#include "engine/media/effects/shader_effect.h"

namespace OrvelEngine::Effects
{

struct EffectColorOverlaySettings final : IShaderEffectSettings
{
    void InitDefaultValues() override;
    Hash128 GetHash() const override;
    void MapJson(JsonMapper& json) override;

    // Clear after plain construction; InitDefaultValues sets white instead.
    Color color = Color::Clear();
};

/// Paints the object's shape with a colour, as strongly as the colour's alpha says.
class EffectColorOverlay : public ShaderEffectBase<EffectColorOverlaySettings>
{
public:
    using EffectSettings = EffectColorOverlaySettings;

    static constexpr ShaderEffect Declaration{"ColorOverlay"};

    static void Describe(Type<EffectColorOverlay>& type);

    explicit EffectColorOverlay(const EffectSetup& setup) : ShaderEffectBase(typeid(EffectColorOverlay), setup) {}

    Color GetColor() const { return settings.color; }
    void SetColor(Color color);

    void ApplyAllSettings() override;

protected:
    std::string_view Keyword() const override { return "EFFECT_COLOROVERLAY"; }
};

} // namespace OrvelEngine::Effects

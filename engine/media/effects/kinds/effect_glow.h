#pragma once

#include "engine/media/effects/shader_effect.h"
#include "platform/math/vector.h"

namespace OrvelEngine::Effects
{

struct EffectGlowSettings final : IShaderEffectSettings
{
    void InitDefaultValues() override;
    Hash128 GetHash() const override;
    void MapJson(JsonMapper& json) override;

    Color color = Color::Clear();
    float distance = 0; ///< In units.
};

/// Surrounds the object's shape with light. The light stays inside the sprite's rectangle, so it needs a clear margin.
class EffectGlow : public ShaderEffectBase<EffectGlowSettings>
{
public:
    using EffectSettings = EffectGlowSettings;

    static constexpr ShaderEffect Declaration{"Glow"};

    static void Describe(Type<EffectGlow>& type);

    explicit EffectGlow(const EffectSetup& setup) : ShaderEffectBase(typeid(EffectGlow), setup) {}

    Color GetColor() const { return settings.color; }
    void SetColor(Color color) { SetParams(settings.distance, color); }
    float Distance() const { return settings.distance; }
    void SetDistance(float distance) { SetParams(distance, settings.color); }
    void SetParams(float distance, Color color);

    void ApplyAllSettings() override;

protected:
    std::string_view Keyword() const override { return "EFFECT_GLOW"; }

private:
    void ReadSpriteOnce();

    Vector4 spriteRect;
    float pixelsPerUnit = 0; ///< 0 until the sprite has been read.
};

} // namespace OrvelEngine::Effects

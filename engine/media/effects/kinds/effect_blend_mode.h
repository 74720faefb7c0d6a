/*
 * Declares the effect that swaps a material's blend factors, with settings that hold one mode. A
 * change made through SetMode is applied at once, whereas one written to the settings alone waits
 * for ApplyAllSettings.
 */
#pragma once

#include "engine/media/effects/shader_effect.h"

namespace OrvelEngine::Effects
{

// A new mode also needs a case in FactorsOf; without one ApplyAllSettings warns and leaves the
// factors as they were.
enum class BlendMode
{
    Normal,
    Additive,
    Multiply,
    Overlay,
};

struct EffectBlendModeSettings final : IShaderEffectSettings
{
    void InitDefaultValues() override;
    Hash128 GetHash() const override;
    void MapJson(JsonMapper& json) override;

    BlendMode blendMode = BlendMode::Normal;
};

/// Changes how the object is blended with what lies behind it.
class EffectBlendMode : public ShaderEffectBase<EffectBlendModeSettings>
{
public:
    using EffectSettings = EffectBlendModeSettings;

    static constexpr ShaderEffect Declaration{"BlendMode"};

    static void Describe(Type<EffectBlendMode>& type);

    explicit EffectBlendMode(const EffectSetup& setup) : ShaderEffectBase(typeid(EffectBlendMode), setup) {}

    BlendMode Mode() const { return settings.blendMode; }
    void SetMode(BlendMode mode);

    void SetActive(bool enable) override;
    void ApplyAllSettings() override;

protected:
    std::string_view Keyword() const override { return {}; }
};

} // namespace OrvelEngine::Effects

/*
 * Declares an effect whose one setting is a level, kept as amount in the settings and given out as
 * Level.
 */
#pragma once

#include "engine/media/effects/shader_effect.h"

namespace OrvelEngine::Effects
{

struct EffectHighlightSettings final : IShaderEffectSettings
{
    void InitDefaultValues() override;
    Hash128 GetHash() const override;
    void MapJson(JsonMapper& json) override;

    // Starts at 0, whereas InitDefaultValues sets 1.
    float amount = 0;
};

/// Lightens the object: not at all at level 0, clearly at 1.
class EffectHighlight : public ShaderEffectBase<EffectHighlightSettings>
{
public:
    using EffectSettings = EffectHighlightSettings;

    static constexpr ShaderEffect Declaration{"Highlight"};

    static void Describe(Type<EffectHighlight>& type);

    explicit EffectHighlight(const EffectSetup& setup) : ShaderEffectBase(typeid(EffectHighlight), setup) {}

    float Level() const { return settings.amount; }
    // Takes the level as it is, without clamping, and applies it even when it has not changed.
    void SetLevel(float level);

    void ApplyAllSettings() override;

protected:
    std::string_view Keyword() const override { return "EFFECT_HIGHLIGHT"; }
};

} // namespace OrvelEngine::Effects

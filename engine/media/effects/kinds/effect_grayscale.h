/*
 * Declares an effect that has a shader keyword but no settings of its own.
 */
#pragma once

#include "engine/media/effects/shader_effect.h"

namespace OrvelEngine::Effects
{

/// Shows the object in shades of grey.
class EffectGrayscale : public ShaderEffectBase<ShaderEffectEmptySettings>
{
public:
    static constexpr ShaderEffect Declaration{"Grayscale"};

    static void Describe(Type<EffectGrayscale>& type);

    explicit EffectGrayscale(const EffectSetup& setup) : ShaderEffectBase(typeid(EffectGrayscale), setup) {}

    // Empty because there are no settings to write to the material.
    void ApplyAllSettings() override {}

protected:
    std::string_view Keyword() const override { return "EFFECT_GRAYSCALE"; }
};

} // namespace OrvelEngine::Effects

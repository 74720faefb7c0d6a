/*
 * Turns a blend mode into a pair of source and destination factors and writes them to the
 * material's _SrcFactor and _DstFactor. SetMode stores the mode and applies it at once, and
 * SetActive applies again on switching off. Both go through ApplyAllSettings, which writes either
 * both factors or neither.
 */
#include "engine/media/effects/kinds/effect_blend_mode.h"

#include "platform/core/console.h"
#include "platform/graphics/material.h"
#include "platform/json/json_mapper.h"
#include "platform/types/type.h"

namespace OrvelEngine::Effects
{
namespace
{

struct Factors
{
    BlendFactor source;
    BlendFactor destination;
};

// With the usual add operation the result is source * first factor + destination * second factor.
// In Normal mode a premultiplied source of 0.5 with alpha 0.5 over 0.8 gives 0.5 * 1 + 0.8 * 0.5 =
// 0.9; a video source of 1 with the same alpha gives 1 * 0.5 + 0.4, also 0.9.
std::optional<Factors> FactorsOf(BlendMode mode, EffectResType type)
{
    // Video frames are not premultiplied.
    const BlendFactor coverage = type == EffectResType::Video ? BlendFactor::SrcAlpha : BlendFactor::One;
    switch (mode)
    {
    case BlendMode::Normal:
        return Factors{coverage, BlendFactor::OneMinusSrcAlpha};
    case BlendMode::Additive:
        return Factors{coverage, BlendFactor::One};
    case BlendMode::Multiply:
        return Factors{BlendFactor::DstColor, BlendFactor::OneMinusSrcAlpha};
    case BlendMode::Overlay:
        return Factors{BlendFactor::DstColor, BlendFactor::One};
    }
    // Reached only by a number outside the enum; the caller then warns and keeps the old factors.
    return std::nullopt;
}

} // namespace

void EffectBlendModeSettings::InitDefaultValues()
{
    blendMode = BlendMode::Normal;
}

Hash128 EffectBlendModeSettings::GetHash() const
{
    return {static_cast<std::uint64_t>(blendMode), 0};
}

void EffectBlendModeSettings::MapJson(JsonMapper& json)
{
    json.Member("blendMode", blendMode);
}

void EffectBlendMode::Describe(Type<EffectBlendMode>& type)
{
    type.Base<IShaderEffectBase>().Property("Mode", &EffectBlendMode::Mode, &EffectBlendMode::SetMode);
}

void EffectBlendMode::SetMode(BlendMode mode)
{
    settings.blendMode = mode;
    ApplyAllSettings();
}

void EffectBlendMode::SetActive(bool enable)
{
    // The base goes first so that Enabled() already gives the new state when ApplyAllSettings
    // chooses the mode.
    ShaderEffectBase::SetActive(enable);
    // There is no keyword to switch off, so the factors themselves must go back.
    if (!enable)
    {
        ApplyAllSettings();
    }
}

void EffectBlendMode::ApplyAllSettings()
{
    static const ShaderProperty srcFactorId = "_SrcFactor";
    static const ShaderProperty dstFactorId = "_DstFactor";

    Material* material = BeginChange();
    if (!material || !EffectsHelper())
    {
        return;
    }
    const EffectResType type = EffectsHelper()->GetEffectResType();
    if (type != EffectResType::Sprite && type != EffectResType::UI && type != EffectResType::Video)
    {
        Console::Warning(Format("BlendModeEffect: Custom blending is not supported for Resource type {0}!", type));
        return;
    }
    // The stored mode survives switching off; only the factors return to Normal.
    const BlendMode mode = Enabled() ? settings.blendMode : BlendMode::Normal;
    const std::optional<Factors> factors = FactorsOf(mode, type);
    if (!factors)
    {
        Console::Warning(Format("BlendModeEffect: Blend mode {0} is not supported for Resource type {1}!", mode, type));
        return;
    }
    material->SetInt(srcFactorId, static_cast<int>(factors->source));
    material->SetInt(dstFactorId, static_cast<int>(factors->destination));
}

} // namespace OrvelEngine::Effects

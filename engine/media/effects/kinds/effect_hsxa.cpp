/*
 * Writes hue, saturation and value shifts to the material and picks one of three shader keywords
 * to match. A setter goes through Change, which stores the number and calls ApplyAllSettings.
 * There Keyword chooses the variant from the settings, SwitchKeywords turns it on, and the numbers
 * follow, scaled for the shader.
 */
#include "engine/media/effects/kinds/effect_hsxa.h"

#include "platform/graphics/material.h"
#include "platform/json/json_mapper.h"
#include "platform/types/type.h"

namespace OrvelEngine::Effects
{
namespace
{

constexpr int FullRange = 255;

constexpr std::string_view FullKeyword = "EFFECT_HSXA";
constexpr std::string_view NoRangeKeyword = "EFFECT_HSXA__NO_RANGE";
constexpr std::string_view ValueOnlyKeyword = "EFFECT_HSXA__NO_HUE__NO_SAT__NO_RANGE";

} // namespace

void EffectHSXASettings::InitDefaultValues()
{
    *this = {};
    // The field's own default of 0 would count as a limited range in Keyword and select the full
    // variant.
    rMax = FullRange;
}

Hash128 EffectHSXASettings::GetHash() const
{
    return Hash128().Append(rMin).Append(rMax).Append(hue).Append(sat).Append(val);
}

void EffectHSXASettings::MapJson(JsonMapper& json)
{
    json.Member("rMin", rMin).Member("rMax", rMax).Member("hue", hue).Member("sat", sat).Member("val", val);
}

void EffectHSXA::Describe(Type<EffectHSXA>& type)
{
    type.Base<IShaderEffectBase>()
        .Property("RangeMin", &EffectHSXA::RangeMin, &EffectHSXA::SetRangeMin)
        .Property("RangeMax", &EffectHSXA::RangeMax, &EffectHSXA::SetRangeMax)
        .Property("Hue", &EffectHSXA::Hue, &EffectHSXA::SetHue)
        .Property("Saturation", &EffectHSXA::Saturation, &EffectHSXA::SetSaturation)
        .Property("Lightnesss", &EffectHSXA::Lightnesss, &EffectHSXA::SetLightnesss)
        .Method("CheckAndApplyKeywords", &EffectHSXA::CheckAndApplyKeywords);
}

void EffectHSXA::ApplyAllSettings()
{
    static const ShaderProperty rangeMinId = "_HSXRangeMin";
    static const ShaderProperty rangeMaxId = "_HSXRangeMax";
    static const ShaderProperty adjustId = "_HSXAAdjust";

    Material* material = BeginChange();
    if (!material)
    {
        return;
    }
    CheckAndApplyKeywords();
    // A copy, so that switching off sends neutral numbers without losing the settings.
    EffectSettings shown = settings;
    if (!Enabled())
    {
        shown.InitDefaultValues();
    }
    material->SetFloat(rangeMinId, static_cast<float>(shown.rMin) / FullRange);
    material->SetFloat(rangeMaxId, static_cast<float>(shown.rMax) / FullRange);
    // Degrees become turns and percentages become fractions: hue 90, sat -100 and val 50 give
    // 0.25, -1 and 0.5.
    material->SetVector(adjustId, {shown.hue / 360.0f, shown.sat / 100.0f, shown.val / 100.0f, 0});
}

std::string_view EffectHSXA::Keyword() const
{
    // Any limit on the range needs the full variant, whatever the shifts are. With the range at 0
    // to 255, hue 30 gives NoRangeKeyword, and val 20 alone gives ValueOnlyKeyword.
    if (settings.rMin > 0 || settings.rMax < FullRange)
    {
        return FullKeyword;
    }
    return settings.hue != 0 || settings.sat != 0 ? NoRangeKeyword : ValueOnlyKeyword;
}

void EffectHSXA::Change(int& setting, int value)
{
    setting = value;
    ApplyAllSettings();
}

void EffectHSXA::SwitchKeywords(std::string_view chosen)
{
    if (Material* material = CurrentMaterial())
    {
        // All three are set each time, so that the variant chosen earlier is switched off.
        for (const std::string_view keyword : {FullKeyword, NoRangeKeyword, ValueOnlyKeyword})
        {
            material->SetKeyword(keyword, keyword == chosen);
        }
    }
}

} // namespace OrvelEngine::Effects

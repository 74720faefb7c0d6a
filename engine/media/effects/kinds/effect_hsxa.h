#pragma once

#include "engine/media/effects/shader_effect.h"

namespace OrvelEngine::Effects
{

struct EffectHSXASettings final : IShaderEffectSettings
{
    void InitDefaultValues() override;
    Hash128 GetHash() const override;
    void MapJson(JsonMapper& json) override;

    int rMin = 0; ///< The hues affected, from 0 to 255 around the colour wheel.
    int rMax = 0;
    int hue = 0; ///< In degrees.
    int sat = 0; ///< In percent; -100 is grey.
    int val = 0; ///< In percent.
};

/// Shifts hue, saturation and brightness, of all colours or of those in a range of hues.
class EffectHSXA : public ShaderEffectBase<EffectHSXASettings>
{
public:
    using EffectSettings = EffectHSXASettings;

    static constexpr ShaderEffect Declaration{"HSXA"};

    static void Describe(Type<EffectHSXA>& type);

    explicit EffectHSXA(const EffectSetup& setup) : ShaderEffectBase(typeid(EffectHSXA), setup) {}

    int RangeMin() const { return settings.rMin; }
    void SetRangeMin(int value) { Change(settings.rMin, value); }
    int RangeMax() const { return settings.rMax; }
    void SetRangeMax(int value) { Change(settings.rMax, value); }
    int Hue() const { return settings.hue; }
    void SetHue(int value) { Change(settings.hue, value); }
    int Saturation() const { return settings.sat; }
    void SetSaturation(int value) { Change(settings.sat, value); }
    int Lightnesss() const { return settings.val; }
    void SetLightnesss(int value) { Change(settings.val, value); }

    /// Switches to the cheapest variant of the shader that the settings allow.
    void CheckAndApplyKeywords() { SwitchKeywords(Keyword()); }
    void ApplyAllSettings() override;

protected:
    std::string_view Keyword() const override;
    void ApplyKeyword() override { SwitchKeywords(Enabled() ? Keyword() : ""); }

private:
    void Change(int& setting, int value);
    void SwitchKeywords(std::string_view chosen);
};

} // namespace OrvelEngine::Effects

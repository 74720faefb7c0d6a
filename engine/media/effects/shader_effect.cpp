/*
 * Holds the part of an effect that is the same for every kind: its on/off state, the material it
 * writes to and the reading of its settings. Changes are reported to the owner through two
 * callbacks before anything is written, since the owner may exchange the material during the call.
 */
#include "engine/media/effects/shader_effect.h"

#include "engine/media/effects/shader_effects_manager.h"
#include "platform/core/console.h"
#include "platform/graphics/material.h"
#include "platform/json/json_mapper.h"
#include "platform/types/type.h"

namespace OrvelEngine::Effects
{

void IShaderEffectBase::Describe(Type<IShaderEffectBase>& type)
{
    type.Property("Name", &IShaderEffectBase::Name)
        .Property("Enabled", &IShaderEffectBase::Enabled)
        .Method("SetActive", &IShaderEffectBase::SetActive)
        .Method("ApplyAllSettings", &IShaderEffectBase::ApplyAllSettings)
        .Method("GetSerializedSettings", &IShaderEffectBase::GetSerializedSettings);
}

ShaderEffectCore::ShaderEffectCore(const std::type_info& kind, const EffectSetup& setup)
    : name(ShaderEffectsManager::GetNameByEffectType(kind).value_or("")), effectsHelper(setup.effectsHelper),
      onActiveStateChange(setup.onActiveStateChange), onSettingsChange(setup.onSettingsChange)
{
}

void ShaderEffectCore::SetActive(bool enable)
{
    if (enabled == enable)
    {
        return;
    }
    // Set before the callback, in which the owner asks Enabled().
    enabled = enable;
    onActiveStateChange(*this);
    // Comes after the callback so that the keyword goes into the material that the owner has
    // chosen by then.
    ApplyKeyword();
    if (enable)
    {
        ApplyAllSettings();
    }
}

void ShaderEffectCore::ApplyMaterial(std::shared_ptr<Material> value)
{
    // Owners may pass the same material again and again; only a different one is written to. Null
    // just detaches the effect.
    if (material == value)
    {
        return;
    }
    material = std::move(value);
    if (material)
    {
        ApplyKeyword();
        ApplyAllSettings();
    }
}

std::string ShaderEffectCore::GetSerializedSettings() const
{
    return ToJsonText(Settings());
}

void ShaderEffectCore::ApplyKeyword()
{
    if (material && !Keyword().empty())
    {
        material->SetKeyword(Keyword(), enabled);
    }
}

Material* ShaderEffectCore::BeginChange()
{
    onSettingsChange(*this);
    // Read after the callback, which may have replaced the material.
    return material.get();
}

void ShaderEffectCore::ReadSettings(const std::string& json, IShaderEffectSettings& settings) const
{
    if (json.empty())
    {
        // Without this an effect with no stored settings would keep its all-zero record.
        settings.InitDefaultValues();
    }
    else if (const Result<> read = FillFromJsonText(json, settings); !read)
    {
        Console::Error(Format("Can't read the settings of effect '{0}': {1}", name, read.Error()));
        settings.InitDefaultValues();
    }
}

} // namespace OrvelEngine::Effects

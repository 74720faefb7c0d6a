/*
 * Gives a graphic a cached material that carries its effects instead of its own. Changes to the
 * effects only mark the graphic's material dirty; GetModifiedMaterial then hashes the base
 * material with the enabled effects and takes the matching material from the cache. The pair in
 * `registered` is the key under which this component holds its cache entry, so each path that lets
 * go must unregister with those values before changing them. Where no graphic is found, most
 * overrides fall through to the base class.
 */
#include "engine/media/effects/shader_effects_ui.h"

#include "engine/core/logger.h"
#include "engine/media/effects/material_cache.h"
#include "platform/graphics/material.h"
#include "platform/types/type.h"

namespace OrvelEngine::Effects
{
namespace
{

const ConsoleLogger Logger("ShaderEffectsUI");

} // namespace

void ShaderEffectsUI::Describe(Type<ShaderEffectsUI>& type)
{
    type.Base<ShaderEffects>().Property("TargetGraphic", &ShaderEffectsUI::TargetGraphic);
}

Graphic* ShaderEffectsUI::TargetGraphic()
{
    // The search is repeated while nothing is found, so a graphic added later still moves this
    // component to the cached path.
    if (!graphic)
    {
        graphic = GetComponent<Graphic>();
    }
    return graphic;
}

std::shared_ptr<Material> ShaderEffectsUI::GetModifiedMaterial(const std::shared_ptr<Material>& baseMaterial)
{
    if (!IsActiveAndEnabled() || EffectsInstances().empty() || !baseMaterial)
    {
        ReleaseRegistration();
        return baseMaterial;
    }
    if (!EffectsHelper())
    {
        return baseMaterial;
    }
    if (const EffectResType type = EffectsHelper()->GetEffectResType();
        type != EffectResType::UI && type != EffectResType::Video)
    {
        WarnOfUnsupportedHost(type);
        return baseMaterial;
    }
    if (!HasEnabledEffects())
    {
        return baseMaterial;
    }

    // Must come before GetMaterialHashes, which starts the effects hash from this checksum; in the
    // other order the key would name the previous base material.
    lastBaseMaterialHashCode = baseMaterial->Checksum();
    const MaterialHashes previous = std::exchange(registered, GetMaterialHashes());
    // An equal pair means the same base checksum and the same enabled effects with the same
    // settings, so the material already held still fits.
    if (registered == previous && lastMaterial)
    {
        return lastMaterial;
    }
    auto material =
        MaterialCache::Register(registered.effects, registered.settings, [&] { return CreateMaterial(*baseMaterial); });
    MaterialCache::Unregister(previous.effects, previous.settings);
    // The pair is emptied, as there is no entry to give back later, and the base material is drawn
    // instead.
    if (!material)
    {
        registered = {};
    }
    UseMaterial(std::move(material));
    return lastMaterial ? lastMaterial : baseMaterial;
}

void ShaderEffectsUI::Apply()
{
    ShaderEffects::Apply();
    SafeRebuildGraphics();
}

void ShaderEffectsUI::OnEffectActiveStateChanged(IShaderEffectInternal& effect)
{
    if (!TargetGraphic())
    {
        ShaderEffects::OnEffectActiveStateChanged(effect);
    }
    else if (EffectsHelper())
    {
        // The registration names the effects that were enabled before, so it can't take any further change.
        StoreEnabled(effect.Name(), effect.Enabled());
        ReleaseRegistration();
        SafeRebuildGraphics();
    }
}

// Moves the registration to the new settings hash under the same effects hash. The effects and the
// graphic need telling only when the cache answers with another instance; otherwise the material
// they hold stays in use.
void ShaderEffectsUI::OnEffectSettingsChanged(IShaderEffectInternal&)
{
    if (!registered.settings.IsValid())
    {
        return;
    }
    // The new hash is stored at once, while `previous` keeps the old one, by which Modify is told
    // which entry to change.
    const Hash128 previous = std::exchange(registered.settings, GetMaterialHashes().settings);
    if (previous == registered.settings)
    {
        return;
    }
    auto [material, isNewInstance] = MaterialCache::Modify(registered.effects, previous, registered.settings);
    if (isNewInstance)
    {
        UseMaterial(std::move(material));
        SafeRebuildGraphics();
    }
}

IShaderEffectInternal* ShaderEffectsUI::Add(ShaderEffectEntry& entry)
{
    if (!TargetGraphic())
    {
        Logger.WarningFormat("Please replace ShaderEffectUI component with ShaderEffect for {0}", Name());
    }
    IShaderEffectInternal* effect = ShaderEffects::Add(entry);
    SafeRebuildGraphics();
    return effect;
}

IShaderEffectBase* ShaderEffectsUI::SetEffect(const std::string& name, bool enable)
{
    SafeRebuildGraphics();
    return ShaderEffects::SetEffect(name, enable);
}

bool ShaderEffectsUI::RemoveEffect(const std::string& name)
{
    const bool removed = ShaderEffects::RemoveEffect(name);
    SafeRebuildGraphics();
    return removed;
}

// With a graphic there is nothing to do here, as the material reaches it through
// GetModifiedMaterial.
void ShaderEffectsUI::UpdateMaterial()
{
    if (!TargetGraphic())
    {
        ShaderEffects::UpdateMaterial();
    }
}

void ShaderEffectsUI::OnEnable()
{
    if (!TargetGraphic())
    {
        ShaderEffects::OnEnable();
        return;
    }
    ApplyMissedSwitches();
    SafeRebuildGraphics();
}

void ShaderEffectsUI::OnLateUpdate()
{
    // The flag is cleared before the call, so that SafeRebuildGraphics can set it again if a
    // rebuild is still running, and the next late update retries.
    if (std::exchange(needRebuild, false))
    {
        SafeRebuildGraphics();
    }
}

void ShaderEffectsUI::OnDisable()
{
    // A held registration is enough on its own, so it is given back even when the graphic is
    // already gone.
    if (registered.effects.IsValid() || TargetGraphic())
    {
        ReleaseRegistration();
        SafeRebuildGraphics();
    }
    else
    {
        ShaderEffects::OnDisable();
    }
}

ShaderEffectsUI::MaterialHashes ShaderEffectsUI::GetMaterialHashes() const
{
    MaterialHashes hashes{.effects = {lastBaseMaterialHashCode, 0}};
    for (const Instance& effect : EffectsInstances())
    {
        if (effect->Enabled())
        {
            hashes.effects.Append(effect->Name());
            hashes.settings.Append(effect->Settings().GetHash());
        }
    }
    return hashes;
}

std::shared_ptr<Material> ShaderEffectsUI::CreateMaterial(const Material& baseMaterial)
{
    std::vector<std::string> names;
    for (const Instance& effect : EffectsInstances())
    {
        names.push_back(effect->Name());
    }
    const std::shared_ptr<const Material> source = ShaderEffectsManager::GetUIBaseMaterial(names);
    if (!source)
    {
        return nullptr;
    }
    std::shared_ptr<Material> material = source->Copy();
    // The source comes from the effect shader and not from this graphic, so the base material's
    // textures are carried over before the effects write their settings.
    CopyTextures(baseMaterial, *material);
    for (const Instance& effect : EffectsInstances())
    {
        effect->ApplyMaterial(effect->Enabled() ? material : nullptr);
    }
    return material;
}

void ShaderEffectsUI::UseMaterial(std::shared_ptr<Material> material)
{
    lastMaterial = std::move(material);
    for (const Instance& effect : EffectsInstances())
    {
        effect->AdoptMaterial(effect->Enabled() ? lastMaterial : nullptr);
    }
}

void ShaderEffectsUI::ReleaseRegistration()
{
    // Unregister needs the pair as it was registered, so it is emptied only afterwards.
    MaterialCache::Unregister(registered.effects, registered.settings);
    registered = {};
    UseMaterial(nullptr);
}

void ShaderEffectsUI::SafeRebuildGraphics()
{
    // A request made during a rebuild waits for OnLateUpdate. Otherwise the call to TargetGraphic
    // also fills `graphic`, which is used directly below.
    if (Graphic::IsRebuilding())
    {
        needRebuild = true;
    }
    else if (TargetGraphic())
    {
        graphic->SetMaterialDirty();
    }
}

} // namespace OrvelEngine::Effects

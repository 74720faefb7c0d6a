/*
 * Keeps three things in step: the list of named entries, the effect instances made from it, and
 * the material that the host draws with. Apply creates missing instances, picks a shader material
 * that supports the listed names, hands a private copy to each instance and then switches the
 * instances to their listed states. A switch made through SetEffect goes into the list first and
 * then to the instance, whose callback updates the material. While the component is disabled only
 * the list changes, and OnEnable catches up.
 */
#include "engine/media/effects/shader_effects.h"

#include "engine/core/logger.h"
#include "platform/graphics/material.h"
#include "platform/text/strings.h"
#include "platform/types/type.h"

#include <algorithm>

namespace OrvelEngine::Effects
{
namespace
{

const ConsoleLogger Logger("ShaderEffects");

} // namespace

void ISupportEffects::Describe(Type<ISupportEffects>& type)
{
    type.Property("Effects", &ISupportEffects::Effects)
        .Property("HasEffectsInstance", &ISupportEffects::HasEffectsInstance);
}

void ShaderEffectEntry::Describe(Type<ShaderEffectEntry>& type)
{
    type.Field("enabled", &ShaderEffectEntry::enabled)
        .Field("name", &ShaderEffectEntry::name)
        .Field("jsonSettings", &ShaderEffectEntry::jsonSettings);
}

void ShaderEffects::Describe(Type<ShaderEffects>& type)
{
    using Name = const std::string&;
    type.Base<Component>()
        .Field("effectsList", &ShaderEffects::effectsList)
        .Property("HasEnabledEffects", &ShaderEffects::HasEnabledEffects)
        .Method("Get", [](ShaderEffects& self, Name name) { return self.Get(name); })
        .Method("Set", [](ShaderEffects& self, Name name, bool enable) { return self.Set(name, enable); })
        .Method("SetList", &ShaderEffects::SetList)
        .Method("Remove", [](ShaderEffects& self, Name name) { return self.Remove(name); })
        .Method("RemoveAll", &ShaderEffects::RemoveAll)
        .Method("GetState", &ShaderEffects::GetState)
        .Method("SetState", &ShaderEffects::SetState)
        .Method("Apply", &ShaderEffects::Apply)
        .Method("ApplyEffectsMaterial", &ShaderEffects::ApplyEffectsMaterial)
        .Method("ApplyDefaultMaterial", &ShaderEffects::ApplyDefaultMaterial);
}

// Looked up on first use and again on each call until one is found. Other methods call this first
// and then use the field directly.
IEffectsHelper* ShaderEffects::EffectsHelper()
{
    if (!effectsHelper)
    {
        effectsHelper = GetComponent<IEffectsHelper>();
    }
    return effectsHelper;
}

IShaderEffectBase* ShaderEffects::Get(const std::string& name) const
{
    const auto found = std::ranges::find_if(
        effectsInstances, [&name](const Instance& effect) { return Strings::EqualsIgnoreCase(effect->Name(), name); });
    return found != effectsInstances.end() ? found->get() : nullptr;
}

bool ShaderEffects::SetList(const std::vector<std::string>& names, bool enable)
{
    effectsList.clear();
    bool failed = false;
    for (const std::string& name : names)
    {
        // SetEffect stands on the left of || so that the remaining names are still set after one
        // has failed.
        failed = !SetEffect(name, enable) || failed;
    }
    return failed;
}

void ShaderEffects::RemoveAll()
{
    // Both lists are cleared only after this loop, because Get searches the instances and the
    // callback of SetActive walks through them.
    for (std::size_t i = effectsList.size(); i-- > 0;)
    {
        if (IShaderEffectBase* effect = Get(effectsList[i].name))
        {
            effect->SetActive(false);
        }
    }
    effectsList.clear();
    effectsInstances.clear();
}

std::shared_ptr<IShaderEffectsState> ShaderEffects::GetState()
{
    // Entries that have no instance yet would otherwise be absent from the state, which is built
    // from the instances.
    UpdateInstances();
    std::vector<ShaderEffectEntry> entries;
    for (const Instance& effect : effectsInstances)
    {
        entries.push_back({effect->Enabled(), effect->Name(), effect->GetSerializedSettings()});
    }
    return std::make_shared<ShaderEffectsState>(Enabled(), std::move(entries));
}

void ShaderEffects::SetState(const IShaderEffectsState& state)
{
    RemoveAll();
    SetEnabled(state.Enabled());
    for (const ShaderEffectEntry& entry : state.EffectsInOrder())
    {
        // The reference into the list holds only until the next emplace_back, so Add uses it at
        // once. It may clear the entry's enabled flag when no effect can be made.
        Add(effectsList.emplace_back(entry));
    }
    // Apply doesn't switch effects while the component is disabled, so OnEnable has to do it.
    missedSwitches = !Enabled();
    Apply();
}

// The order matters: the instances must exist before UpdateMaterial hands them the material, and
// they have it by the time they are switched.
void ShaderEffects::Apply()
{
    if (!CanDraw())
    {
        return;
    }
    UpdateInstances();
    UpdateMaterial();
    if (Enabled())
    {
        SwitchToListedStates();
    }
}

bool ShaderEffects::HasEnabledEffects() const
{
    return std::ranges::any_of(effectsList, &ShaderEffectEntry::enabled);
}

void ShaderEffects::ApplyEffectsMaterial()
{
    // A host that has no material at the moment is left without one.
    if (EffectsHelper() && effectsHelper->GetMaterial() && effectMaterial)
    {
        effectsHelper->SetMaterial(effectMaterial);
    }
}

void ShaderEffects::ApplyDefaultMaterial()
{
    if (EffectsHelper() && effectsHelper->GetMaterial())
    {
        effectsHelper->SetMaterial(effectsHelper->DefaultMaterial());
    }
}

void ShaderEffects::OnEffectActiveStateChanged(IShaderEffectInternal& effect)
{
    // For an effect that was switched on this is enough, as UpdateMaterial also gives the material
    // to the host.
    UpdateMaterial();
    if (effect.Enabled())
    {
        return;
    }
    // With A and B listed as enabled, switching A off keeps the effects material because B still
    // needs it; switching B off as well brings the default back. This reads the list, not the
    // instances, so SetEffect stores the flag before it calls SetActive.
    if (HasEnabledEffects() && Enabled())
    {
        ApplyEffectsMaterial();
    }
    else
    {
        ApplyDefaultMaterial();
    }
}

IShaderEffectInternal* ShaderEffects::Add(ShaderEffectEntry& entry)
{
    return AddBase(entry);
}

IShaderEffectInternal* ShaderEffects::AddBase(ShaderEffectEntry& entry)
{
    // Every kind is constructed with the helper, so nothing is created without one.
    if (!EffectsHelper())
    {
        Logger.ErrorFormat("Can't add effect '{0}' to '{1}'. Resource type is unknown", entry.name, Name());
        return nullptr;
    }
    const Instance effect =
        ShaderEffectsManager::CreateEffect(entry.name, {entry.jsonSettings,
                                                        effectsHelper,
                                                        {this, &ShaderEffects::OnEffectActiveStateChanged},
                                                        {this, &ShaderEffects::OnEffectSettingsChanged}});
    if (!effect)
    {
        // The entry stays listed but no longer counts in HasEnabledEffects.
        entry.enabled = false;
        return nullptr;
    }
    effectsInstances.push_back(effect);
    return effect.get();
}

IShaderEffectBase* ShaderEffects::SetEffect(const std::string& name, bool enable)
{
    UpdateInstances();
    IShaderEffectBase* effect = Get(name);
    // Reached only when no instance has the name; the lookup logs the error for an unknown one.
    if (!effect && ShaderEffectsManager::GetTypeByEffectName(name))
    {
        // It has no JSON text, so the effect starts with the defaults of its kind.
        ShaderEffectEntry entry{enable, name};
        effect = AddBase(entry);
    }
    if (!effect)
    {
        return nullptr;
    }
    // A new effect is not listed yet, and neither is one that outlived its entry in SetList.
    if (std::ranges::find(effectsList, effect->Name(), &ShaderEffectEntry::name) == effectsList.end())
    {
        // Listed under the effect's own name, not the caller's spelling. With a live "Tile", a
        // call with "tile" finds it through Get, and the exact comparisons of the list still
        // match.
        effectsList.push_back({enable, effect->Name()});
    }
    // Must come before SetActive: the callback would otherwise find the last effect still enabled
    // and put the effects material back.
    StoreEnabled(effect->Name(), enable);
    if (Enabled())
    {
        effect->SetActive(enable);
    }
    else
    {
        missedSwitches = true;
    }
    return effect;
}

bool ShaderEffects::RemoveEffect(const std::string& name)
{
    // Searches from the end, so of several entries with one name the last is removed.
    const auto entry = std::ranges::find(effectsList.rbegin(), effectsList.rend(), name, &ShaderEffectEntry::name);
    if (entry == effectsList.rend())
    {
        Logger.ErrorFormat("Can't remove effect '{0}'. There is no effect with that name", name);
        return false;
    }
    // Get gives null when the entry has no instance. No stored instance is null, so the search
    // then ends at end().
    const auto instance = std::ranges::find(effectsInstances, Get(name), &Instance::get);
    if (instance != effectsInstances.end())
    {
        (*instance)->SetActive(false);
        (*instance)->Destroy();
        effectsInstances.erase(instance);
    }
    // The base of a reverse iterator lies one element further on. For an entry found at index 1,
    // entry.base() is index 2 and std::next(entry).base() is index 1, the entry itself.
    effectsList.erase(std::next(entry).base());
    return true;
}

void ShaderEffects::UpdateMaterial()
{
    // CanDraw also fills effectsHelper, so it has to be evaluated before the field is used.
    const std::shared_ptr<Material> defaultMaterial = CanDraw() ? effectsHelper->DefaultMaterial() : nullptr;
    if (!defaultMaterial)
    {
        return;
    }
    const std::shared_ptr<const Material> source = ChooseMaterial(effectsHelper->GetEffectResType());
    // The list is empty, the host's type is not supported or no shader has all the effects: the
    // host draws plainly.
    if (!source)
    {
        effectsHelper->SetMaterial(defaultMaterial);
        return;
    }
    // Hosts come here with every frame of an animation, so the copy is kept for as long as its shader will do.
    if (!effectMaterial || effectMaterial->Name() != source->Name())
    {
        // The source belongs to the manager and is shared by every component that asks for these
        // effects, so settings are written into a copy only.
        effectMaterial = source->Copy();
    }
    // Repeated even when the copy is kept, since the host may be drawing another texture by now.
    CopyTextures(*defaultMaterial, *effectMaterial);
    if (Enabled())
    {
        ApplyEffectsMaterial();
    }
    // Effects that already hold this material return at once; a new copy gets their keywords and
    // settings here.
    for (const Instance& effect : effectsInstances)
    {
        effect->ApplyMaterial(effectMaterial);
    }
}

void ShaderEffects::OnEnable()
{
    // Only then is the host given the effects material, which OnDisable had replaced with the
    // default one.
    ApplyMissedSwitches();
    if (HasEnabledEffects())
    {
        ApplyEffectsMaterial();
    }
}

void ShaderEffects::OnDisable()
{
    ApplyDefaultMaterial();
}

void ShaderEffects::StoreEnabled(const std::string& name, bool enabled)
{
    // Goes through the whole list, so that entries which repeat a name get the same flag.
    for (ShaderEffectEntry& entry : effectsList)
    {
        if (entry.name == name)
        {
            entry.enabled = enabled;
        }
    }
}

void ShaderEffects::ApplyMissedSwitches()
{
    // The flag is cleared as it is read, so missed switches are made up for once and not with
    // every enabling.
    if (std::exchange(missedSwitches, false))
    {
        SwitchToListedStates();
    }
}

void ShaderEffects::CopyTextures(const Material& from, Material& to)
{
    static const ShaderKeyword separateAlpha = Material::SeparateAlphaKeyword;
    static const ShaderProperty alphaTextureId = Material::AlphaTextureName;

    std::shared_ptr<Texture> alphaTexture;
    // The texture is fetched only when the keyword is on, and stays null otherwise.
    if (from.IsKeywordEnabled(separateAlpha) && !(alphaTexture = from.GetTexture(alphaTextureId)))
    {
        Logger.Warning("Alpha texture is NULL");
    }
    to.SetMainTexture(from.MainTexture());
    // Follows the texture and not the source's keyword: a source with the keyword but no texture
    // turns it off here. It has to precede the next line, which moves the pointer away.
    to.SetKeyword(separateAlpha, alphaTexture != nullptr);
    to.SetTexture(alphaTextureId, std::move(alphaTexture));
}

void ShaderEffects::WarnOfUnsupportedHost(EffectResType type)
{
    Logger.WarningFormat("Effects are not supported for Resource Type {0}", type);
}

bool ShaderEffects::CanDraw()
{
    // A video host can draw without a sprite; the others need a loaded one.
    return EffectsHelper() &&
           (effectsHelper->GetEffectResType() == EffectResType::Video || effectsHelper->GetLoadedSprite());
}

void ShaderEffects::UpdateInstances()
{
    bool triedToCreate = false;
    for (std::size_t i = effectsList.size(); i-- > 0;)
    {
        ShaderEffectEntry& entry = effectsList[i];
        // The Try variant logs nothing, which matters because this runs with every Apply,
        // SetEffect and GetState.
        if (!ShaderEffectsManager::TryGetTypeByEffectName(entry.name))
        {
            entry.enabled = false;
        }
        else if (!Get(entry.name))
        {
            Add(entry);
            triedToCreate = true;
        }
    }
    if (!triedToCreate)
    {
        return;
    }
    // Activation waits until all instances exist, because each switch makes the callback hand the
    // material to all of them. Effects listed as disabled need nothing, as a new instance starts
    // switched off.
    for (const ShaderEffectEntry& entry : effectsList)
    {
        if (IShaderEffectBase* effect = entry.enabled ? Get(entry.name) : nullptr)
        {
            effect->SetActive(true);
        }
    }
}

void ShaderEffects::SwitchToListedStates()
{
    for (const ShaderEffectEntry& entry : effectsList)
    {
        if (IShaderEffectBase* effect = Get(entry.name))
        {
            // SetActive ignores an unchanged state, so only real differences reach the material.
            effect->SetActive(entry.enabled);
        }
    }
}

std::shared_ptr<const Material> ShaderEffects::ChooseMaterial(EffectResType type)
{
    if (effectsList.empty())
    {
        return nullptr;
    }
    effectsNames.resize(effectsList.size());
    // Disabled effects count too. With A on and B off the shader must support both, so that B can
    // be switched on later through its keyword without another material.
    std::ranges::transform(effectsList, effectsNames.begin(), &ShaderEffectEntry::name);
    switch (type)
    {
    case EffectResType::Sprite:
        return ShaderEffectsManager::GetSpriteMaterial(effectsNames);
    case EffectResType::UI:
        return ShaderEffectsManager::GetUIBaseMaterial(effectsNames);
    case EffectResType::Video:
        return ShaderEffectsManager::GetVideoMaterial(effectsNames);
    }
    WarnOfUnsupportedHost(type);
    return nullptr;
}

} // namespace OrvelEngine::Effects

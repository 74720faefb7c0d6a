#pragma once

#include "engine/media/effects/shader_effect.h"
#include "engine/media/effects/shader_effects_manager.h"
#include "engine/media/effects/shader_effects_state.h"
#include "platform/objects/component.h"

#include <memory>
#include <string>
#include <vector>

namespace OrvelEngine::Effects
{

/// Gives the effects host on its node a list of named effects, and draws it with its own copy of a material whose
/// shader has them all. The kinds are in the folder "kinds". Keep an effect in a Ref: it goes when it is removed.
class ShaderEffects : public Component
{
public:
    static void Describe(Type<ShaderEffects>& type);

    std::vector<ShaderEffectEntry>& EffectsList() { return effectsList; }
    IEffectsHelper* EffectsHelper();

    /// Ignores case. An authored effect is found only after the first Apply, Set or GetState.
    IShaderEffectBase* Get(const std::string& name) const;

    template <class T>
    T* Get() const
    {
        const auto name = ShaderEffectsManager::GetNameByEffectType(typeid(T));
        return name ? dynamic_cast<T*>(Get(*name)) : nullptr;
    }

    /// Switches an effect on or off, adding it when it is missing. Null, after an error line, for an unknown one.
    IShaderEffectBase* Set(const std::string& name, bool enable) { return SetEffect(name, enable); }

    template <class T>
    T* Set(bool enable)
    {
        const auto name = ShaderEffectsManager::GetNameByEffectType(typeid(T));
        return name ? dynamic_cast<T*>(SetEffect(*name, enable)) : nullptr;
    }

    /// Makes these the listed effects. True when one of them could NOT be set.
    bool SetList(const std::vector<std::string>& names, bool enable);

    /// Case matters. False, after an error line, for an effect that is not listed.
    bool Remove(const std::string& name) { return RemoveEffect(name); }

    template <class T>
    bool Remove()
    {
        const auto name = ShaderEffectsManager::GetNameByEffectType(typeid(T));
        return name && RemoveEffect(*name);
    }

    void RemoveAll();

    std::shared_ptr<IShaderEffectsState> GetState();
    void SetState(const IShaderEffectsState& state);

    /// Brings the effects and the host's material in line with the list.
    virtual void Apply();

    bool HasEnabledEffects() const;
    void ApplyEffectsMaterial();
    void ApplyDefaultMaterial();

protected:
    using Instance = std::shared_ptr<IShaderEffectInternal>;

    virtual void OnEffectActiveStateChanged(IShaderEffectInternal& effect);
    virtual void OnEffectSettingsChanged(IShaderEffectInternal& /*effect*/) {}
    /// Makes the instance of a listed entry.
    virtual IShaderEffectInternal* Add(ShaderEffectEntry& entry);
    virtual IShaderEffectBase* SetEffect(const std::string& name, bool enable);
    virtual bool RemoveEffect(const std::string& name);
    virtual void UpdateMaterial();
    void OnEnable() override;
    void OnDisable() override;

    /// In the order of their creation.
    const std::vector<Instance>& EffectsInstances() const { return effectsInstances; }
    void StoreEnabled(const std::string& name, bool enabled);
    void ApplyMissedSwitches();

    /// Gives an effect material the textures that the host draws.
    static void CopyTextures(const Material& from, Material& to);
    static void WarnOfUnsupportedHost(EffectResType type);

private:
    IShaderEffectInternal* AddBase(ShaderEffectEntry& entry);
    bool CanDraw();
    void UpdateInstances();
    void SwitchToListedStates();
    std::shared_ptr<const Material> ChooseMaterial(EffectResType type);

    std::vector<ShaderEffectEntry> effectsList;
    std::vector<Instance> effectsInstances;
    Ref<IEffectsHelper> effectsHelper;
    std::shared_ptr<Material> effectMaterial;
    std::vector<std::string> effectsNames;
    bool missedSwitches = false; ///< An effect was set while the component was disabled.
};

} // namespace OrvelEngine::Effects

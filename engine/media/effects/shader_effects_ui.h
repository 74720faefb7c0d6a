#pragma once

#include "engine/media/effects/shader_effects.h"
#include "platform/ui/canvas/graphic.h"

namespace OrvelEngine::Effects
{

/// The effects component of UI graphics. It replaces the graphic's material with one from the material cache, shared
/// by all that look alike, and moves to another before a setting changes. On a node without a graphic it behaves like
/// its base.
///
/// It holds at most one registration, for the pair of hashes it stores, and only enabled effects hold that material.
class ShaderEffectsUI : public ShaderEffects, public IMaterialModifier
{
public:
    static void Describe(Type<ShaderEffectsUI>& type);

    Graphic* TargetGraphic();

    std::shared_ptr<Material> GetModifiedMaterial(const std::shared_ptr<Material>& baseMaterial) override;
    void Apply() override;

protected:
    void OnEffectActiveStateChanged(IShaderEffectInternal& effect) override;
    void OnEffectSettingsChanged(IShaderEffectInternal& effect) override;
    IShaderEffectInternal* Add(ShaderEffectEntry& entry) override;
    IShaderEffectBase* SetEffect(const std::string& name, bool enable) override;
    bool RemoveEffect(const std::string& name) override;
    void UpdateMaterial() override;
    void OnEnable() override;
    void OnLateUpdate() override;
    void OnDisable() override;

private:
    struct MaterialHashes
    {
        Hash128 effects;
        Hash128 settings;

        bool operator==(const MaterialHashes&) const = default;
    };

    MaterialHashes GetMaterialHashes() const;
    std::shared_ptr<Material> CreateMaterial(const Material& baseMaterial);
    void UseMaterial(std::shared_ptr<Material> material);
    void ReleaseRegistration();
    void SafeRebuildGraphics();

    Ref<Graphic> graphic;
    bool needRebuild = false;
    std::uint64_t lastBaseMaterialHashCode = 0;
    std::shared_ptr<Material> lastMaterial;
    MaterialHashes registered;
};

} // namespace OrvelEngine::Effects

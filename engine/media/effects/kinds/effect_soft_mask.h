#pragma once

#include "engine/core/collections/variable_ref.h"
#include "engine/media/effects/shader_effect.h"
#include "platform/ui/canvas/graphic.h"

#include <array>
#include <functional>

namespace Platform
{
class SoftMask;
}

namespace OrvelEngine::Effects
{

/// Finds the soft mask above a UI graphic for its EffectSoftMask, and filters the graphic's touches. The effect adds
/// it beside the host's effects and keeps it enabled exactly while the effect is on.
class EffectSoftMaskHelper : public Component, public IRaycastFilter
{
public:
    using RaycastTest = std::function<bool(Vector2 screenPoint, const Camera* camera)>;

    static void Describe(Type<EffectSoftMaskHelper>& type);

    /// The nearest soft mask above the node, remembered until the helper is next switched on or off.
    SoftMask* GetSoftMask();
    Graphic* GetGraphic();

    const RaycastTest& IsRaycastLocationValidFunc() const { return isRaycastLocationValidFunc; }
    void SetIsRaycastLocationValidFunc(RaycastTest value) { isRaycastLocationValidFunc = std::move(value); }

    /// Accepts every touch while switched off or without a mask; otherwise only those in the graphic's own
    /// rectangle that the effect's test accepts.
    bool IsRaycastLocationValid(Vector2 screenPoint, const Camera* camera) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool Covers(Vector2 screenPoint);

    Ref<Graphic> graphic;
    Ref<SoftMask> softMask;
    RaycastTest isRaycastLocationValidFunc;
};

struct EffectSoftMaskSettings final : IShaderEffectSettings
{
    EffectSoftMaskSettings() : useStencil(true) {}

    void InitDefaultValues() override;
    Hash128 GetHash() const override;
    void MapJson(JsonMapper& json) override;

    std::int32_t maskInteraction = 0; ///< Two bits a level, the nearest mask in the lowest.
    bool useStencil;
    bool raycastFilter = false;
    Color color = Color::Clear();
    /// Reads the effect's helper, without making one; writing does nothing.
    VariableRef<EffectSoftMaskHelper*> softMaskEffectHelper{[] { return nullptr; }, [](EffectSoftMaskHelper*) {}};
};

/// Lets a UI graphic be seen only inside (or only outside) the soft mask above it, with the mask's soft edges, and
/// lets touches through only where it is seen.
class EffectSoftMask : public ShaderEffectBase<EffectSoftMaskSettings>
{
public:
    using EffectSettings = EffectSoftMaskSettings;

    static constexpr ShaderEffect Declaration{"SoftMask"};
    static constexpr std::int32_t K_VISIBLE_INSIDE = 85;
    static constexpr std::int32_t K_VISIBLE_OUTSIDE = 170;

    static void Describe(Type<EffectSoftMask>& type);

    explicit EffectSoftMask(const EffectSetup& setup);

    /// The helper, added beside the host's effects when there is none. Null without a host.
    EffectSoftMaskHelper* GetEffectSoftMaskHelper();

    std::int32_t MaskInteraction() const { return settings.maskInteraction; }
    bool Inverse() const { return settings.maskInteraction == K_VISIBLE_OUTSIDE; }
    void SetInverse(bool value);
    bool RaycastFilter() const { return settings.raycastFilter; }
    void SetRaycastFilter(bool value);
    bool UseStencil() const { return settings.useStencil; }
    void SetUseStencil(bool value);

    /// The same at all four levels.
    void SetMaskInteraction(std::int32_t interaction);
    void SetMaskInteraction(std::int32_t layer0, std::int32_t layer1, std::int32_t layer2, std::int32_t layer3);

    bool IsRaycastLocationValid(Vector2 screenPoint, const Camera* camera);

    void SetActive(bool enable) override;
    void ApplyMaterial(std::shared_ptr<Material> value) override;
    void ApplyAllSettings() override;
    void SetSettings(const IShaderEffectSettings& value) override;
    void Destroy() override;

protected:
    std::string_view Keyword() const override { return "EFFECT_SOFTMASK"; }

private:
    void BindHelperRef();
    int LevelInteraction(int level) const { return (settings.maskInteraction >> (2 * level)) & 3; }

    /// Filled while a touch is tested, on the main thread.
    static std::array<int, 4> Interactions;

    Ref<EffectSoftMaskHelper> effectSoftMaskHelper;
};

} // namespace OrvelEngine::Effects

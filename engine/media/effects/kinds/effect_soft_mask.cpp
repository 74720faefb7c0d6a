/*
 * Shows a UI graphic inside or outside the soft masks above it, and judges touches by the same
 * interactions. EffectSoftMask holds the settings and writes the mask's buffer, stencil test and
 * level interactions to the material. EffectSoftMaskHelper sits on the host's node, finds the
 * nearest mask and passes touches back to the effect through a stored function. The effect makes
 * the helper on first need and switches it on and off with itself.
 */
#include "engine/media/effects/kinds/effect_soft_mask.h"

#include "engine/media/effects/shader_effects.h"
#include "platform/graphics/camera.h"
#include "platform/graphics/material.h"
#include "platform/json/color_json.h"
#include "platform/types/type.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/masks.h"

namespace OrvelEngine::Effects
{

std::array<int, 4> EffectSoftMask::Interactions{};

void EffectSoftMaskHelper::Describe(Type<EffectSoftMaskHelper>& type)
{
    type.Base<Component>()
        .Property("softMask", &EffectSoftMaskHelper::GetSoftMask)
        .Property("graphic", &EffectSoftMaskHelper::GetGraphic);
}

SoftMask* EffectSoftMaskHelper::GetSoftMask()
{
    if (!softMask)
    {
        // The search starts at the parent, so a mask on the node itself does not count. A failed
        // search is not remembered and runs again at the next call.
        for (const Node* above = GetNode().Parent(); above && !softMask; above = above->Parent())
        {
            softMask = above->GetComponent<SoftMask>();
        }
    }
    return softMask.Get();
}

Graphic* EffectSoftMaskHelper::GetGraphic()
{
    if (!graphic)
    {
        graphic = GetComponent<Graphic>();
    }
    return graphic.Get();
}

bool EffectSoftMaskHelper::IsRaycastLocationValid(Vector2 screenPoint, const Camera* camera)
{
    if (!IsActiveAndEnabled() || !GetSoftMask())
    {
        return true;
    }
    if (!Covers(screenPoint))
    {
        return false;
    }
    return !isRaycastLocationValidFunc || isRaycastLocationValidFunc(screenPoint, camera);
}

bool EffectSoftMaskHelper::Covers(Vector2 screenPoint)
{
    const RectTransform* rect = RectTransform::Of(&GetNode());
    if (!rect)
    {
        return false;
    }
    const Canvas* canvas = GetComponentInParent<Canvas>(true);
    const Vector2 world = canvas ? canvas->ScreenToWorldPoint(screenPoint) : screenPoint;
    const Affine& toWorld = GetNode().LocalToWorld();
    // Parallel or zero axes make the determinant 0, and such a transform has no inverse. The
    // graphic then covers no area, so no point hits it.
    const bool isFlattened = toWorld.xAxis.x * toWorld.yAxis.y == toWorld.xAxis.y * toWorld.yAxis.x;
    return !isFlattened && rect->LocalRect().Contains(toWorld.Inverse().Apply(world));
}

void EffectSoftMaskHelper::OnEnable()
{
    // Cleared here as well as in OnDisable, because GetSoftMask may have filled it again while the
    // helper was off, and the node may since have moved.
    softMask = nullptr;
}

void EffectSoftMaskHelper::OnDisable()
{
    softMask = nullptr;
    if (Graphic* target = GetGraphic())
    {
        target->SetMaterialDirty();
    }
}

void EffectSoftMaskSettings::InitDefaultValues()
{
    maskInteraction = EffectSoftMask::K_VISIBLE_INSIDE;
    color = Color::White();
}

Hash128 EffectSoftMaskSettings::GetHash() const
{
    EffectSoftMaskHelper* helper = softMaskEffectHelper.Value();
    const Component* mask = helper ? helper->GetSoftMask() : nullptr;
    // The mask's id keeps graphics under different masks from sharing a cached material, since the
    // material holds its mask's buffer. Without a helper or a mask, 0 takes the id's place.
    return Hash128::OfColor(color)
        .Append(static_cast<int>(maskInteraction))
        .Append(useStencil ? 1 : 0)
        .Append(mask ? mask->Id() : 0);
}

void EffectSoftMaskSettings::MapJson(JsonMapper& json)
{
    json.Member("maskInteraction", maskInteraction)
        .Member("useStencil", useStencil)
        .Member("raycastFilter", raycastFilter)
        .Member("color", color);
}

void EffectSoftMask::Describe(Type<EffectSoftMask>& type)
{
    type.Base<IShaderEffectBase>()
        .Property("EffectSoftMaskHelper", &EffectSoftMask::GetEffectSoftMaskHelper)
        .Property("MaskInteraction", &EffectSoftMask::MaskInteraction)
        .Property("Inverse", &EffectSoftMask::Inverse, &EffectSoftMask::SetInverse)
        .Property("RaycastFilter", &EffectSoftMask::RaycastFilter, &EffectSoftMask::SetRaycastFilter)
        .Property("UseStencil", &EffectSoftMask::UseStencil, &EffectSoftMask::SetUseStencil)
        .Method("SetMaskInteraction",
                [](EffectSoftMask& effect, std::int32_t interaction) { effect.SetMaskInteraction(interaction); })
        .Method("SetMaskInteraction",
                [](EffectSoftMask& effect, std::int32_t layer0, std::int32_t layer1, std::int32_t layer2,
                   std::int32_t layer3) { effect.SetMaskInteraction(layer0, layer1, layer2, layer3); })
        .Method("IsRaycastLocationValid", &EffectSoftMask::IsRaycastLocationValid);
}

EffectSoftMask::EffectSoftMask(const EffectSetup& setup) : ShaderEffectBase(typeid(EffectSoftMask), setup)
{
    BindHelperRef();
}

void EffectSoftMask::BindHelperRef()
{
    // Reads the member directly, as GetEffectSoftMaskHelper could add a helper as a side effect of
    // hashing.
    settings.softMaskEffectHelper = {[this] { return effectSoftMaskHelper.Get(); }, [](EffectSoftMaskHelper*) {}};
}

void EffectSoftMask::SetSettings(const IShaderEffectSettings& value)
{
    ShaderEffectBase::SetSettings(value);
    // Bound again after the base call, so that the ref reads this effect's helper whatever ref the
    // incoming settings carried.
    BindHelperRef();
}

EffectSoftMaskHelper* EffectSoftMask::GetEffectSoftMaskHelper()
{
    if (effectSoftMaskHelper)
    {
        return effectSoftMaskHelper.Get();
    }
    ShaderEffects* host = EffectsHelper() ? EffectsHelper()->Effects() : nullptr;
    if (!host)
    {
        return nullptr;
    }
    auto& helper = host->GetNode().GetOrAddComponent<EffectSoftMaskHelper>();
    // The function captures this effect, so it must not run once the effect is gone. Destroy
    // switches the helper off, and a helper that is off accepts touches without calling it.
    helper.SetIsRaycastLocationValidFunc(
        [this](Vector2 screenPoint, const Camera* camera) { return IsRaycastLocationValid(screenPoint, camera); });
    helper.SetEnabled(Enabled());
    effectSoftMaskHelper = &helper;
    return &helper;
}

void EffectSoftMask::SetInverse(bool value)
{
    // Only 170 counts as inverse. With mixed levels, false changes nothing, while true overwrites
    // all four.
    if (Inverse() != value)
    {
        settings.maskInteraction = value ? K_VISIBLE_OUTSIDE : K_VISIBLE_INSIDE;
        BeginChange();
    }
}

void EffectSoftMask::SetRaycastFilter(bool value)
{
    if (settings.raycastFilter != value)
    {
        settings.raycastFilter = value;
        BeginChange();
    }
}

void EffectSoftMask::SetUseStencil(bool value)
{
    if (settings.useStencil != value)
    {
        settings.useStencil = value;
        BeginChange();
    }
}

void EffectSoftMask::SetMaskInteraction(std::int32_t interaction)
{
    SetMaskInteraction(interaction, interaction, interaction, interaction);
}

void EffectSoftMask::SetMaskInteraction(std::int32_t layer0, std::int32_t layer1, std::int32_t layer2,
                                        std::int32_t layer3)
{
    // Each layer must be from 0 to 3 to fit its two bits. Layers 1, 2, 0, 0 give 1 + 8 = 9, and
    // LevelInteraction(1) reads back (9 >> 2) & 3 = 2.
    settings.maskInteraction = layer0 + 4 * layer1 + 16 * layer2 + 64 * layer3;
    BeginChange();
}

void EffectSoftMask::SetActive(bool enable)
{
    if (EffectSoftMaskHelper* helper = GetEffectSoftMaskHelper())
    {
        // Set explicitly, because a helper made just above took its state from Enabled() before
        // the base class learned of the change.
        helper->SetEnabled(enable);
    }
    ShaderEffectBase::SetActive(enable);
}

void EffectSoftMask::ApplyMaterial(std::shared_ptr<Material> value)
{
    if (!value)
    {
        return;
    }
    AdoptMaterial(std::move(value));
    ApplyAllSettings();
}

void EffectSoftMask::ApplyAllSettings()
{
    static const ShaderProperty softMaskTexId = "_SoftMaskTex";
    static const ShaderProperty stencilCompId = "_StencilComp";
    static const ShaderProperty maskInteractionId = "_MaskInteraction";

    Material* material = CurrentMaterial();
    if (!material)
    {
        return;
    }
    // Comes before the search for a mask, so the keyword is applied even where no mask is found.
    ApplyKeyword();
    EffectSoftMaskHelper* helper = GetEffectSoftMaskHelper();
    SoftMask* mask = helper ? helper->GetSoftMask() : nullptr;
    if (!mask)
    {
        return;
    }
    material->SetTexture(softMaskTexId, mask->SoftMaskBuffer());
    material->SetInt(stencilCompId,
                     static_cast<int>(settings.useStencil ? StencilComparison::Equal : StencilComparison::Always));
    const int depth = Mask::DepthAt(helper->GetNode());
    // Levels at or beyond the mask depth get 0. At depth 2, a maskInteraction of 85 is sent as 1,
    // 1, 0, 0.
    const auto level = [&](int k) { return depth > k ? static_cast<float>(LevelInteraction(k)) : 0.0f; };
    material->SetVector(maskInteractionId, {level(0), level(1), level(2), level(3)});
}

void EffectSoftMask::Destroy()
{
    // Uses the stored ref, as GetEffectSoftMaskHelper could add a helper merely to destroy it.
    if (EffectSoftMaskHelper* helper = effectSoftMaskHelper.Get())
    {
        helper->SetEnabled(false);
        helper->Destroy();
    }
    effectSoftMaskHelper = nullptr;
}

bool EffectSoftMask::IsRaycastLocationValid(Vector2 screenPoint, const Camera* camera)
{
    EffectSoftMaskHelper* helper = GetEffectSoftMaskHelper();
    SoftMask* mask = helper ? helper->GetSoftMask() : nullptr;
    if (!mask)
    {
        return true;
    }
    if (settings.raycastFilter)
    {
        const SoftMask* level = mask;
        for (int k = 0; k < SoftMask::MaxLevels; ++k)
        {
            // The array is shared by every EffectSoftMask, so levels past the last mask must be
            // set to 0 to clear what an earlier test left.
            Interactions[k] = level ? LevelInteraction(k) : 0;
            level = level ? level->ParentMask() : nullptr;
        }
        return mask->IsRaycastLocationValid(screenPoint, camera, Interactions);
    }
    const SoftMask* level = mask;
    for (int k = 0; k < SoftMask::MaxLevels && level; ++k, level = level->ParentMask())
    {
        // A level that does not interact with its mask is drawn unmasked, so it refuses no touch either.
        const int interaction = LevelInteraction(k);
        if (interaction == SoftMask::None)
        {
            continue;
        }
        const bool wantInside = interaction == SoftMask::VisibleInside;
        if (level->ContainsScreenPoint(screenPoint) != wantInside && !level->IgnoreSelfGraphic())
        {
            return false;
        }
        // Child masks follow the same rule as their level: with inside wanted, the point must lie
        // in each child that does not ignore its own graphic.
        for (const SoftMask* child : level->ChildMasks())
        {
            if (!child->IgnoreSelfGraphic() && child->ContainsScreenPoint(screenPoint) != wantInside)
            {
                return false;
            }
        }
    }
    return true;
}

} // namespace OrvelEngine::Effects

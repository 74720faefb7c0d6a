/*
 * Checks that pictures under soft masks fade, cut and take touches where they should. The fixture
 * places masks and red pictures on a canvas; each picture carries a SoftMask effect, whose helper
 * component finds the mask, answers touches and leads to the graphic that draws. Tests change the
 * mask or the effect, run a frame, and read either screen pixels or the values in the rendering
 * material.
 */
#include "engine/media/effects/kinds/effect_soft_mask.h"

#include "engine/media/effects/shader_effects_ui.h"
#include "engine/media/effects/types.h"
#include "engine/resources/graphics/loaded_sprite.h"
#include "platform/graphics/material.h"
#include "platform/graphics/sprite.h"
#include "platform/graphics/texture.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/image.h"
#include "platform/ui/canvas/masks.h"
#include "tests/support/pixels.h"
#include "tests/support/platform_test.h"

namespace OrvelEngine::Effects
{
namespace
{

using namespace Testing;
using ResourceSystem::LoadedSprite;

/// An image that draws through its effects.
class ImageHost : public Component, public IEffectsHelper
{
public:
    ShaderEffects* Effects() override { return &GetNode().GetOrAddComponent<ShaderEffectsUI>(); }
    bool HasEffectsInstance() const override { return true; }
    std::shared_ptr<Material> GetMaterial() const override { return GetComponent<Image>()->GetMaterial(); }
    void SetMaterial(std::shared_ptr<Material> material) override { GetComponent<Image>()->SetMaterial(material); }
    std::shared_ptr<LoadedSprite> GetLoadedSprite() const override { return loaded; }
    // `loaded` must be set before this is called, which AddPicture() does as soon as it has added
    // the host.
    std::shared_ptr<Material> DefaultMaterial() const override { return loaded->UiMaterial; }
    EffectResType GetEffectResType() const override { return EffectResType::UI; }

    std::shared_ptr<LoadedSprite> loaded;
};

/// Red pictures under soft masks.
class SoftMaskEffect : public PlatformTest
{
protected:
    SoftMaskEffect()
    {
        RegisterEffectTypes();
        ShaderEffectsManager::Initialize();
        AddScreenCamera();
        loaded->Sprite = SpriteOf(Bitmap(8, 8, Red));
        loaded->UiMaterial = Material::BuiltIn("UI");
        loaded->UiMaterial->SetMainTexture(loaded->Sprite->GetTexture());
    }

    /// A soft mask with a white image for its shape.
    Node& AddMask(const Rect& area, Node& parent, float softness = 0)
    {
        Node& node = Place(Node::Create("mask", &parent), area);
        node.AddComponent<Image>();
        node.AddComponent<SoftMask>().SetSoftness(softness);
        return node;
    }

    // The default material goes on before the effects are applied, and the entry is listed before
    // Apply(), which creates the effect that is then fetched and returned.
    EffectSoftMask& AddPicture(Node& parent, const Rect& area)
    {
        Node& node = Place(Node::Create("picture", &parent), area);
        node.AddComponent<Image>().SetSprite(loaded->Sprite);
        auto& host = node.AddComponent<ImageHost>();
        host.loaded = loaded;
        host.SetMaterial(host.DefaultMaterial());
        host.Effects()->EffectsList() = {{.enabled = true, .name = "SoftMask"}};
        host.Effects()->Apply();
        return *host.Effects()->Get<EffectSoftMask>();
    }

    // With anchors and pivot at the lower left corner, the area counts from the parent's own lower
    // left corner. Calling it again on a placed node moves the node, and its children go with it.
    static Node& Place(Node& node, const Rect& area)
    {
        RectTransform& rect = node.GetOrAddComponent<RectTransform>();
        rect.SetAnchors({0, 0}, {0, 0});
        rect.SetPivot({0, 0});
        rect.SetSize(area.Size());
        rect.SetAnchoredPosition({area.x, area.y});
        return node;
    }

    std::shared_ptr<LoadedSprite> loaded = std::make_shared<LoadedSprite>();
    Node& canvas = Node::Create("canvas").AddComponent<Canvas>().GetNode();
};

TEST_F(SoftMaskEffect, FadesThePictureAtTheMasksSoftEdgesAndCutsItOutside)
{
    Node& mask = AddMask({150, 150, 200, 200}, canvas, 40);
    // The picture spans 100 to 300 on the screen and the mask 150 to 350. So 250 is well inside
    // both, 158 is 8 into the soft left edge and faintly red, and 120 is in the picture but
    // outside the mask.
    EffectSoftMask& effect = AddPicture(mask, {-50, -50, 200, 200});
    StepFrames();
    const std::shared_ptr<Material> material = effect.GetEffectSoftMaskHelper()->GetGraphic()->MaterialForRendering();
    // The value is 3 as long as the effect uses the stencil; it becomes 8 at the end of this test,
    // when that is turned off.
    EXPECT_EQ(material->GetInt("_StencilComp"), 3);
    EXPECT_EQ(material->GetVector("_MaskInteraction"), (Vector4{1, 0, 0, 0}));

    const Bitmap picture = Screenshot();
    EXPECT_THAT(picture.At(250, 250), IsColor(Red));
    EXPECT_GT(picture.At(158, 250).r, 10);
    EXPECT_LT(picture.At(158, 250).r, 60);
    EXPECT_THAT(picture.At(120, 250), IsColor(Black));

    // Once drawn, only the GPU keeps the mask's buffer, which a move draws again there.
    const auto heldInMainMemory = [] {
        std::size_t held = 0;
        for (const TextureUse& use : Texture::Uses())
        {
            // Adds up what textures of this name still hold in main memory; other textures count
            // as 0.
            held += use.name == "SoftMask mask" ? use.waiting : 0;
        }
        return held;
    };
    EXPECT_EQ(heldInMainMemory(), 0u);
    // The mask moves by 20 and takes the picture along, so the samples shift by 20 as well: 158
    // becomes 178. The point 160 is now outside the mask but still in the picture.
    Place(mask, {170, 150, 200, 200});
    const Bitmap moved = Screenshot();
    EXPECT_THAT(moved.At(270, 250), IsColor(Red));
    EXPECT_GT(moved.At(178, 250).r, 10);
    EXPECT_LT(moved.At(178, 250).r, 60);
    EXPECT_THAT(moved.At(160, 250), IsColor(Black));
    EXPECT_EQ(heldInMainMemory(), 0u);
    Place(mask, {150, 150, 200, 200});

    // Under a second mask, inverted: the vector follows the stencil depth.
    Node& inner = AddMask({0, 0, 200, 200}, mask);
    // The picture now has two masks above it, so the inverted setting fills two places of the
    // vector and leaves the rest at 0. It also has to outlast switching the effect off and on.
    effect.GetEffectSoftMaskHelper()->GetNode().SetParent(&inner);
    effect.SetInverse(true);
    EXPECT_EQ(effect.MaskInteraction(), EffectSoftMask::K_VISIBLE_OUTSIDE);
    effect.SetActive(false);
    effect.SetActive(true);
    StepFrames();
    EXPECT_EQ(effect.GetEffectSoftMaskHelper()->GetGraphic()->MaterialForRendering()->GetVector("_MaskInteraction"),
              (Vector4{2, 2, 0, 0}));

    effect.SetMaskInteraction(1, 2, 0, 0);
    // Each level takes two bits, the first level lowest: 1 + 2 × 4 = 9.
    EXPECT_EQ(effect.MaskInteraction(), 9);
    effect.SetUseStencil(false);
    // Applied straight to the rendering material, so the change can be read without another frame.
    effect.ApplyMaterial(effect.GetEffectSoftMaskHelper()->GetGraphic()->MaterialForRendering());
    EXPECT_EQ(effect.GetEffectSoftMaskHelper()->GetGraphic()->MaterialForRendering()->GetInt("_StencilComp"), 8);
}

TEST_F(SoftMaskEffect, TouchesPassOnlyWhereThePictureIsSeen)
{
    // The mask covers the left half of the picture.
    Node& mask = AddMask({100, 100, 100, 200}, canvas, 20);
    EffectSoftMask& effect = AddPicture(mask, {0, 0, 200, 200});
    EffectSoftMaskHelper& helper = *effect.GetEffectSoftMaskHelper();
    ASSERT_EQ(helper.GetSoftMask(), mask.GetComponent<SoftMask>());

    struct Case
    {
        int interaction;
        bool raycastFilter;
        Vector2 point;
        bool accepted;
    };
    // Here 1 accepts touches inside the mask, 2 outside it and 0 regardless of it. Without the
    // raycast filter the mask's rectangle decides; with it, the faded shape does. The mask ends at
    // x = 200, so 195 lies in its soft edge and counts as outside.
    const Case cases[] = {
        {1, false, {250, 200}, false}, // inside the picture, outside the mask
        {2, false, {250, 200}, true},
        {1, false, {150, 200}, true},
        {0, false, {150, 200}, true}, // a level drawn unmasked is touched unmasked too
        {1, true, {150, 200}, true},
        {1, true, {195, 200}, false}, // in the mask's rectangle, but where its edge has faded
        {2, true, {195, 200}, true},
        {1, false, {350, 200}, false}, // outside the picture
    };
    for (const Case& test : cases)
    {
        effect.SetMaskInteraction(test.interaction);
        effect.SetRaycastFilter(test.raycastFilter);
        EXPECT_EQ(helper.IsRaycastLocationValid(test.point, nullptr), test.accepted)
            << test.interaction << test.raycastFilter << test.point.x;
    }

    // A helper that is switched off must not block touches: this point was refused in the first
    // case above.
    effect.SetActive(false);
    EXPECT_FALSE(helper.Enabled());
    EXPECT_TRUE(helper.IsRaycastLocationValid({250, 200}, nullptr));

    // Removing the effect also takes its helper off the picture, so neither `helper` nor `effect`
    // may be used after this.
    helper.GetComponent<ShaderEffectsUI>()->Remove("SoftMask");
    StepFrames();
    EXPECT_EQ(mask.GetComponentInChildren<EffectSoftMaskHelper>(true), nullptr);
}

TEST_F(SoftMaskEffect, GraphicsUnderDifferentMasksNeverShareAMaterial)
{
    EffectSoftMaskSettings settings;
    settings.InitDefaultValues();
    EXPECT_TRUE(settings.useStencil);
    // The value 1 in each of four levels: 1 + 4 + 16 + 64 = 85.
    EXPECT_EQ(settings.maskInteraction, 85);
    Node& left = AddMask({0, 0, 270, 960}, canvas);
    Node& right = AddMask({270, 0, 270, 960}, canvas);
    EffectSoftMask& first = AddPicture(left, {0, 0, 100, 100});
    EffectSoftMask& second = AddPicture(right, {0, 0, 100, 100});
    StepFrames();
    // The two pictures are alike in sprite, size and settings and differ just in the mask above
    // them. The hash has to tell the masks apart, or both pictures could be handed one material
    // and be cut by the same mask.
    EXPECT_NE(first.Settings().GetHash(), second.Settings().GetHash());
    EXPECT_NE(first.GetEffectSoftMaskHelper()->GetGraphic()->MaterialForRendering(),
              second.GetEffectSoftMaskHelper()->GetGraphic()->MaterialForRendering());
}

} // namespace
} // namespace OrvelEngine::Effects

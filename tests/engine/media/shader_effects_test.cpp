/*
 * Draws one small icon through shader effects, on a sprite renderer and on a canvas image, and
 * compares pixels and materials with what each effect should give. A host component links the
 * view, the loaded sprite and the effects component: entries go into the effects list, then
 * showing the icon resets the view to its default material and applies the effects on top. Later
 * tests cover snapshots, reported mistakes, the sharing of equal materials through the cache, and
 * the choice among rival shaders and effect classes.
 */
#include "engine/media/effects/builtin_shaders.h"
#include "engine/media/effects/kinds/effect_blend_mode.h"
#include "engine/media/effects/kinds/effect_color_overlay.h"
#include "engine/media/effects/kinds/effect_grayscale.h"
#include "engine/media/effects/kinds/effect_highlight.h"
#include "engine/media/effects/kinds/effect_hsxa.h"
#include "engine/media/effects/material_cache.h"
#include "engine/media/effects/shader_effects_ui.h"
#include "engine/media/effects/types.h"
#include "engine/resources/graphics/loaded_sprite.h"
#include "platform/graphics/material.h"
#include "platform/graphics/sprite.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/image.h"
#include "tests/support/pixels.h"
#include "tests/support/platform_test.h"

namespace OrvelEngine::Effects
{
namespace
{

using namespace Testing;
using ResourceSystem::LoadedSprite;

constexpr Color32 Orange{200, 100, 0};
// Orange without its colour: 0.299 × 200 + 0.587 × 100 is about 118.
constexpr Color32 Grey{118, 118, 118};
constexpr Color32 Backdrop{51, 102, 153};

/// Hosts effects on a sprite renderer or an image.
template <class View, class EffectsComponent, EffectResType Kind>
class Host : public Component, public IEffectsHelper
{
public:
    // The sprite has to be stored first, since DefaultMaterial() reads it. The view then starts
    // from the plain material, and Apply() puts the effects' material back if there is anything to
    // show; a disabled effects component leaves the plain one in place.
    void Show(std::shared_ptr<LoadedSprite> value)
    {
        loaded = std::move(value);
        GetComponent<View>()->SetSprite(loaded->Sprite);
        SetMaterial(DefaultMaterial());
        Effects()->Apply();
    }

    ShaderEffects* Effects() override { return &GetNode().template GetOrAddComponent<EffectsComponent>(); }
    bool HasEffectsInstance() const override { return true; }
    std::shared_ptr<Material> GetMaterial() const override { return GetComponent<View>()->GetMaterial(); }
    void SetMaterial(std::shared_ptr<Material> material) override { GetComponent<View>()->SetMaterial(material); }
    std::shared_ptr<LoadedSprite> GetLoadedSprite() const override { return loaded; }
    // Null until Show() has stored a sprite.
    std::shared_ptr<Material> DefaultMaterial() const override { return loaded ? loaded->SpriteMaterial : nullptr; }
    EffectResType GetEffectResType() const override { return Kind; }

private:
    std::shared_ptr<LoadedSprite> loaded;
};

using SpriteHost = Host<SpriteRenderer, ShaderEffects, EffectResType::Sprite>;
using ImageHost = Host<Image, ShaderEffectsUI, EffectResType::UI>;

class EffectsTest : public PlatformTest
{
protected:
    EffectsTest()
    {
        RegisterEffectTypes();
        ShaderEffectsManager::Initialize();
        Camera& camera = AddScreenCamera();
        camera.SetClear(CameraClear::SolidColor);
        camera.SetBackgroundColor(Backdrop.ToColor());

        // An orange square of 20 in a clear margin of 10.
        Bitmap bitmap(40, 40);
        for (int y = 10; y < 30; ++y)
        {
            std::fill_n(&bitmap.At(10, y), 20, Orange);
        }
        icon->Sprite = SpriteOf(bitmap);
        icon->SizeInTexture = {80, 80};
        icon->SpriteMaterial = Material::BuiltIn("Sprites");
        icon->SpriteMaterial->SetMainTexture(icon->Sprite->GetTexture());
        // Lets coordinates past the texture's edge start over, as repeated tiles need.
        icon->Sprite->GetTexture()->SetWrap(WrapMode::Repeat);
    }

    // The sprite covers the same 40 × 40 corner of the screen as the first image, so
    // ColorOfIcon(0) reads either.
    SpriteHost& AddSpriteHost(std::vector<ShaderEffectEntry> entries = {})
    {
        return Dress(AddSprite(nullptr, {}).GetNode().AddComponent<SpriteHost>(), std::move(entries));
    }

    /// Each stands to the right of the one before.
    ImageHost& AddImageHost(std::vector<ShaderEffectEntry> entries = {})
    {
        Node& node = Node::Create("image", &canvas);
        RectTransform& rect = node.AddComponent<Image>().GetRectTransform();
        rect.SetAnchors({0, 0}, {0, 0});
        rect.SetSize({40, 40});
        // The new node is already counted as a child, so the first image is centred at 1 × 40 - 20
        // = 20 and the second at 60, the pixels that ColorOfIcon() reads for index 0 and 1.
        rect.SetAnchoredPosition({canvas.ChildCount() * 40.0f - 20, 20});
        return Dress(node.AddComponent<ImageHost>(), std::move(entries));
    }

    static Color32 ColorOfIcon(int index = 0)
    {
        StepFrames();
        return PixelAt(index * 40 + 20, 20);
    }

    // A frame runs first so that changes to the effects have reached the image. The result is what
    // the image really draws with, which is what sharing has to be judged by.
    static std::shared_ptr<Material> DrawnWith(const ImageHost& host)
    {
        StepFrames();
        return host.GetComponent<Image>()->MaterialForRendering();
    }

    std::shared_ptr<LoadedSprite> icon = std::make_shared<LoadedSprite>();
    Node& canvas = Node::Create("canvas").AddComponent<Canvas>().GetNode();

private:
    template <class T>
    T& Dress(T& host, std::vector<ShaderEffectEntry> entries)
    {
        // The entries must be in the list before Show(), whose single Apply() then builds them
        // all.
        host.Effects()->EffectsList() = std::move(entries);
        host.Show(icon);
        return host;
    }
};

TEST_F(EffectsTest, EachKindDrawsItsLookOnSpritesAndImagesUntilItIsSwitchedOff)
{
    struct Case
    {
        const char* name;
        const char* settings;
        Color32 expected;
        // By default the centre of the icon is read, inside the orange square; other points look
        // at its clear margin.
        int x = 20;
        int y = 20;
    };
    // The blend modes work on Orange and Backdrop. In red, mode 1 adds, 200 + 51 = 251; mode 2
    // multiplies, 200 × 51 / 255 = 40; mode 3 adds that product to the backdrop, 51 + 40 = 91. A
    // half transparent blue overlay lands midway, and leaves the margin clear. Glow is read one
    // pixel outside the square, then inside, where it must not show. For HSXA, a value of -20
    // takes 20% of 255, or 51, off each channel and stops at 0; the range 10 to 40 takes in
    // Orange's hue, 100 to 200 does not.
    const Case cases[] = {
        {"BlendMode", R"({"blendMode":1})", {251, 202, 153}},
        {"BlendMode", R"({"blendMode":2})", {40, 40, 0}},
        {"BlendMode", R"({"blendMode":3})", {91, 142, 153}},
        {"ColorOverlay", R"({"color":{"b":1,"a":0.5}})", {100, 50, 128}},
        {"ColorOverlay", "", Backdrop, 5},
        {"Glow", R"({"color":{"g":1,"a":1},"distance":8})", {5, 241, 14}, 9},
        {"Glow", R"({"color":{"g":1,"a":1},"distance":8})", Orange},
        {"Grayscale", "", Grey},
        {"HSXA", R"({"rMax":255,"sat":-100})", Grey},
        {"HSXA", R"({"rMax":255,"hue":120})", {0, 200, 100}},
        {"HSXA", R"({"rMax":255,"val":-20})", {149, 49, 0}},
        {"HSXA", R"({"rMin":10,"rMax":40,"sat":-100})", Grey},
        {"HSXA", R"({"rMin":100,"rMax":200,"sat":-100})", Orange},
        {"Highlight", R"({"amount":0.5})", {255, 140, 25}},
        {"Highlight", R"({"amount":0})", Orange},
        {"Tile", "", Orange, 7, 7},
    };
    // After the effect's own pixel, switching it off must bring back the plain icon, with a clear
    // margin at x = 7. The node is destroyed and a frame run before the next case, so that the
    // next image is again the first child and stands in the same place.
    const auto check = [](auto& host, const Case& test) {
        StepFrames();
        EXPECT_THAT(PixelAt(test.x, test.y), IsColor(test.expected)) << test.name << test.settings;
        host.Effects()->Set(test.name, false);
        EXPECT_THAT(ColorOfIcon(), IsColor(Orange)) << test.name;
        EXPECT_THAT(PixelAt(7, 20), IsColor(Backdrop)) << test.name;
        host.GetNode().Destroy();
        StepFrames();
    };
    for (const Case& test : cases)
    {
        check(AddSpriteHost({{true, test.name, test.settings}}), test);
        check(AddImageHost({{true, test.name, test.settings}}), test);
    }
    // With every host destroyed, the cache must have let go of all its materials.
    EXPECT_EQ(MaterialCache::MaterialCount(), 0u);
}

TEST_F(EffectsTest, ASwitchAndTheMaterialOutliveSpriteChanges)
{
    SpriteHost& host = AddSpriteHost();
    host.Effects()->Set<EffectHighlight>(true);
    // Taken while Highlight is on. The same object has to survive the change to Grayscale and also
    // Show(), which first puts the default material on the view.
    const std::shared_ptr<Material> material = host.GetMaterial();
    host.Effects()->Set<EffectGrayscale>(true);
    host.Effects()->Set<EffectHighlight>(false);
    EXPECT_THAT(ColorOfIcon(), IsColor(Grey));

    host.Show(icon);
    EXPECT_EQ(host.GetMaterial(), material);
    EXPECT_THAT(ColorOfIcon(), IsColor(Grey));
}

TEST_F(EffectsTest, ADisabledComponentShowsNothingAndCatchesUpWhenEnabled)
{
    const auto check = [this](auto& host) {
        host.Effects()->Set("Grayscale", true);
        host.Effects()->SetEnabled(false);
        // Showing the icon resets the material, and the disabled component must not put Grayscale
        // back.
        host.Show(icon);
        EXPECT_THAT(ColorOfIcon(), IsColor(Orange));

        // Set while disabled, this has to be remembered and take effect on enabling. The overlay's
        // default white then hides the grey below it.
        host.Effects()->Set("ColorOverlay", true);
        host.Effects()->SetEnabled(true);
        EXPECT_THAT(ColorOfIcon(), IsColor(White));
    };
    check(AddSpriteHost());
    check(AddImageHost());
}

TEST_F(EffectsTest, ASnapshotRestoresFlagsAndSettings)
{
    SpriteHost& host = AddSpriteHost();
    ShaderEffects& effects = *host.Effects();
    const auto empty = effects.GetState();
    effects.Set<EffectColorOverlay>(true)->SetColor(Blue.ToColor());
    // Switching an effect off still hands it back, so its settings can change, and the snapshot
    // keeps them although nothing is drawn with them.
    effects.Set<EffectHSXA>(false)->SetHue(30);
    const auto dressed = effects.GetState();
    EXPECT_EQ(dressed->EffectsInOrder().at(1).jsonSettings, R"({"rMin":0,"rMax":255,"hue":30,"sat":0,"val":0})");

    effects.SetState(*empty);
    // Restoring a snapshot with no effects returns the host to the very material it started from.
    EXPECT_EQ(host.GetMaterial(), icon->SpriteMaterial);

    effects.SetState(*dressed);
    EXPECT_THAT(ColorOfIcon(), IsColor(Blue));
    EXPECT_FALSE(effects.Get<EffectHSXA>()->Enabled());
    EXPECT_EQ(effects.Get<EffectHSXA>()->Hue(), 30);
}

TEST_F(EffectsTest, MistakesAreReportedAndChangeNothing)
{
    ExpectError("Can't read the settings of effect 'Highlight'");
    ExpectError("Can't find baseMaterial for effects: Unheard of Highlight");
    // All enabled names are looked up together, so the error lists both. The unknown entry is
    // switched off but stays in the list, while Highlight, with settings that can't be parsed,
    // keeps its default level of 1.
    ShaderEffects& effects = *AddSpriteHost({{true, "Unheard of"}, {true, "Highlight", "{"}}).Effects();
    EXPECT_FALSE(effects.EffectsList()[0].enabled);
    EXPECT_EQ(effects.Get<EffectHighlight>()->Level(), 1);

    ExpectError("Can't find effect with name: 'glow'! Effect will be ignored");
    ExpectError("Can't remove effect 'highlight'. There is no effect with that name");
    // Effect names are matched by case here: 'glow' is not 'Glow'.
    EXPECT_EQ(effects.Set("glow", true), nullptr);
    EXPECT_FALSE(effects.Remove("highlight"));
    EXPECT_TRUE(effects.Remove<EffectHighlight>());
    // What is left is the unknown entry, which was never removed.
    EXPECT_EQ(effects.EffectsList().size(), 1u);

    ExpectError("Resource type is unknown");
    // This node has no host component to tell a sprite from an image, so nothing can be set.
    EXPECT_EQ(Node::Create("bare").AddComponent<ShaderEffects>().Set("Glow", true), nullptr);
}

TEST_F(EffectsTest, EqualImagesShareAMaterialUntilOneOfThemChanges)
{
    const ShaderEffectEntry grey{true, "HSXA", R"({"rMax":255,"sat":-100})"};
    ImageHost& first = AddImageHost({grey});
    ImageHost& second = AddImageHost({grey});
    EXPECT_EQ(DrawnWith(first), DrawnWith(second));

    // The second got its material from the cache.
    EffectHSXA& fade = *second.Effects()->Get<EffectHSXA>();
    // The material is still shared with the first image, so the second has to move to one of its
    // own instead of writing to it.
    fade.SetSaturation(-50);
    const std::shared_ptr<Material> own = DrawnWith(second);
    // Nobody else uses the material now, so a further change keeps the same object.
    fade.SetSaturation(0);
    EXPECT_EQ(DrawnWith(second), own);
    EXPECT_THAT(ColorOfIcon(0), IsColor(Grey));
    EXPECT_THAT(ColorOfIcon(1), IsColor(Orange));

    // Equal settings bring the two images together again. The cache counts one material, even
    // though `own` still holds a pointer here.
    fade.SetSaturation(-100);
    EXPECT_EQ(DrawnWith(first), DrawnWith(second));
    EXPECT_EQ(MaterialCache::MaterialCount(), 1u);

    // Hiding one user must not take the shared material from the other. The hidden image no longer
    // counts as a user, so the cache is empty once the second drops its effects.
    first.GetNode().SetActive(false);
    EXPECT_THAT(ColorOfIcon(1), IsColor(Grey));
    second.Effects()->RemoveAll();
    EXPECT_EQ(DrawnWith(second), icon->SpriteMaterial);
    EXPECT_EQ(MaterialCache::MaterialCount(), 0u);
}

TEST_F(EffectsTest, SwitchingAndSettingBetweenRebuildsLeavesOtherImagesAlone)
{
    AddImageHost({{true, "Grayscale"}});
    ShaderEffects& effects = *AddImageHost({{true, "Grayscale"}, {false, "ColorOverlay"}, {false, "HSXA"}}).Effects();
    StepFrames();

    // No frame runs between these calls, so they all meet the material built by the frame above.
    // Changing an effect that is off must not show, nor must a blend mode switched on and off
    // again; the blue overlay must, on the second image alone. That leaves one material for each
    // image.
    effects.Get<EffectHSXA>()->SetLightnesss(50);
    effects.Set<EffectColorOverlay>(true)->SetColor(Blue.ToColor());
    effects.Set<EffectBlendMode>(true)->SetMode(BlendMode::Additive);
    effects.Set<EffectBlendMode>(false);
    EXPECT_THAT(ColorOfIcon(0), IsColor(Grey));
    EXPECT_THAT(ColorOfIcon(1), IsColor(Blue));
    EXPECT_EQ(MaterialCache::MaterialCount(), 2u);
}

// Inherits the declaration of its base, and with it the same effect name and priority, which makes
// a tie.
struct RivalGrayscale : EffectGrayscale
{
    using EffectGrayscale::EffectGrayscale;
};

struct BetterHighlight : EffectHighlight
{
    // Hides the inherited declaration: the same name with priority 1 beats the base's class.
    static constexpr ShaderEffect Declaration{"Highlight", 1};

    using EffectHighlight::EffectHighlight;
};

TEST_F(EffectsTest, GameShadersAndHigherPrioritiesWin)
{
    // The materials asked for below are named after the tag, so their names tell which shader was
    // chosen.
    const auto shader = [](const std::string& name, const std::string& tag) {
        return std::make_shared<const Shader>("//! name " + name + "\n//! tag SupportedEffects " + tag);
    };
    const std::array shaders{shader("Sprites/Sprites Base", "Glow,  Grayscale"), shader("sprites-extra", "glow Tile"),
                             shader("Other", "HSXA")};
    const std::array kinds{EffectKind::Of<EffectGrayscale>(), EffectKind::Of<RivalGrayscale>(),
                           EffectKind::Of<EffectHighlight>(), EffectKind::Of<BetterHighlight>()};
    // Replaces the set that the fixture's constructor had registered.
    ShaderEffectsManager::Initialize(shaders, kinds);

    using Names = std::vector<std::string>;
    // Both sprite shaders list Glow, in different case, and the second is picked; asking for
    // Grayscale as well leaves just the first.
    EXPECT_EQ(ShaderEffectsManager::GetSpriteMaterial(Names{"Glow"})->Name(), "glow Tile");
    EXPECT_EQ(ShaderEffectsManager::GetSpriteMaterial(Names{"Glow", "Grayscale"})->Name(), "Glow,  Grayscale");
    EXPECT_EQ(ShaderEffectsManager::GetTypeByEffectName("Highlight")->className, "BetterHighlight");
    // On a tie the class listed first stays, and the clash is logged once.
    EXPECT_EQ(ShaderEffectsManager::GetTypeByEffectName("Grayscale")->className, "EffectGrayscale");
    EXPECT_EQ(LogCount("Effect Grayscale classes RivalGrayscale and EffectGrayscale have the same priority 0"), 1);

    ExpectError("Can't find baseMaterial for effects: Grayscale");
    // The Grayscale shader given above serves sprites, so an image finds none. It keeps the
    // default material, which must come out of this with no keywords, as other views draw with it
    // too.
    EXPECT_EQ(DrawnWith(AddImageHost({{true, "Grayscale"}})), icon->SpriteMaterial);
    EXPECT_TRUE(icon->SpriteMaterial->Keywords().empty());
    EXPECT_TRUE(BuiltinShaders::Find("Orvel/Custom/ScreenColor"));
}

} // namespace
} // namespace OrvelEngine::Effects

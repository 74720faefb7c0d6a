/*
 * Builds the gallery template and works its widgets with presses, drags and taps, then checks
 * pixels, positions, sprites, sounds and callbacks. Where a widget must come back to rest, its
 * resting values are taken before the first press. Animated looks need frames to pass after an
 * input, while clicks and sounds are there at once.
 */
#include "engine/core/container.h"
#include "engine/resources/bundles/asset_bundles_manager.h"
#include "engine/resources/graphics/text_sprite_asset.h"
#include "engine/ui/widgets/orvel_image_res_loader.h"
#include "engine/ui/widgets/orvel_text_button.h"
#include "engine/ui/widgets/orvel_toggle.h"
#include "game/app/types.h"
#include "game/ui/widgets/image_spinner.h"
#include "game/ui/widgets/option_slider.h"
#include "platform/graphics/gpu/graphics.h"
#include "platform/objects/template.h"
#include "tests/support/pixels.h"
#include "tests/support/widget_test.h"

#include <cstdlib>

namespace Game::UI
{
namespace
{

using namespace ResourceSystem;
using testing::ElementsAre;
using testing::FloatEq;

/// The widgets as the kit composes them. Set GALLERY_PICTURE to a file name to get a picture of them.
class KitGalleryTest : public Testing::WidgetTest
{
protected:
    KitGalleryTest()
    {
        RegisterGameTypes();
        Container::Register<ITextSpriteAssetsHolder>(std::make_shared<TextSpriteAssetsHolder>());
        TextSpriteAsset::SetDefault(Orvel_TextSpriteAsset::Load("text_sprites"));
        // Made inactive so that the pictures are loaded before the widgets wake up.
        Node& gallery = AssetBundlesManager::Instance().FindTemplate("gallery")->InstantiateInactive();
        gallery.GetComponent<OrvelImageResLoader>()->LoadResources();
        gallery.SetActive(true);
        canvas = gallery.GetComponent<Canvas>();
        StepFrames();
    }

    // The default asset is static and would outlast the fixture.
    ~KitGalleryTest() override { TextSpriteAsset::SetDefault(nullptr); }

    Vector2 CenterOf(std::string_view name) const { return BoundsOf(name).Center(); }
};

TEST_F(KitGalleryTest, ShowsEveryPictureAndFitsEveryText)
{
    // The spinner gets its picture from Show, and without one the loop below would count it as
    // missing.
    Get<ImageSpinner>("Spinner").Show();
    StepFrames();
    for (const OrvelImage* image : canvas->GetNode().GetComponentsInChildren<OrvelImage>())
    {
        EXPECT_TRUE(image->GetImage().ActiveSprite()) << image->GetNode().Path();
    }
    for (Text* text : canvas->GetNode().GetComponentsInChildren<Text>())
    {
        EXPECT_FALSE(text->Overflows()) << text->GetNode().Path();
    }
    EXPECT_EQ(Get<Text>("Title").GetText(), "Level 7 complete!");
    if (const char* file = std::getenv("GALLERY_PICTURE"))
    {
        EXPECT_TRUE(Graphics::CaptureToPng(file, 1.5f));
    }
}

TEST_F(KitGalleryTest, AButtonAnswersAPressAtOnceAndComesBackToRest)
{
    auto& button = Get<OrvelTextButton>("Ok");
    int clicks = 0;
    button.OnClick.AddListener([&] { ++clicks; });
    const Rect restingCaption = button.Caption()->GetRectTransform().ScreenBounds();
    // A point near the left end, so that the pixel read belongs to the face and not to the
    // caption.
    const Vector2 face{BoundsOf("Ok").x + 25, CenterOf("Ok").y};
    const auto faceColor = [&] { return Testing::PixelAt(static_cast<int>(face.x), static_cast<int>(face.y)); };
    const Color32 restingColor = faceColor();

    Press(face);
    EXPECT_EQ(TakeSounds(), 1);
    EXPECT_THAT(faceColor(), testing::Not(Testing::IsColor(restingColor)));
    EXPECT_LT(button.Caption()->GetRectTransform().ScreenBounds().Center().y, restingCaption.Center().y - 1);
    Release();
    EXPECT_EQ(clicks, 1);
    // The press was let go at once, yet the shrink still runs to its full 0.96 before the button
    // grows back.
    EXPECT_TRUE(StepUntil([&] { return button.GetNode().LocalScale().x == 0.96f; }, 0.1)) << "the whole shrink shows";

    Wait(0.2);
    EXPECT_EQ(button.Caption()->GetRectTransform().ScreenBounds(), restingCaption);
    EXPECT_THAT(faceColor(), Testing::IsColor(restingColor));
}

TEST_F(KitGalleryTest, AButtonHiddenWhileHeldComesBackAtRest)
{
    Node& button = Get<OrvelButton>("Ok").GetNode();
    const Vector3 restingContent = button.Find("Content")->LocalPosition();
    Press(CenterOf("Ok"));
    Wait(0.2);
    // The release falls while the button is hidden, so the pressed look has to be dropped by
    // hiding or showing it.
    button.SetActive(false);
    Release();
    button.SetActive(true);
    Wait(0.2);
    EXPECT_EQ(button.LocalScale(), Vector3::One());
    EXPECT_EQ(button.Find("Content")->LocalPosition(), restingContent);
    EXPECT_EQ(ShownSprite("Ok"), "button_green");
}

TEST_F(KitGalleryTest, ADisabledButtonGreysItsCaptionUntilItIsEnabled)
{
    auto& button = Get<OrvelTextButton>("Ok");
    const Color own = button.Caption()->OutlineColor();
    button.SetInteractable(false);
    EXPECT_EQ(ShownSprite("Ok"), "button_disabled");
    EXPECT_NE(button.Caption()->OutlineColor(), own);

    // Cloned while grey: the copy must know the caption's own colour and not take the grey for it.
    auto* copy = button.GetNode().Clone(button.GetNode().Parent()).GetComponent<OrvelTextButton>();
    for (OrvelTextButton* each : {&button, copy})
    {
        each->SetInteractable(true);
        EXPECT_EQ(each->Caption()->OutlineColor(), own);
    }
}

TEST_F(KitGalleryTest, APressOnTheVeryEdgeOfAButtonStillClicksOnceItHasShrunk)
{
    int clicks = 0;
    Get<OrvelButton>("Ok").OnClick.AddListener([&] { ++clicks; });
    // One pixel inside the edge. At 0.96 a button 200 wide draws in by 4 on each side, so the
    // pointer is then outside the shrunken face, and the click must count all the same.
    Press({BoundsOf("Ok").x + 1, CenterOf("Ok").y});
    Wait(0.2);
    Release();
    EXPECT_EQ(clicks, 1);
}

TEST_F(KitGalleryTest, AProgressBarEndsAtItsValue)
{
    auto& fill = Get<Image>("Fill");
    // The bar has no least width to fall back on: at 0.01, one 200 wide is drawn 2 wide.
    for (const float value : {0.01f, 0.6f, 1.0f})
    {
        fill.SetFillAmount(value);
        EXPECT_NEAR(fill.GetMesh().Bounds().width, fill.GetRectTransform().Size().x * value, 0.01f);
    }
}

TEST_F(KitGalleryTest, AToggleSwitchesItsMarkAndSounds)
{
    Tap(CenterOf("Toggle"));
    // The toggle starts switched on, so one tap turns it off and hides the mark.
    EXPECT_FALSE(Get<OrvelToggle>("Toggle").IsOn());
    EXPECT_FALSE(Get<OrvelToggle>("Toggle").GetNode().Find("On")->ActiveSelf());
    EXPECT_EQ(TakeSounds(), 1);
}

TEST_F(KitGalleryTest, TheSliderReportsStepsAndTheEndsOfDragsApart)
{
    auto& slider = Get<OptionSlider>("Slider");
    std::vector<float> values;
    int ends = 0;
    slider.SetValue(0.95f);
    slider.OnChangeValue = [&](float value) { values.push_back(value); };
    slider.OnEndChangingValue = [&](OptionSlider*) { ++ends; };

    Tap(CenterOf("More"));
    Tap(CenterOf("More"));
    // The step from 0.95 stops at 1, and two taps bring three reports of it: a listener has to
    // bear repeats of one value.
    EXPECT_THAT(values, ElementsAre(1, 1, 1));
    EXPECT_EQ(ends, 0);

    Press(CenterOf("Knob"));
    Move(CenterOf("Travel"));
    // A drag ends with the release, not with the move; the steps above count as no end at all.
    EXPECT_EQ(ends, 0);
    Release();
    EXPECT_EQ(ends, 1);
    EXPECT_NEAR(slider.GetValue(), 0.5f, 0.01f);
    EXPECT_THAT(Get<Image>("Line").FillAmount(), FloatEq(slider.GetValue()));

    Tap({BoundsOf("Travel").x + 10, CenterOf("Travel").y});
    EXPECT_LT(slider.GetValue(), 0.1f);
    EXPECT_EQ(ends, 2) << "a quick tap on the track is a change too";
}

} // namespace
} // namespace Game::UI

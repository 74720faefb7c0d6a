/*
 * Builds one full screen of UI and checks it in two ways: by sampling pixels and asking whether an
 * unchanged scene is drawn again, and by steering a real window with xdotool. The constructor sets
 * up the coin icon that the texts share, then adds the elements from the back to the front. Row
 * buttons report their index to a list of clicks, which the window test reads. The sampled pixels
 * and mouse positions follow from the places and sizes given here, so whoever moves an element has
 * to work them out again.
 */
#include "platform/graphics/gpu/graphics.h"
#include "platform/graphics/particle_system.h"
#include "platform/graphics/sprite.h"
#include "platform/graphics/window/window.h"
#include "platform/math/scalar.h"
#include "platform/ui/canvas/image.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/input_field.h"
#include "platform/ui/controls/scroll_rect.h"
#include "platform/ui/text/text.h"
#include "platform/ui/text/text_sprite_asset.h"
#include "tests/support/pixels.h"
#include "tests/support/ui_test.h"
#include "tests/support/virtual_display.h"

#include <cstdlib>

namespace
{

using namespace Platform;
using namespace Testing;

/// A disc with a rim; sliced, it makes a rounded panel.
std::shared_ptr<Sprite> Disc(int radius, Color32 inside, Color32 rim)
{
    Bitmap bitmap(2 * radius, 2 * radius);
    for (int y = 0; y < bitmap.height; ++y)
    {
        for (int x = 0; x < bitmap.width; ++x)
        {
            // How far the pixel's centre lies inside the circle, negative outside it. Up to 4
            // gives the rim colour, from 5 on the inside colour, and 4.5 an even mix. Used as
            // opacity, the same number fades the outermost pixel and so smooths the edge.
            const float depth = radius - std::hypot(x + 0.5f - radius, y + 0.5f - radius);
            const Color color = Lerp(rim.ToColor(), inside.ToColor(), depth - 4);
            bitmap.At(x, y) = color.WithAlpha(Clamp01(depth));
        }
    }
    const float size = 2.0f * radius;
    // Leaves a middle of 2 pixels to stretch when the sprite is sliced: a radius of 24 gives 48 -
    // 2 * 23. The round corners and the rim keep their size.
    const float border = radius - 1.0f;
    return std::make_shared<Sprite>(std::make_shared<Texture>(std::move(bitmap)), Rect{0, 0, size, size},
                                    Vector2{0.5f, 0.5f}, 1, Vector4{border, border, border, border});
}

/// One scene with most of what the UI can do. Set ORVEL_SHOWCASE_PNG to a file name to look at it.
class ShowcaseTest : public UiTest
{
protected:
    static constexpr Color32 Cream{255, 250, 240};
    static constexpr Color32 Leaf{110, 200, 60};

    ShowcaseTest()
    {
        const auto panel = Disc(24, Cream, {185, 131, 74});
        TextSpriteAsset::SetDefault(std::make_shared<TextSpriteAsset>());
        // The title, the story and the rows name this icon in their text and find it through the
        // default asset.
        TextSpriteAsset::Default()->AddSprite("coin", {.sprite = Disc(24, {255, 212, 90}, {200, 120, 20})});

        // Added first, so that it lies behind the rest.
        Add("sky", {0, 0, 540, 960}, R"({"class": "Image", "solid": true, "color": "#62c6ff"})");
        Add("title", {20, 860, 500, 80}, R"({"class": "Text", "text": "Level 7 · Уровень 7 <sprite name=\"coin\">",
            "size": 60, "autoFit": true, "outline": 0.09, "outlineColor": "#5b3a21", "outlineDrop": 0.03})");
        Add("story", {220, 660, 300, 180}, R"({"class": "Text", "size": 24, "align": "TopLeft", "color": "#5b3a21",
            "text": "Merge <b>two seeds</b> for a <color=#1b7a10>sprout</color>. Соедините два семечка и получите 25 <sprite name=\"coin\"> в награду!"})");
        AddPorthole();
        AddField(panel);
        AddList(panel);
        StepFrames();
    }

    void AddPorthole()
    {
        // The round graphic is shown and also serves as the shape that cuts off its children. The
        // clock and the sparks are added under it for that reason, as both would otherwise reach
        // past the circle.
        Node& porthole =
            Add("porthole", {20, 660, 180, 180}, R"({"class": "Image"}, {"class": "Mask", "showGraphic": true})");
        // A radius of 90 fills the node of 180 by 180 exactly, and as rim and inside have the same
        // colour, no ring shows.
        Get<Image>("porthole").SetSprite(Disc(90, {40, 50, 110}, {40, 50, 110}));
        Add("clock", {0, 0, 180, 180}, R"({"class": "Image", "solid": true, "color": "#ffffff40", "type": "Filled",
            "fillMethod": "Radial", "fill": 0.3})",
            &porthole);
        Add("sparks", {90, 90, 0, 0}, R"({"class": "ParticleSystem", "playOnAwake": true, "loop": true, "rate": 60,
            "speed": [80, 160], "size": [6, 14], "spin": [-200, 200], "colors": ["#ffd45a", "#ff7090"]},
            {"class": "ParticleRenderer"}, {"class": "EmbeddedRenderer"})",
            &porthole);
    }

    void AddField(const std::shared_ptr<Sprite>& panel)
    {
        // The mask stops 8 units short of the edge, so a long text that slides sideways does not
        // run over the panel's rim, which is about 5 wide.
        Add("field", {20, 570, 500, 70}, R"({"class": "Image", "type": "Sliced"}, {"class": "RectMask", "padding": 8},
            {"class": "InputField", "label": "typed"})",
            nullptr, R"({"name": "typed", "components": [
            {"class": "RectTransform", "size": [460, 70]}, {"class": "Text", "align": "Left", "color": "#5b3a21"}]})");
        Get<Image>("field").SetSprite(panel);
    }

    void AddList(const std::shared_ptr<Sprite>& panel)
    {
        // The content starts without a height and gets it from its rows: 20 * 80 + 19 * 20 + 2 *
        // 20 = 2020, against a view of 530. Its anchors and pivot are at the top, so it grows
        // downward and starts out showing row 0.
        Add("list", {20, 20, 500, 530}, R"({"class": "Image", "type": "Sliced"}, {"class": "RectMask", "padding": 5},
            {"class": "ScrollRect", "content": "rows"})",
            nullptr, R"({"name": "rows", "components": [
            {"class": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "size": [0, 0]},
            {"class": "VerticalLayoutGroup", "padding": 20, "spacing": 20, "controlWidth": true, "expandWidth": true},
            {"class": "SizeFitter", "height": "Preferred"}]})");
        Get<Image>("list").SetSprite(panel);

        const auto green = Disc(24, Leaf, {50, 130, 25});
        for (int index = 0; index < 20; ++index)
        {
            const std::string name = "Row " + std::to_string(index);
            Node& row = Add(name, {0, 0, 0, 80}, R"({"class": "Image", "type": "Sliced"}, {"class": "Button"})",
                            &Get<RectTransform>("rows").GetNode(), R"({"components": [
                            {"class": "Text", "wrap": false, "outline": 0.09, "outlineColor": "#2f7a14"}]})");
            row.GetComponentInChildren<Text>()->SetText(name + " · Купить <sprite name=\"coin\"> 120");
            row.GetComponent<Image>()->SetSprite(green);
            // The index is captured by value, since the loop variable is gone by the time of a
            // click.
            row.GetComponent<Button>()->OnClick.AddListener([this, index] { clicked.push_back(index); });
        }
    }

    std::vector<int> clicked;
};

TEST_F(ShowcaseTest, IsDrawnOnceWhileNothingChanges)
{
    Get<InputField>("field").SetText("Имя <b>name");
    Get<InputField>("field").Activate();
    // Gives the sparks, at 60 a second, time to fill the porthole before the picture is taken.
    Wait(1.2);
    const Bitmap picture = Screenshot();

    // Row 0 spans y 450 to 530, as the list's top at 550 is followed by a padding of 20. So 490 is
    // the middle of the row, at its left end beside the text, and 440 lies in the gap before row
    // 1, where the panel shows.
    EXPECT_THAT(picture.At(60, 490), IsColor(Leaf));
    EXPECT_THAT(picture.At(270, 440), IsColor(Cream));
    if (const char* file = std::getenv("ORVEL_SHOWCASE_PNG"))
    {
        Graphics::CaptureToPng(file, 1.5f);
    }

    // Moving sparks would change the picture from frame to frame, so they are switched off. The
    // first Draw takes in that change; the second, after a frame with nothing new, has to report
    // that it drew nothing.
    Get<ParticleSystem>("sparks").GetNode().SetActive(false);
    Graphics::Draw(540, 960);
    StepFrames();
    EXPECT_FALSE(Graphics::Draw(540, 960));
}

TEST_F(ShowcaseTest, AnswersToARealMouseAndKeyboardInAResizedWindow)
{
    if (RanOnVirtualDisplay())
    {
        return;
    }

    auto opened = Window::Open("Showcase");
    ASSERT_TRUE(opened);
    Window& window = **opened;
    // Runs xdotool on the window found by its title and, if that succeeds, steps frames until the
    // condition holds. Events are pumped in each step because real input may arrive after the
    // command has returned. A failed command gives false without stepping at all.
    const auto driveUntil = [&](const std::string& actions, const std::function<bool()>& done) {
        const std::string command = "w=$(xdotool search --name Showcase) && xdotool " + actions;
        return std::system(command.c_str()) == 0 && StepUntil([&] {
                   window.PumpEvents(5);
                   window.Present();
                   return done();
               });
    };
    auto& list = Get<ScrollRect>("list");
    const auto offset = [&] { return list.Content()->AnchoredPosition().y; };

    // At half the size, with bars of 100 pixels left and right.
    ASSERT_TRUE(driveUntil("windowsize --sync $w 470 480 windowfocus --sync $w", [] { return true; }));
    // x is (130 - 100) * 2 = 60. The window counts y from the top, so 285 becomes (480 - 285) * 2
    // = 390, inside row 1 at 350 to 430.
    ASSERT_TRUE(driveUntil("mousemove --window $w 130 285 click 1", [&] { return !clicked.empty(); }));
    // Button 5 is one notch of the wheel downward, worth 90 units.
    ASSERT_TRUE(driveUntil("click 5", [&] { return offset() == 90; }));
    // 20 pixels upward start a drag from a row's button without moving the content. The next 50
    // pixels are 100 units at half size, which brings the offset from 90 to 190. The press has
    // become a drag, so its release is no click, and row 1 remains the only one clicked.
    ASSERT_TRUE(driveUntil("mousedown 1 mousemove_relative -- 0 -20", [&] { return list.IsDragging(); }));
    ASSERT_TRUE(driveUntil("mousemove_relative -- 0 -50", [&] { return offset() == 190; }));
    ASSERT_TRUE(driveUntil("mouseup 1", [&] { return !list.IsDragging(); }));
    EXPECT_THAT(clicked, testing::ElementsAre(1));

    auto& field = Get<InputField>("field");
    // Maps to 270, 606, inside the field at y 570 to 640.
    ASSERT_TRUE(driveUntil("mousemove --window $w 235 177 click 1", [&] { return field.IsFocused(); }));
    ASSERT_TRUE(driveUntil("key h e x BackSpace y", [&] { return field.GetText() == "hey"; }));
    ASSERT_TRUE(driveUntil("key Escape", [] { return Input::KeyWentDown(Key::Escape); }));
}

} // namespace

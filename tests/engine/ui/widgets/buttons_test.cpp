/*
 * Checks the clickable widgets by building them from JSON component fields, sending them pointer
 * input and reading back the shown sprite, the sounds and the callbacks. Some tests call the
 * pointer handlers directly, while others press and move at screen points inside or outside one
 * shared square. TakeSounds is read after a gesture, so its order relative to the presses matters.
 */
#include "engine/resources/loading/resource_load_task.h"
#include "engine/ui/widgets/orvel_drop_down.h"
#include "engine/ui/widgets/orvel_text_button.h"
#include "engine/ui/widgets/orvel_toggle.h"
#include "tests/support/widget_test.h"

namespace OrvelEngine::UI
{
namespace
{

constexpr Rect Square{100, 100, 100, 100};
constexpr Vector2 Inside{150, 150};
constexpr Vector2 Outside{400, 400};

class ButtonsTest : public Testing::WidgetTest
{
protected:
    /// A control called "control", with all three state sprites and the text "caption".
    template <class T>
    T& AddControl(std::string_view moreFields = {})
    {
        // The extra fields are pasted straight after the last built-in one, so a non-empty
        // argument must begin with a comma. Doubled braces are how fmt writes a single literal
        // brace.
        const std::string control = fmt::format(R"(, {{"class": "{}", "transition": "SpriteSwap",
            "_highlightedSpriteName": "button_green_hover", "_pressedSpriteName": "button_green_pressed",
            "_disabledSpriteName": "button_disabled", "soundClick": "preload:menu_click" {}}})",
                                                SimpleClassName(typeid(T)), moreFields);
        Add("control", Square, Picture("button_green") + control, nullptr,
            R"({"name": "caption", "components": [{"class": "Text", "color": "#000000"}]})");
        return Get<T>("control");
    }

    static void Hover(Selectable& control, bool inside)
    {
        PointerEvent event;
        inside ? control.OnPointerEnter(event) : control.OnPointerExit(event);
    }

    void ExpectASpriteForEachState(Selectable& control)
    {
        // The steps build on each other: the pointer enters before it presses, and the control is
        // disabled while still held, with no release in between. The single sound at the end
        // therefore belongs to the press; hovering and disabling add none.
        PointerEvent event;
        EXPECT_EQ(ShownSprite("control"), "button_green");
        Hover(control, true);
        EXPECT_EQ(ShownSprite("control"), "button_green_hover");
        control.OnPointerDown(event);
        EXPECT_EQ(ShownSprite("control"), "button_green_pressed");
        control.SetInteractable(false);
        EXPECT_EQ(ShownSprite("control"), "button_disabled");
        EXPECT_EQ(TakeSounds(), 1);
    }
};

TEST_F(ButtonsTest, AButtonShowsEachStateAndShiftsBackWhenDisabledWhileHeld)
{
    // The caption is shifted by the press and never released, so it is disabling the button that
    // must bring it back to its zero position.
    ExpectASpriteForEachState(AddControl<OrvelButton>(R"(, "shiftedTransform": "caption", "shiftAmount": [0, -4, 0])"));
    EXPECT_EQ(Get<RectTransform>("caption").AnchoredPosition(), Vector2());
}

TEST_F(ButtonsTest, AToggleShowsEachState)
{
    ExpectASpriteForEachState(AddControl<OrvelToggle>());
}

TEST_F(ButtonsTest, SingleSpritesServeAsStatesWhoeverHoldsThem)
{
    auto& button = AddControl<OrvelButton>();
    for (const char* key : {"icons:star", "icons:moon"})
    {
        // Both sprites have to be loaded as single sprites before the button is asked to find
        // them.
        ResourceSystem::ResourceLoadTask(ResourceSystem::ResourceType::Sprite, key, "test").Load();
    }
    button.GetOrvelImage().SetSprite("icons:star", {}, ResourceSystem::ResourceType::Sprite);
    // The name is written with a capital, yet the sprite found is "moon", so the lookup does not
    // depend on case here.
    button.SetPressedSpriteName("Moon");
    button.SetDirty();
    StepFrames();
    Press(Inside);
    EXPECT_EQ(ShownSprite("control"), "moon");
    // The disabled name is still "button_disabled", but the image's own sprite, the star, is what
    // shows.
    button.SetInteractable(false);
    EXPECT_EQ(ShownSprite("control"), "star");
}

TEST_F(ButtonsTest, PointerEventsIgnoreInteractabilityButTheSoundAndTheClickDoNot)
{
    auto& button = AddControl<OrvelButton>();
    std::string heard;
    button.onPointerDownEvent.AddListener([&] { heard += "down "; });
    button.onPointerUpEvent.AddListener([&] { heard += "up "; });
    button.onPointerClickEvent.AddListener([&] { heard += "tap "; });
    button.OnClick.AddListener([&] { heard += "click "; });
    Tap(Inside);
    // The exchange also empties the record, so the second half of the test starts from nothing.
    EXPECT_EQ(std::exchange(heard, {}), "down up tap click ");
    EXPECT_EQ(TakeSounds(), 1);

    PointerEvent right;
    right.button = PointerButton::Right;
    // A press with the right button leaves no trace: the text expected below comes wholly from the
    // tap that follows. That tap on a disabled button still raises the three pointer events, but
    // neither OnClick nor the sound.
    button.OnPointerDown(right);
    button.SetInteractable(false);
    Tap(Inside);
    EXPECT_EQ(heard, "down up tap ");
    EXPECT_EQ(TakeSounds(), 0);
}

TEST_F(ButtonsTest, AFadingHighlightLiesOnAHelperAndReturnsAtOnceAfterAPress)
{
    auto& button = AddControl<OrvelButton>(R"(, "haButtonBehavior": true, "transitionTime": 0.2)");
    const auto alpha = [&] { return button.HelperOrvelImage().GetImage().RenderColor().a; };
    Hover(button, true);
    // Halfway through a transition of 0.2 the alpha is about 0.5; the tolerance leaves room for
    // whole frames. The control keeps its normal sprite while the helper carries the hover sprite.
    Wait(0.1);
    EXPECT_EQ(ShownSprite("control"), "button_green");
    EXPECT_EQ(ShownSprite("_buttonHighlightHelper"), "button_green_hover");
    EXPECT_NEAR(alpha(), 0.5f, 0.1f);

    PointerEvent event;
    button.OnPointerDown(event);
    // No time passes between these calls, so both changes must be immediate: hidden on the press,
    // and fully back on the release because the pointer is still inside.
    EXPECT_EQ(alpha(), 0);
    button.OnPointerUp(event);
    EXPECT_EQ(alpha(), 1);
    Hover(button, false);
    // Leaving fades again, so the wait is longer than the 0.2 transition.
    Wait(0.25);
    EXPECT_EQ(alpha(), 0);
}

TEST_F(ButtonsTest, ACaptionTakesTheColourOfTheState)
{
    auto& button = AddControl<OrvelTextButton>(R"(, "_text": "caption", "useDifferentTextColorsForStates": true)");
    const Color red{1, 0, 0, 1};
    Press(Inside);
    EXPECT_EQ(button.TextColor(), Color::White());
    button.SetPressedTextColor(red);
    EXPECT_EQ(button.TextColor(), red);
    // Moving out before the release keeps the button from ending up highlighted, so the normal
    // colour is the one compared.
    Move(Outside);
    Release();
    EXPECT_EQ(button.TextColor(), Color::Black());
}

TEST_F(ButtonsTest, AHeldButtonRepeatsUntilThePointerLeavesOrItIsHidden)
{
    Node& node = Add("button", Square, R"({"class": "Image"}, {"class": "Button"},
        {"class": "ButtonAutoClick", "activateTime": 0.5, "autoClickPeriod": 0.1})");
    int clicks = 0;
    node.GetComponent<Button>()->OnClick.AddListener([&] { ++clicks; });
    Press(Inside);
    // Clicks fall at 0.5, 0.6, 0.7, 0.8 and 0.9 seconds, which makes five. Stopping at 0.93 keeps
    // clear of the next one at 1.0.
    Wait(0.93);
    EXPECT_EQ(clicks, 5);
    Move(Outside);
    Wait(0.5);
    Release();
    EXPECT_EQ(clicks, 5);

    Press(Inside);
    // Hiding the node must end the hold for good: after it is shown again, a full second brings no
    // further click.
    node.SetActive(false);
    Release();
    node.SetActive(true);
    Wait(1);
    EXPECT_EQ(clicks, 5);
}

TEST_F(ButtonsTest, AnEventSoundPlaysOnceAtTheMomentThatSuitsItsNode)
{
    // The number is how many sounds the press itself makes. Beside a Button or Toggle the sound
    // waits for the release; beside a CanvasGroup it comes with the press. Either way the two
    // counts add up to one.
    for (const auto& [control, onPress] : {std::pair{"Button", 0}, {"Toggle", 0}, {"CanvasGroup", 1}})
    {
        Node& node = Add("node", Square,
                         fmt::format(R"({{"class": "Image"}}, {{"class": "{}"}},
            {{"class": "EventSound", "soundClick": "preload:menu_click"}})",
                                     control));
        node.SetActive(false);
        node.SetActive(true);
        Press(Inside);
        EXPECT_EQ(TakeSounds(), onPress) << control;
        Release();
        EXPECT_EQ(TakeSounds(), 1 - onPress) << control;
    }
}

TEST_F(ButtonsTest, ADropDownPutsItsBlockerUnderTheChosenRoot)
{
    const std::string list =
        R"({"name": "list", "active": false, "children": [{"components": [{"class": "Toggle"}]}]})";
    // The root "." names the drop-down's own node, so the blocker covers the same square as the
    // control.
    Add("rooted", Square, R"({"class": "OrvelDropDown", "listTemplate": "list", "blockerRoot": "."})", nullptr, list);
    Get<OrvelDropDown>("rooted").Show();
    EXPECT_EQ(BoundsOf("Blocker"), Square);

    // Without a root the error is logged, but Show still puts up a blocker, found from the canvas
    // node.
    Testing::ExpectError("'blockerRoot' for 'OrvelDropDown' component doesn't assigned!");
    Add("loose", Square, R"({"class": "OrvelDropDown", "listTemplate": "list"})", nullptr, list);
    Get<OrvelDropDown>("loose").Show();
    EXPECT_TRUE(canvas->GetNode().Find("Blocker"));
}

} // namespace
} // namespace OrvelEngine::UI

/*
 * Drives buttons, toggles, sliders, scroll views, dropdowns, input fields and alerts, and checks
 * what they show and report. A test describes its nodes in JSON for Add, fetches components by
 * node name with Get, then sends presses, moves, keys or wheel turns at points on the screen. The
 * y axis points up, so a scrolled list starts at its top edge with an offset of 0. Where a result
 * depends on layout, motion or waiting windows, frames are stepped or time is waited out before
 * the check.
 */
#include "platform/objects/scene.h"
#include "platform/os/alerts.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/canvas/image.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/dropdown.h"
#include "platform/ui/controls/input_field.h"
#include "platform/ui/controls/scroll_rect.h"
#include "platform/ui/controls/slider.h"
#include "platform/ui/controls/toggle.h"
#include "platform/ui/text/text.h"
#include "tests/support/pixels.h"
#include "tests/support/ui_test.h"

namespace
{

using namespace Platform;
using testing::ElementsAre;

using ControlsTest = Testing::UiTest;

TEST_F(ControlsTest, AButtonShowsItsStateAndObeysItsGroups)
{
    Node& panel = Add("panel", {0, 0, 100, 100}, R"({"class": "CanvasGroup"})");
    Add("ok", {0, 0, 100, 100}, R"({"class": "Image"}, {"class": "Button", "transition": "SpriteSwap"})", &panel);
    auto& button = Get<Button>("ok");
    // Two separate sprites of the same size, so that comparing pointers tells the pressed look
    // from the disabled one. The image has no sprite of its own, which is why a released button is
    // expected to show null.
    const SpriteState sprites{.pressed = Testing::SpriteOf({1, 1}), .disabled = Testing::SpriteOf({1, 1})};
    button.SetSpriteState(sprites);
    int clicks = 0;
    button.OnClick.AddListener([&] { ++clicks; });

    Press({50, 50});
    EXPECT_EQ(button.TargetImage()->ActiveSprite(), sprites.pressed);
    Release();
    EXPECT_EQ(button.TargetImage()->ActiveSprite(), nullptr);
    EXPECT_EQ(clicks, 1);

    // Neither Enter after a click, nor a release elsewhere, nor a tap while disabled is another click.
    Input::PressKey(Key::Enter);
    Press({50, 50});
    Move({200, 50});
    Release();
    // The group sits on the parent, so the button has to pick this up from above: its own settings
    // are untouched, yet it shows the disabled sprite and ignores the tap.
    Get<CanvasGroup>("panel").SetInteractable(false);
    Tap({50, 50});
    EXPECT_EQ(button.TargetImage()->ActiveSprite(), sprites.disabled);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ControlsTest, TogglesOfAGroupExcludeEachOther)
{
    // The row is 200 wide with two children, so the taps at 50 and 150 hit one each. The group and
    // the mark are given by node name.
    Add("tabs", {0, 0, 200, 100}, R"({"class": "HorizontalLayoutGroup"}, {"class": "ToggleGroup"})", nullptr, R"(
        {"name": "a", "components": [{"class": "Image"}, {"class": "Toggle", "isOn": true, "group": "tabs"}]},
        {"name": "b", "components": [{"class": "Image"}, {"class": "Toggle", "group": "tabs", "onMark": "mark"}],
         "children": [{"name": "mark"}]})");
    std::vector<bool> changesOfA;
    Get<Toggle>("a").OnValueChanged.AddListener([&](bool on) { changesOfA.push_back(on); });
    const Node& mark = *canvas->GetNode().FindDescendant("mark");
    // The JSON does not say that the mark is hidden; it has to follow its toggle, which starts
    // off.
    StepFrames();
    EXPECT_FALSE(mark.ActiveSelf());

    // A tap on the toggle that is already on must not leave the group with none on. It is not
    // reported either: the list of changes ends up with the single false caused by the tap on b.
    Tap({50, 50});
    EXPECT_TRUE(Get<Toggle>("a").IsOn());
    Tap({150, 50});
    EXPECT_TRUE(mark.ActiveSelf());
    EXPECT_THAT(changesOfA, ElementsAre(false));
}

TEST_F(ControlsTest, ASliderJumpsToAPressButAGrabbedHandleDoesNot)
{
    Add("slider", {100, 0, 200, 40}, R"({"class": "Image"},
        {"class": "Slider", "value": 15, "min": 10, "max": 20, "handle": "knob", "fill": "line"})",
        nullptr, R"(
        {"name": "line", "components": [{"class": "Image", "type": "Filled", "raycast": false}]},
        {"name": "knob", "components": [{"class": "RectTransform", "size": [40, 40]}]})");
    auto& slider = Get<Slider>("slider");

    // The knob is 40 wide and, at 15 between 10 and 20, centred at x 200, so 215 is on it. A jump
    // to the press would give 15.75; a grab keeps the value and the distance from the centre.
    Press({215, 20});
    EXPECT_EQ(slider.GetValue(), 15);
    // 40 units of travel over a track of 200 are a fifth of the range of 10, so 15 becomes 17.
    Move({255, 20});
    EXPECT_FLOAT_EQ(slider.GetValue(), 17);
    // The drag goes on well outside the slider, but the value stops at its maximum, with the
    // knob's centre on the right edge at 100 + 200.
    Move({500, 300});
    Release();
    EXPECT_EQ(BoundsOf("knob").Center().x, 300);

    // This press misses the knob, now at the far end, and so it jumps: 50 of 200 is a quarter,
    // hence 12.5 and a fill of 0.25.
    Tap({150, 20});
    EXPECT_FLOAT_EQ(slider.GetValue(), 12.5f);
    EXPECT_FLOAT_EQ(Get<Image>("line").FillAmount(), 0.25f);
}

/// 1000 units of content in a view of 200, with a scrollbar beside it.
class ScrollRectTest : public Testing::UiTest
{
protected:
    ScrollRectTest()
    {
        // The content hangs from the top edge of the view and stretches to its width, so an
        // anchored y of 0 shows its start and 1000 - 200 = 800 its end. The bar's centre is 60 to
        // the right of the list's, which puts it at x 100 to 120, outside the view.
        Add("list", {0, 0, 100, 200},
            R"({"class": "Image"}, {"class": "ScrollRect", "content": "content", "verticalBar": "bar"})", nullptr, R"(
            {"name": "content", "components": [{"class": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1],
                "pivot": [0.5, 1], "size": [0, 1000]}]},
            {"name": "bar", "components": [{"class": "RectTransform", "position": [60, 0], "size": [20, 200]},
                {"class": "Image"}, {"class": "Scrollbar", "direction": "BottomToTop"}]})");
        scroll = &Get<ScrollRect>("list");
        StepFrames();
    }

    float Offset() const { return scroll->Content()->AnchoredPosition().y; }

    Ref<ScrollRect> scroll;
};

TEST_F(ScrollRectTest, AFlickCoastsToRestAndThenReportsNothing)
{
    Press({50, 20});
    // The first 10 units merely start the drag and do not move the content; the 40 from 30 to 70
    // do. They also leave it with the speed that carries it beyond 150 after the release.
    for (const float y : {30, 40, 50, 60, 70})
    {
        Move({50, y});
    }
    EXPECT_EQ(Offset(), 40);
    Release();
    Wait(4);
    EXPECT_GT(Offset(), 150);

    // The listener is added once the coasting has had four seconds to end, so a report here would
    // mean that a list at rest keeps sending changes.
    int reports = 0;
    scroll->OnValueChanged.AddListener([&](Vector2) { ++reports; });
    Wait(1);
    EXPECT_EQ(reports, 0);
}

TEST_F(ScrollRectTest, ContentSpringsBackFromPastItsEndsAlsoWhenItShrinks)
{
    Press({50, 190});
    // Starts the drag, and the offset counts from here. The next 100 units pull the content past
    // its start, where it follows by less than the pointer moves, so the offset ends between -100
    // and 0.
    Move({50, 170});
    Move({50, 70});
    EXPECT_THAT(Offset(), testing::AllOf(testing::Lt(0), testing::Gt(-100)));
    Release();
    Wait(1);
    EXPECT_EQ(Offset(), 0);

    // 0 is the end of the content and 1 its start. The height is then cut to 50, less than the
    // view of 200, so there is nothing left to scroll: the offset has to come back from 800 to 0,
    // which counts as 1.
    scroll->SetVerticalNormalizedPosition(0);
    EXPECT_EQ(Offset(), 800);
    scroll->Content()->SetSizeAlong(1, 50);
    Wait(1);
    EXPECT_EQ(Offset(), 0);
    EXPECT_EQ(scroll->VerticalNormalizedPosition(), 1);
}

TEST_F(ScrollRectTest, TheWheelAndTheBarMoveIt)
{
    Input::MoveMouse({50, 50});
    // One notch is worth 90 units, so two bring the offset to 180 of 800. The bar runs from the
    // bottom up, hence 1 - 180 / 800 = 0.775, and its handle is the visible share, 200 / 1000.
    Input::TurnWheel({0, -2});
    StepFrames();
    EXPECT_EQ(Offset(), 180);
    EXPECT_FLOAT_EQ(Get<Scrollbar>("bar").GetValue(), 0.775f);
    EXPECT_FLOAT_EQ(Get<Scrollbar>("bar").HandleSize(), 0.2f);

    // Halfway up the bar and below the handle: the value becomes 0.5, which is half of 800.
    Tap({110, 100});
    EXPECT_FLOAT_EQ(Offset(), 400);
}

TEST_F(ControlsTest, ADropdownOpensAboveEverythingAndClosesOnAnyTap)
{
    Add("menu", {0, 300, 100, 100}, R"({"class": "Image"},
        {"class": "Dropdown", "options": ["One", "Two"], "caption": "caption", "listTemplate": "list"})",
        nullptr, R"(
        {"name": "caption", "components": [{"class": "Text"}]},
        {"name": "list", "active": false,
         "components": [{"class": "RectTransform", "position": [0, -100]}, {"class": "VerticalLayoutGroup"}],
         "children": [{"components": [{"class": "Image"}, {"class": "Toggle"}],
                       "children": [{"components": [{"class": "Text"}]}]}]})");
    // Added after the menu, this image would lie over a list that merely followed the order of the
    // nodes. The list opens into its area, below y 300, so the later tap on an option works only
    // if the list is on top.
    Add("cover", {0, 0, 540, 300}, R"({"class": "Image"})");
    auto& menu = Get<Dropdown>("menu");

    Tap({50, 350});
    ASSERT_TRUE(menu.IsOpen());
    // A tap outside the list closes it and leaves the choice alone, so the caption still has the
    // first option.
    Tap({400, 100});
    EXPECT_FALSE(menu.IsOpen());
    EXPECT_EQ(Get<Text>("caption").GetText(), "One");

    Tap({50, 350});
    // This hits the second option. Values count from 0, so it gives 1.
    Tap({50, 150});
    EXPECT_FALSE(menu.IsOpen());
    EXPECT_EQ(menu.GetValue(), 1);
    EXPECT_EQ(Get<Text>("caption").GetText(), "Two");
}

class InputFieldTest : public Testing::UiTest
{
protected:
    InputFieldTest()
    {
        Add("field", {0, 0, 100, 100}, R"({"class": "Image"}, {"class": "InputField", "label": "label"})", nullptr,
            R"({"name": "label", "components": [{"class": "Text", "align": "Left"}]})");
        field = &Get<InputField>("field");
    }

    Ref<InputField> field;
};

TEST_F(InputFieldTest, EditsAtTheCaretWithinItsFilterAndLimit)
{
    field->SetCharacterLimit(4);
    // Returning 0 drops the typed character; otherwise what is returned goes into the text.
    field->AddValidator([](const std::string&, int, char32_t added) { return added == ':' ? 0 : added; });
    std::vector<std::string> ended;
    field->OnEndEdit.AddListener([&](const std::string& text) { ended.push_back(text); });

    // Typing before the field has focus must leave no trace in it.
    Input::TypeText("unfocused");
    Tap({50, 50});
    // The colon is refused, and the limit of 4 counts characters, not bytes: the three letters and
    // the opening bracket go in, the rest does not. Left and Backspace then take out the third
    // letter, and Home puts the next one in front, which makes four again.
    Input::TypeText("Ж:ук<b>");
    Input::PressKey(Key::Left);
    Input::PressKey(Key::Backspace);
    Input::PressKey(Key::Home);
    Input::TypeText("я");
    // Enter ends the edit and takes the focus away, so the text typed after it is lost.
    Input::PressKey(Key::Enter);
    Input::TypeText("late");
    StepFrames();
    EXPECT_FALSE(field->IsFocused());

    // A tap elsewhere ends an edit too, and this is reported even though the text has not changed.
    field->Activate();
    Tap({300, 300});
    EXPECT_THAT(ended, ElementsAre("яЖу<", "яЖу<"));
}

TEST_F(InputFieldTest, ContentTypesFilterAndALongTextSlidesToTheCaret)
{
    // What is left of one text under each type. For numbers a minus counts only in front, Decimal
    // keeps one dot, Email keeps one @, and Ж is no letter for either Alphanumeric or Email. The
    // password has one star for each of the 12 characters.
    const std::pair<InputContentType, const char*> cases[] = {
        {InputContentType::Integer, "-123"},          {InputContentType::Decimal, "-1.23"},
        {InputContentType::Alphanumeric, "1a23"},     {InputContentType::Email, "-1a.2@-.3"},
        {InputContentType::Password, "************"},
    };
    for (const auto& [type, shown] : cases)
    {
        field->SetContentType(type);
        field->SetText("-1a.2@- Ж.@3");
        EXPECT_EQ(field->Label()->GetText(), shown);
    }

    // The loop leaves twelve stars, too wide for the field of 100. With focus the text slides
    // until the caret at its end stands on the right edge; without focus the label goes back to
    // its start.
    field->Activate();
    StepFrames();
    EXPECT_NEAR(BoundsOf("Caret").Center().x, 100, 0.01);
    field->Deactivate();
    StepFrames();
    EXPECT_NEAR(BoundsOf("label").x, 0, 0.01);
}

TEST_F(ControlsTest, AnAlertThatTheSystemCannotShowIsAskedInTheWindowAndOnStandardError)
{
    std::vector<AlertAnswer> answers;
    const auto record = [&answers](AlertAnswer answer) { answers.push_back(answer); };
    testing::internal::CaptureStderr();
    // Both are asked at once, but the second has to wait: the window shows the first until that is
    // answered.
    Alerts::Show({"Can't save", "The folder is read-only", "Quit", "Retry"}, record);
    Alerts::Show({"Second", "Then this", "OK"}, record);
    StepFrames(2);
    const Node* shown = Scenes::FindNode("AlertWindow");
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->FindDescendant("Message")->GetComponent<Text>()->GetText(), "The folder is read-only");
    shown->FindDescendant("Negative")->GetComponent<Button>()->OnClick.Invoke();
    StepFrames(2);
    // Looked up anew, as the earlier pointer belongs to the window of the first alert.
    Scenes::FindNode("AlertWindow")->FindDescendant("Positive")->GetComponent<Button>()->OnClick.Invoke();
    StepFrames(2);
    // Fetching the text also ends the capture, so it waits until both alerts have been written and
    // answered.
    const std::string written = testing::internal::GetCapturedStderr();
    EXPECT_THAT(answers, ElementsAre(AlertAnswer::Negative, AlertAnswer::Positive));
    EXPECT_THAT(written, testing::HasSubstr("Can't save\nThe folder is read-only\n[Quit] [Retry]"));
    EXPECT_THAT(written, testing::HasSubstr("Then this\n[OK]"));
    EXPECT_FALSE(Alerts::Pending().has_value());
}

} // namespace

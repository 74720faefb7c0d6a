/*
 * Builds the event widgets from JSON templates on a test window's canvas, drives them through
 * their public calls and reads the outcome back from the nodes. EventWidgetsTest registers the
 * widget types and supplies the tree building and lookup that the other fixtures inherit.
 * EventButtonsTest also puts a fake events manager into the container. A button picks its event
 * while it is being built, so a test fills the manager's list first and later changes reach the
 * button through the manager's and the event's signals. Time passes by explicit ticks for the
 * buttons and by real waiting for the score tween.
 */
#include "engine/core/container.h"
#include "engine/persistence/data_access.h"
#include "game/data/tools.h"
#include "game/events/widgets/game_event_button.h"
#include "game/events/widgets/game_event_progress.h"
#include "game/events/widgets/merge_event_widgets.h"
#include "game/events/widgets/types.h"
#include "platform/objects/template.h"
#include "platform/tweens/tween.h"
#include "platform/types/type.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/image.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/slider.h"
#include "platform/ui/text/text.h"
#include "tests/game/events/fake_events.h"
#include "tests/support/log_watch.h"
#include "tests/support/window_test.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

namespace Game::GameEvents
{
namespace
{

using OrvelEngine::GameEvents::EventState;
using testing::ElementsAre;
using Testing::FakeEventInfo;

/// Builds small trees of the events' widgets on the windows' canvas.
class EventWidgetsTest : public Testing::WindowTest
{
protected:
    // The templates name widgets by class string, so the types have to be registered before any
    // test instantiates one.
    EventWidgetsTest() { RegisterGameEventWidgetTypes(); }

    /// A node with a rectangle, those components and those children, under `parent` or the canvas.
    Node& Add(const std::string& name, const std::string& components, Node* parent = nullptr,
              const std::string& children = "")
    {
        // Doubled braces are literal ones for fmt. The second placeholder is a comma only when
        // there are extra components, so an empty string still leaves a valid array holding just
        // the RectTransform. All arguments are pasted in as raw JSON text, without escaping.
        const auto json = fmt::format(R"({{"name": "{}", "components": [{{"class": "RectTransform"}}{}{}],
            "children": [{}]}})",
                                      name, components.empty() ? "" : ",", components, children);
        return Template::Parse(name, json)->Instantiate(parent ? parent : &windows->GetCanvas()->GetNode());
    }
    template <class T>
    T& Get(std::string_view name) const
    {
        // The search starts at the canvas, not at one tree, so a name looked up this way has to be
        // unique among everything the test has built.
        return *Ref(Ref(windows->GetCanvas()->GetNode().FindDescendant(name))->GetComponent<T>());
    }
};

class EventButtonsTest : public EventWidgetsTest
{
protected:
    EventButtonsTest()
    {
        // The manager must be in the container before the first button is built, because the
        // button already has its event when Button returns.
        Platform::RegisterType<IGameEventsManager>();
        Container::Register<IGameEventsManager>(manager);
    }

    /// A button with its timer; `extra` adds fields of the button's class.
    Node& Button(const std::string& name, const std::string& cls = "GameEventButton", const std::string& extra = "")
    {
        // The path "." means the node itself and "Timer" its child, which serves both as the
        // object to show and as the text to write. The extra text lands right after the last
        // field, so it has to begin with a comma.
        return Add(name,
                   fmt::format(R"({{"class": "Button"}}, {{"class": "OrvelButton"}},
                       {{"class": "{}", "button": ".", "timerGo": "Timer", "timerText": "Timer"{}}})",
                               cls, extra),
                   nullptr, R"({"name": "Timer", "components": [{"class": "RectTransform"}, {"class": "Text"}]})");
    }
    /// What waits for the main screen, as the dispatcher keeps it.
    static std::string MainScreenMessages()
    {
        // A scene without a row reads as an empty string, so tests can compare the result
        // directly, whether or not anything was queued.
        return OrvelEngine::DataAccess::TryGetValue<std::string>(
                   "SELECT messages AS value FROM scene_messages WHERE scene = 'main_screen'")
            .value_or("");
    }
    static std::string Timer(Node& button) { return button.FindDescendant("Timer")->GetComponent<Text>()->GetText(); }

    // Shared with the container, so what a test changes here is what the buttons see. It is
    // initialised before the constructor body runs, which is why it can be registered there.
    std::shared_ptr<Testing::FakeEventsManager> manager = std::make_shared<Testing::FakeEventsManager>();
};

TEST_F(EventButtonsTest, TheButtonPrefersAStartedEventAnnouncesANewOneOnceAndOpensIt)
{
    FakeEventInfo first("event_merge1");
    FakeEventInfo second("event_golden_pass", EventState::Started);
    second.isNew = true;
    // The Active event is listed first, so choosing the second one shows that the Started state
    // outweighs the position in the list.
    manager->active = {&first, &second};

    Node& button = Button("A");
    auto& component = *button.GetComponent<GameEventButton>();
    EXPECT_EQ(component.EventInfo(), &second);
    EXPECT_TRUE(button.ActiveSelf());
    // 3600 is the fake's default time left, which it reports only while Started; an Active event
    // would report its three-day duration.
    EXPECT_EQ(Timer(button), Helpers::Tools::TimeToString(3600));
    const std::string announced = R"([["new_game_event","event_golden_pass"]])";
    EXPECT_EQ(MainScreenMessages(), announced);
    // Showing the event marked it as viewed, and that is what keeps a later button from announcing
    // it again.
    EXPECT_FALSE(second.isNew);

    // A timer that overshoots by five seconds is shown as zero, not as a negative time.
    second.Tick(-5);
    EXPECT_EQ(Timer(button), Helpers::Tools::TimeToString(0));
    // The click travels from the OrvelButton through the widget to the event's main action, which
    // the fake counts.
    button.GetComponent<UI::OrvelButton>()->OnClick.Invoke();
    EXPECT_EQ(second.clicks, 1);

    // A second build of the screen finds the event viewed; without a Started event the first is taken.
    second.state = EventState::Active;
    EXPECT_EQ(Button("B").GetComponent<GameEventButton>()->EventInfo(), &first);
    EXPECT_EQ(MainScreenMessages(), announced);

    // Visibility can be switched freely here because an event is assigned; without one the button
    // stays hidden, as the next test checks.
    component.SetVisibility(false);
    EXPECT_FALSE(button.ActiveSelf());
    component.SetVisibility(true);
    EXPECT_TRUE(button.ActiveSelf());
}

TEST_F(EventButtonsTest, AButtonWhoseEventRanOutWaitsForTheNextOneAndAClickMeanwhileOnlyLogs)
{
    FakeEventInfo first("event_merge1", EventState::Started);
    manager->active = {&first};
    Node& button = Button("A");
    auto& component = *button.GetComponent<GameEventButton>();

    // The list is emptied before the finish signal, so a button looking for a replacement at that
    // moment finds none.
    manager->active.clear();
    first.finish.Invoke();
    EXPECT_FALSE(button.ActiveSelf());
    EXPECT_EQ(component.EventInfo(), nullptr);
    // Neither a late tick of the finished event nor a request to become visible may bring back a
    // button that has no event.
    first.Tick(10);
    component.SetVisibility(false);
    component.SetVisibility(true);
    EXPECT_FALSE(button.ActiveSelf());
    // The expected error has to be declared before the call that logs it.
    Testing::ExpectError("GameEventButton: Event not assigned!");
    component.OnClick();

    FakeEventInfo next("event_merge2", EventState::Started);
    // The button is not rebuilt: it hears the activation, takes the event and shows itself again.
    manager->Activate(next);
    EXPECT_TRUE(button.ActiveSelf());
    EXPECT_EQ(component.EventInfo(), &next);
    // The two events tick with different values, 120 here and 99 below, so a subscription left on
    // the old event would show in the text.
    next.Tick(120);
    EXPECT_EQ(Timer(button), Helpers::Tools::TimeToString(120));
    // The old event's ticks no longer reach it.
    first.Tick(99);
    EXPECT_EQ(Timer(button), Helpers::Tools::TimeToString(120));
}

TEST_F(EventButtonsTest, TheNamedButtonTakesOnlyItsOwnEventAndMaySayNothingOfIt)
{
    FakeEventInfo other("event_merge1");
    manager->active = {&other};
    // The active event bears neither button's name, so both start without an event although the
    // manager has one to offer.
    Node& quiet =
        Button("Pass", "SpecifiedGameEventButton", R"(, "eventName": "event_golden_pass", "sendMessage": false)");
    Node& loud = Button("Merge2", "SpecifiedGameEventButton", R"(, "eventName": "event_merge2")");
    EXPECT_FALSE(quiet.ActiveSelf());

    // An activation reaches both buttons, and each has to compare the name before it takes the
    // event.
    FakeEventInfo stranger("event_merge3");
    manager->Activate(stranger);
    EXPECT_FALSE(quiet.ActiveSelf());
    EXPECT_FALSE(loud.ActiveSelf());

    FakeEventInfo pass("event_golden_pass");
    pass.isNew = true;
    manager->Activate(pass);
    EXPECT_TRUE(quiet.ActiveSelf());
    // Turning the message off does not stop the event from being marked as viewed; only the queue
    // stays empty.
    EXPECT_FALSE(pass.isNew);
    EXPECT_EQ(MainScreenMessages(), "");

    // This button leaves sendMessage out, so it announces its event. The exact match also proves
    // that the earlier event was not queued late.
    FakeEventInfo merge2("event_merge2");
    merge2.isNew = true;
    manager->Activate(merge2);
    EXPECT_TRUE(loud.ActiveSelf());
    EXPECT_EQ(MainScreenMessages(), R"([["new_game_event","event_merge2"]])");
}

// Gives each waypoint five bare nodes as pictures, so a test can judge its look purely by which of
// them are active.
class WaypointsTest : public EventWidgetsTest
{
protected:
    /// A waypoint with its five pictures, as a child of a template.
    static std::string WaypointJson(const std::string& name)
    {
        std::string children;
        for (const char* part : {"Plain", "Done", "Small", "Big", "Glow"})
        {
            children += fmt::format(R"({}{{"name": "{}", "components": [{{"class": "RectTransform"}}]}})",
                                    children.empty() ? "" : ",", part);
        }
        // The component's fields refer to the children by name, so the names here, in the loop
        // above and in Shown have to stay the same.
        return fmt::format(R"({{"name": "{}", "components": [{{"class": "RectTransform"}},
            {{"class": "GameEventWaypoint", "wpProgress": "Plain", "wpDone": "Done", "lbSmall": "Small",
              "lbBig": "Big", "glow": "Glow"}}], "children": [{}]}})",
                           name, children);
    }
    Node& Waypoint(const std::string& name) { return *Add("Holder", "", nullptr, WaypointJson(name)).Find(name); }
    // The flags come in the order Plain, Done, Small, Big, Glow; every expected list in the tests
    // is read by that order.
    static std::vector<bool> Shown(Node& waypoint)
    {
        std::vector<bool> shown;
        for (const char* part : {"Plain", "Done", "Small", "Big", "Glow"})
        {
            shown.push_back(waypoint.FindDescendant(part)->ActiveSelf());
        }
        return shown;
    }
};

TEST_F(WaypointsTest, AModeShowsItsPictureAndTheDoneMarkCoversIt)
{
    Node& node = Waypoint("W");
    auto& waypoint = *node.GetComponent<GameEventWaypoint>();
    // A waypoint on which no mode was set shows only the plain picture.
    EXPECT_THAT(Shown(node), ElementsAre(true, false, false, false, false));
    waypoint.SetMode(GameEventWaypoint::BigLootBox);
    // The big box is the one mode here that lights two pictures, its own and the glow.
    EXPECT_THAT(Shown(node), ElementsAre(false, false, false, true, true));
    waypoint.SetDone(true);
    EXPECT_THAT(Shown(node), ElementsAre(false, true, false, false, false));
    waypoint.SetDone(false);
    // The mode survives the done mark: clearing the mark brings back the big box and its glow
    // without another SetMode.
    EXPECT_THAT(Shown(node), ElementsAre(false, false, false, true, true));
    waypoint.SetMode(GameEventWaypoint::SmallLootBox);
    waypoint.SetDone(true);
    EXPECT_THAT(Shown(node), ElementsAre(false, true, false, false, false));
}

TEST_F(WaypointsTest, TheRowSpreadsItsValueOverWaypointsAndBars)
{
    std::string children;
    std::string waypoints;
    std::string sliders;
    for (int index = 0; index < 5; ++index)
    {
        const char* comma = index ? "," : "";
        // Each pass adds a waypoint and its slider as siblings, W0 and S0 up to W4 and S4. The
        // leading comma is left out on the first pass to keep the array valid.
        children += fmt::format(R"({}{},{{"name": "S{}", "components": [{{"class": "RectTransform"}},
            {{"class": "Slider"}}]}})",
                                comma, WaypointJson(fmt::format("W{}", index)), index);
        // These quoted names become the entries of wpList and wpSliders, and their order gives
        // each waypoint and bar its index.
        waypoints += fmt::format(R"({}"W{}")", comma, index);
        sliders += fmt::format(R"({}"S{}")", comma, index);
    }
    Node& row =
        Add("Row",
            fmt::format(R"({{"class": "GameEventProgress", "wpList": [{}], "wpSliders": [{}]}})", waypoints, sliders),
            nullptr, children);
    Node& holder = row;
    auto& progress = *holder.GetComponent<GameEventProgress>();
    EXPECT_EQ(progress.MaxObjCount(), 5);
    progress.SetObjCount(5);
    progress.SetNormalizedValue(0.5f);
    std::vector<bool> done;
    std::vector<float> bars;
    for (int index = 0; index < 5; ++index)
    {
        done.push_back(Get<GameEventWaypoint>(fmt::format("W{}", index)).Done());
        bars.push_back(Get<Slider>(fmt::format("S{}", index)).GetValue());
    }
    // Half of five segments is 2.5, so bars 0 and 1 are full, bar 2 is at 0.5 and the rest are
    // empty. A waypoint counts as done only when its bar is full, which leaves W2 undone.
    EXPECT_THAT(done, ElementsAre(true, true, false, false, false));
    EXPECT_THAT(bars, ElementsAre(1, 1, 0.5f, 0, 0));

    // Reducing the count hides the surplus from index 3 on but does not destroy it, so the nodes
    // can still be found.
    progress.SetObjCount(3);
    EXPECT_FALSE(row.FindDescendant("W4")->ActiveSelf());
    EXPECT_FALSE(row.FindDescendant("S3")->ActiveSelf());
    Testing::ExpectError("GameEventProgress: Waypoint index out of range!");
    // The five waypoints have indices 0 to 4, so 5 is out of range whatever count is in use. The
    // call logs an error and returns, and the next one works as usual.
    progress.SetWaypointMode(5, GameEventWaypoint::BigLootBox);
    progress.SetWaypointMode(1, GameEventWaypoint::BigLootBox);
    EXPECT_EQ(Get<GameEventWaypoint>("W1").GetMode(), GameEventWaypoint::BigLootBox);
}

using MergeEventWidgetsTest = EventWidgetsTest;

TEST_F(MergeEventWidgetsTest, ADecorStageShowsItsPartsTakesOneAlphaAndReportsItsIndex)
{
    // Spliced in twice through the indexed placeholder, for Part and Star. Extra spells out its
    // own Image because it needs a green colour that the alpha step below can be seen to replace.
    const char* image = R"({"class": "Image"}, {"class": "OrvelImage"})";
    Node& node = Add("Stage",
                     R"({"class": "Image"}, {"class": "OrvelButton"},
                        {"class": "EventMergeDecorStage", "partImage": "Part", "extraImages": ["Extra"],
                         "starImage": "Star", "button": "."})",
                     nullptr,
                     fmt::format(R"({{"name": "Part", "components": [{{"class": "RectTransform"}}, {0}]}},
                        {{"name": "Extra", "components": [{{"class": "RectTransform"}}, {{"class": "Image",
                            "color": "#00ff00ff"}}, {{"class": "OrvelImage"}}]}},
                        {{"name": "Star", "components": [{{"class": "RectTransform"}}, {0}]}})",
                                 image));
    auto& stage = *node.GetComponent<EventMergeDecorStage>();
    std::vector<int> clicks;
    // The index handed over here is what each click reports back, so one click leaves exactly one
    // 4 in the list.
    stage.OneTimeInit(4, [&clicks](int index) { clicks.push_back(index); });
    EXPECT_EQ(stage.StarRt(), node.Find("Star")->GetComponent<RectTransform>());

    // The two Setup calls pass opposite flags, so pictures, star and button are each seen in one
    // state or its reverse.
    stage.Setup(true, false);
    EXPECT_TRUE(node.Find("Extra")->GetComponent<Image>()->Enabled());
    EXPECT_FALSE(node.Find("Star")->ActiveSelf());
    EXPECT_FALSE(stage.ButtonEnabled());
    stage.Setup(false, true);
    // The picture is hidden by disabling its Image component, while the star is hidden by
    // deactivating its whole node.
    EXPECT_FALSE(node.Find("Part")->GetComponent<Image>()->Enabled());
    EXPECT_TRUE(node.Find("Star")->ActiveSelf());
    node.GetComponent<UI::OrvelButton>()->OnClick.Invoke();
    EXPECT_THAT(clicks, ElementsAre(4));

    node.Find("Part")->GetComponent<Image>()->SetColor(Color(1, 0, 0, 1));
    stage.SetImageAlpha(0.25f);
    // The extra image takes the part's colour along with the new alpha: its green (0, 1, 0, 1)
    // becomes the part's red at 0.25.
    EXPECT_EQ(node.Find("Extra")->GetComponent<Image>()->GetColor(), Color(1, 0, 0, 0.25f));
}

TEST_F(MergeEventWidgetsTest, AHiddenMeterThrowsNoScoreAndAShownOneLetsItFlyAndFade)
{
    // Two independent widgets share one holder: the meter with its flying score, set to rise 50
    // units in one second, and a plain counter.
    Node& holder = Add("Holder", "", nullptr,
                       R"({"name": "Meter", "components": [{"class": "RectTransform"},
                            {"class": "EventItemInHoLocation", "fill": "Fill", "scoreText": "Score", "scoreTime": 1,
                             "scoreDistance": 50}],
                           "children": [
                            {"name": "Fill", "components": [{"class": "RectTransform"}, {"class": "Image"},
                                {"class": "OrvelImage"}]},
                            {"name": "Score", "components": [{"class": "RectTransform"}, {"class": "Text"}]}]},
                          {"name": "Count", "components": [{"class": "RectTransform"},
                            {"class": "EventItemInScore", "icon": "Icon", "text": "Figure"}],
                           "children": [
                            {"name": "Icon", "components": [{"class": "RectTransform"}, {"class": "Image"},
                                {"class": "OrvelImage"}]},
                            {"name": "Figure", "components": [{"class": "RectTransform"}, {"class": "Text"}]}]})");
    Node& meter = *holder.Find("Meter");
    auto& widget = *meter.GetComponent<EventItemInHoLocation>();
    Node& score = *meter.Find("Score");
    EXPECT_FALSE(meter.ActiveSelf());
    // The meter starts hidden, and a throw in that state must neither show the score nor leave a
    // tween running on the widget.
    widget.ThrowScore(5);
    EXPECT_FALSE(score.ActiveSelf());
    EXPECT_FALSE(Tween::IsTweening(&widget));

    widget.SetVisibility(true);
    widget.SetValue(0.4f);
    EXPECT_FLOAT_EQ(widget.Value(), 0.4f);
    widget.ThrowScore(1500);
    EXPECT_TRUE(score.ActiveSelf());
    // The expected text goes through the same formatter as the widget, so the check does not
    // depend on how thousands are grouped.
    EXPECT_EQ(score.GetComponent<Text>()->GetText(), "+" + Helpers::Tools::NumberToString(1500));
    const float startY = score.GetComponent<RectTransform>()->AnchoredPosition().y;
    Wait(0.9);
    // After 0.9 of the one second the score has covered 0.9 * 50 = 45 units; the tolerance of 5
    // absorbs uneven frame times.
    EXPECT_NEAR(score.GetComponent<RectTransform>()->AnchoredPosition().y, startY + 45, 5);
    EXPECT_LT(score.GetComponent<Text>()->GetColor().a, 1);
    // The total wait is now 1.2 seconds, past the tween's end, where the score hides itself.
    Wait(0.3);
    EXPECT_FALSE(score.ActiveSelf());

    holder.Find("Count")->GetComponent<EventItemInScore>()->SetValue(12345);
    EXPECT_EQ(holder.FindDescendant("Figure")->GetComponent<Text>()->GetText(), Helpers::Tools::NumberToString(12345));
}

TEST_F(MergeEventWidgetsTest, TheFirstEventsMarkerShowsItsNumberFillAndPrize)
{
    Node& node = Add("Marker",
                     R"({"class": "EventMergeMsStage", "selection": "Selection", "starImage": "Star",
                         "caption": "Num", "reward": "Reward"})",
                     nullptr,
                     R"({"name": "Selection", "components": [{"class": "RectTransform"}, {"class": "Image"},
                            {"class": "OrvelImage"}]},
                        {"name": "Star", "components": [{"class": "RectTransform"}, {"class": "Image"},
                            {"class": "OrvelImage"}]},
                        {"name": "Num", "components": [{"class": "RectTransform"}, {"class": "Text"}]},
                        {"name": "Reward", "components": [{"class": "RectTransform"}]})");
    auto& marker = *node.GetComponent<EventMergeMsStage>();
    // The number goes to the caption as plain digits and the last argument to the star's fill
    // amount.
    marker.Setup(12, true, false, 0.3f);
    EXPECT_EQ(node.Find("Num")->GetComponent<Text>()->GetText(), "12");
    EXPECT_TRUE(node.Find("Selection")->ActiveSelf());
    EXPECT_TRUE(node.Find("Reward")->ActiveSelf());
    EXPECT_FLOAT_EQ(node.Find("Star")->GetComponent<Image>()->FillAmount(), 0.3f);
    // Both flags are reversed, and the selection and the reward disappear together.
    marker.Setup(12, false, true, 1);
    EXPECT_FALSE(node.Find("Selection")->ActiveSelf());
    EXPECT_FALSE(node.Find("Reward")->ActiveSelf());
    // The scale is applied evenly on all three axes, even though the selection is hidden at this
    // point.
    marker.SetSelectionScale(0.8f);
    EXPECT_EQ(node.Find("Selection")->LocalScale(), Vector3(0.8f, 0.8f, 0.8f));
}

} // namespace
} // namespace Game::GameEvents

/*
 * Checks which nodes receive pointer events, and in what order. Recorders append their node's name
 * and the event to one string that the fixture owns, and Take hands it over and empties it, so a
 * check covers what happened since the last Take. A press or click goes to the nearest handler
 * from the hit node upward, while enter and exit reach handlers further up as well. Some tests
 * call Take merely to throw away events they are not about.
 */
#include "platform/ui/events/handlers.h"
#include "tests/support/ui_test.h"

namespace
{

using namespace Platform;

class Recorder : public Component,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IDropHandler
{
public:
    explicit Recorder(std::string& log) : log(log) {}

    void OnPointerEnter(PointerEvent&) override { Note("enter"); }
    void OnPointerExit(PointerEvent&) override { Note("exit"); }
    void OnPointerDown(PointerEvent&) override { Note("down"); }
    void OnPointerUp(PointerEvent&) override { Note("up"); }
    void OnPointerClick(PointerEvent& event) override { Note("click" + std::to_string(event.clickCount)); }
    void OnDrop(PointerEvent&) override { Note("drop"); }

protected:
    // Entries are parted by single blanks with none in front, so a whole sequence can be compared
    // as one string.
    void Note(const std::string& event) { log += (log.empty() ? "" : " ") + Name() + "." + event; }

private:
    std::string& log;
};

// Takes drags as well. A plain Recorder does not, so a drag that starts on one passes to an
// ancestor that does.
class DragRecorder : public Recorder, public IBeginDragHandler, public IDragHandler, public IEndDragHandler
{
public:
    using Recorder::Recorder;

    void OnBeginDrag(PointerEvent&) override { Note("begin"); }
    void OnDrag(PointerEvent&) override { Note("drag"); }
    void OnEndDrag(PointerEvent& event) override
    {
        // Names the node under the pointer, which is the hit graphic itself and not the handler
        // above it. Nothing follows the @ if there is no such node.
        Note("end@" + (event.pointerEnter ? event.pointerEnter->Name() : ""));
    }
};

/// A panel with a button and a cell on it. The button's graphic is a child of it.
class EventsTest : public Testing::UiTest
{
protected:
    static constexpr Vector2 OnButton{50, 50};
    static constexpr Vector2 OnCell{150, 50};

    EventsTest()
    {
        Node& panel = Add("panel", {0, 0, 300, 100}, R"({"class": "Image"})");
        panel.AddComponent<DragRecorder>(log);
        // Without a graphic the button cannot be hit itself; it gets its events through the icon.
        Node& button = Add("button", {0, 0, 100, 100}, {}, &panel);
        button.AddComponent<Recorder>(log);
        Add("icon", {0, 0, 100, 100}, R"({"class": "Image"})", &button);
        Add("cell", {100, 0, 100, 100}, R"({"class": "Image"})", &panel).AddComponent<DragRecorder>(log);
    }

    std::string Take() { return std::exchange(log, {}); }

    std::string log;
};

TEST_F(EventsTest, ATapBubblesToTheFirstHandlerWhileEnterAndExitReachAll)
{
    Press(OnButton);
    // A move of 9 units still leaves a tap, while one of 10, as in the next test, makes a drag.
    Move(OnButton + Vector2{9, 0});
    Release();
    EXPECT_EQ(Take(), "button.enter panel.enter button.down button.up button.click1 button.exit panel.exit");

    // Follows soon enough to count as a second click; after 0.3 seconds the count starts at 1
    // again.
    Tap(OnButton);
    EXPECT_THAT(Take(), testing::HasSubstr("click2"));
    Wait(0.3);
    Tap(OnButton);
    EXPECT_THAT(Take(), testing::HasSubstr("click1"));
}

TEST_F(EventsTest, ADragAroundAButtonTakesItsPressAway)
{
    Press(OnButton);
    Take();
    // The button takes no drags, so the panel does. The button gets its up at once, before the
    // first drag event, and no click at the release, although the pointer is still over it.
    Move(OnButton + Vector2{10, 0});
    Release();
    EXPECT_EQ(Take(), "panel.begin button.up panel.drag button.drop panel.end@icon button.exit panel.exit");
}

TEST_F(EventsTest, ADragEndsKnowingWhatItWasDroppedOn)
{
    Press(OnCell);
    Take();
    // The panel holds both nodes, so it is neither left nor entered on the way from one to the
    // other.
    Move(OnButton);
    EXPECT_EQ(Take(), "cell.exit button.enter cell.begin cell.drag");
    // The cell is both pressed and dragged, so it keeps its press until the release: first its up,
    // then the drop on the button, then the end of the drag.
    Release();
    EXPECT_EQ(Take(), "cell.up button.drop cell.end@icon button.exit panel.exit");
}

TEST_F(EventsTest, AnInterruptedDragEndsOverNothing)
{
    // Both ways must leave the same log: the exits come first, so the drag ends with nothing under
    // it, and there is neither a drop nor a click.
    const std::function<void()> interruptions[] = {[] { Input::CancelFinger(0); },
                                                   [&] { eventSystem->SetEnabled(false); }};
    for (const auto& interrupt : interruptions)
    {
        Press(OnCell);
        Move(OnCell + Vector2{20, 0});
        Take();
        interrupt();
        StepFrames();
        // Needed for the next press if the system was turned off. The release after it must add
        // nothing, as the drag is already over.
        eventSystem->SetEnabled(true);
        Release();
        EXPECT_EQ(Take(), "cell.exit panel.exit cell.up cell.end@");
    }
}

TEST_F(EventsTest, TheMouseHoversAndItsTargetMayVanishMidPress)
{
    Input::MoveMouse(OnCell);
    StepFrames(2);
    EXPECT_EQ(Take(), "cell.enter panel.enter");

    Input::PressMouse(OnCell);
    StepFrames();
    // The pressed node goes away while the mouse button is held. The drop then goes to the panel,
    // which is what now lies under the mouse.
    Get<RectTransform>("cell").GetNode().Destroy();
    Take();
    Input::ReleaseMouse(OnCell + Vector2{30, 0});
    StepFrames(3);
    EXPECT_EQ(Take(), "panel.drop panel.exit panel.enter");
}

TEST_F(EventsTest, AMouseAtRestStaysOverItsTargetUntilTheTargetLeavesOrTheMouseMoves)
{
    Input::MoveMouse(OnButton);
    StepFrames(2);
    EXPECT_EQ(Take(), "button.enter panel.enter");
    StepFrames(3);
    EXPECT_EQ(Take(), "");

    // Without its icon the button can no longer be hit, so it is left although the mouse stands
    // still. The panel behind stays under the mouse: it gets no exit, nor a new enter when the
    // mouse goes on to the cell.
    Get<RectTransform>("icon").GetNode().SetActive(false);
    StepFrames();
    EXPECT_EQ(Take(), "button.exit");
    Input::MoveMouse(OnCell);
    StepFrames();
    EXPECT_EQ(Take(), "cell.enter");
}

} // namespace

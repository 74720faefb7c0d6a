/*
 * Drives simulated fingers and a mouse through the input code and checks what comes out. In the
 * gesture tests, listeners turn each event into a short text entry, and a test compares the whole
 * text, so a missing, extra or reordered event fails it. The log is emptied at each reading, which
 * splits a test into independent steps. The later tests use the input module instead and collect
 * the names of clicked buttons. Screen positions go in, while the log mostly holds world
 * positions, 1000 larger.
 */
#include "engine/core/app_global.h"
#include "engine/input/input_manager.h"
#include "engine/input/mouse_input_provider.h"
#include "engine/input/orvel_input_module.h"
#include "engine/input/types.h"
#include "engine/input/ui_input_events_blocker.h"
#include "engine/input/ui_panels_handler.h"
#include "engine/media/cameras/camera_manager.h"
#include "platform/objects/frame.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/toggle.h"
#include "tests/support/pixels.h"
#include "tests/support/ui_test.h"

namespace
{

using namespace OrvelEngine;
using namespace InputSystem;
using testing::ElementsAre;

/// The left 100 pixels are UI. The active camera's world is the screen moved 1000 units to the right.
class GestureTest : public Testing::UiTest
{
protected:
    GestureTest()
    {
        RegisterInputTypes();
        // Touch and mouse get different thresholds, so a test that passes with the wrong one shows
        // up: a 10 pixel move drags with the mouse but not with a finger.
        AppGlobal::SetTouchDragDistance(20);
        AppGlobal::SetMouseDragDistance(10);
        AppGlobal::SetDoubleClickTimeout(0.3f);
        Camera& camera = Testing::AddScreenCamera();
        camera.GetNode().SetPosition(camera.GetNode().Position() + Vector3(1000, 0));
        Camera& uiCamera = Testing::AddScreenCamera(AppGlobal::Constants::SceneUICameraName);
        camera.GetNode().SetTag(Camera::MainTag);
        Node::Create("cameras").AddComponent<CameraTools::CameraManager>(std::vector<Ref<Camera>>{&camera, &uiCamera});
        CameraTools::CameraManager::SetActiveCamera(camera);
        Add("hud", {0, 0, 100, 960}, R"({"class": "Image"})");
        manager = &Node::Create("input").AddComponent<InputManager>();
        Listen(InputManager::Events());
    }

    ~GestureTest() override { AppGlobal::Reset(); }

    // Subscribes the log to one set of events; the mouse test calls it again for a set of its own.
    // An entry is the event's name and one rounded number: the x position for most, but the x
    // movement for "drag" and the distance value for "pinch".
    void Listen(InputManagerEvents& events)
    {
        const auto note = [this](const char* name, float value) {
            log += fmt::format("{}{}:{}", log.empty() ? "" : " ", name, std::lround(value));
        };
        const auto at = [=](const char* name) { return [=](Vector2 position) { note(name, position.x); }; };
        events.OnPointerDownEvent.AddListener(manager.Get(), at("down"));
        events.OnPointerPressEvent.AddListener(manager.Get(), at("press"));
        events.OnPointerUpEvent.AddListener(manager.Get(), at("up"));
        events.OnClickEvent.AddListener(manager.Get(), at("click"));
        events.OnUiClickEvent.AddListener(manager.Get(), at("uiClick"));
        events.OnDoubleClickEvent.AddListener(manager.Get(), at("double"));
        events.OnDragEndEvent.AddListener(manager.Get(), at("dragEnd"));
        events.OnPinchEndEvent.AddListener(manager.Get(), at("pinchEnd"));
        events.OnDragBeginEvent.AddListener(manager.Get(),
                                            [=](const DragEventData& drag) { note("dragBegin", drag.Position.x); });
        events.OnDragEvent.AddListener(manager.Get(), [=](const DragEventData& drag) { note("drag", drag.Delta.x); });
        events.OnPinchBeginEvent.AddListener(manager.Get(),
                                             [=](const PinchEventData& pinch) { note("pinchBegin", pinch.Center.x); });
        events.OnPinchEvent.AddListener(manager.Get(),
                                        [=](const PinchEventData& pinch) { note("pinch", pinch.Distance); });
    }

    // Returns the log and leaves it empty, so the next expectation covers only what happened
    // since.
    std::string Take() { return std::exchange(log, {}); }

    Ref<InputManager> manager;
    std::string log;
};

TEST_F(GestureTest, EverySecondQuickTapIsADoubleClick)
{
    Press({200, 5});
    // 19 pixels, one short of the touch threshold, so this remains a tap. The click is reported
    // where the finger went down, 1200, and the up where it lifted, 1219.
    Move({219, 5});
    Release();
    EXPECT_EQ(Take(), "down:1200 press:1219 up:1219 click:1200");

    const ICurrentInputEvent& snapshot = manager->CurrentEvent();
    EXPECT_EQ(snapshot.GetScreenPosition(InputManagerEvent::PointerUp).x, 219);
    Testing::ExpectError("Can't get screen position for event Click, PointerUp");
    // A position belongs to one event. Asking with two flags combined logs the error and gives the
    // zero vector.
    EXPECT_EQ(snapshot.GetPosition(InputManagerEvent::Click | InputManagerEvent::PointerUp), Vector2{});

    Tap({200, 5});
    EXPECT_EQ(Take(), "down:1200 up:1200 double:1200 click:1200");
    // The third quick tap follows a completed double click, so it starts a new pair. The fourth
    // comes after the 0.3 second timeout and is single too; the check below covers both.
    Tap({200, 5});
    Wait(0.3);
    EXPECT_FALSE(snapshot.HasEvents());
    Tap({200, 5});
    EXPECT_THAT(Take(), testing::Not(testing::HasSubstr("double")));
}

TEST_F(GestureTest, TheReleaseDecidesWhetherATapIsTheUis)
{
    Press({95, 5});
    // The finger slides off the UI, which ends at x = 100, by less than a drag. The press over the
    // UI gave no down, yet the release outside makes it a scene click, placed at the press: 1095.
    Move({105, 5});
    Release();
    EXPECT_EQ(Take(), "press:1105 up:1105 click:1095");
    Tap({50, 5});
    EXPECT_EQ(Take(), "uiClick:1050");
}

TEST_F(GestureTest, ADragBeginsAtTheThresholdAndStaysWithWhereItBegan)
{
    Press({200, 5});
    // Exactly 20 pixels is enough to begin. The drag is reported from the press position, 1200,
    // and its first step carries the full 20. The next move ends over the UI and is still
    // reported, as 50 - 220 = -170.
    Move({220, 5});
    Move({50, 5});
    Release();
    EXPECT_EQ(Take(), "down:1200 dragBegin:1200 drag:20 press:1220 press:1050 drag:-170 up:1050 drag:0 dragEnd:1050");

    Press({200, 5});
    // The finger jumps and lifts with no frame between, so the whole drag, from its begin to its
    // end, has to come out of a single release.
    Input::ReleaseFinger(0, Vector2{300, 5});
    StepFrames();
    EXPECT_EQ(Take(), "down:1200 dragBegin:1200 drag:100 up:1300 drag:0 dragEnd:1300");

    Press({50, 5});
    Move({80, 5});
    // Leaving the UI does not turn this into a scene drag: the events stay silent, and only the
    // snapshot tells that a drag is running and where it started.
    Move({300, 5});
    EXPECT_TRUE(manager->CurrentEvent().GetDragEventData().value().DragStartedOverUi);
    Release();
    EXPECT_EQ(Take(), "");
}

TEST_F(GestureTest, ASecondFingerTurnsADragIntoAPinch)
{
    Press({200, 5});
    Move({250, 5});
    Take();
    // The running drag must be closed before the pinch begins. The centre is (250 + 350) / 2 =
    // 300, or 1300 in the world.
    Press({350, 5}, 1);
    StepFrames();
    EXPECT_EQ(Take(), "up:1250 drag:0 dragEnd:1250 pinchBegin:1300 pinch:0");

    // The fingers go from 100 to 150 pixels apart, logged as 50. The first finger then moves over
    // the UI, and the pinch ends at (50 + 400) / 2 = 225, a number without the camera's 1000.
    Move({400, 5}, 1);
    Move({50, 5});
    Release(1);
    Move({200, 5});
    Move({210, 5});
    EXPECT_EQ(Take(), "pinch:50 pinchEnd:225");
    // The finger left over from the pinch stays silent through its two moves and is then taken as
    // a new press at its current place.
    StepFrames();
    EXPECT_EQ(Take(), "down:1210");
}

TEST_F(GestureTest, ADroppedGestureEndsSilently)
{
    Press({200, 5});
    Move({250, 5});
    Take();
    // Disabling in the middle of a drag sends neither an up nor a drag end, and enabling again
    // does not revive the gesture, so the later release is silent too.
    manager->SetEnabled(false);
    Move({260, 5});
    manager->SetEnabled(true);
    Release();
    EXPECT_EQ(Take(), "");

    // This listener runs after the logging one, so the down is recorded before the reset drops the
    // rest of the tap.
    InputManager::Events().OnPointerDownEvent.AddListener([](Vector2) { InputManager::Instance()->ResetInput(); });
    Tap({200, 5});
    EXPECT_EQ(Take(), "down:1200");
}

TEST_F(GestureTest, ANewManagerBringsNewEvents)
{
    int clicks = 0;
    // Events belong to the manager that existed at this moment. The click after its replacement
    // appears in the new manager's snapshot but never reaches this listener.
    InputManager::Events().OnClickEvent.AddListener([&](Vector2) { ++clicks; });
    manager->GetNode().Destroy();
    StepFrames();
    EXPECT_FALSE(InputManager::Instance());

    Node::Create("input").AddComponent<InputManager>();
    Tap({200, 5});
    EXPECT_TRUE(InputManager::Instance()->CurrentEvent().ContainsEvent(InputManagerEvent::Click));
    EXPECT_EQ(clicks, 0);
}

TEST_F(GestureTest, TheMouseProviderJudgesAClickByItsPress)
{
    // Keeps the manager's own handling out of the way, so the log holds only what the provider
    // under test sends to its separate events.
    manager->SetEnabled(false);
    const auto events = std::make_shared<InputManagerEvents>();
    Listen(*events);
    MouseInputProvider mouse(events, std::make_shared<UiRaycastProvider>());
    Frame::On(FramePhase::Gestures).AddListener(&mouse, &MouseInputProvider::Update);
    const auto step = [](void (*report)(Vector2), float x) {
        report({x, 5});
        StepFrames();
    };

    // Pressed over the UI at 98 and released outside at 102, it is still a UI click, where a
    // finger's tap would have gone to the scene.
    step(Input::PressMouse, 98);
    step(Input::MoveMouse, 102);
    step(Input::ReleaseMouse, 102);
    EXPECT_EQ(Take(), "press:1102 uiClick:1098");

    step(Input::PressMouse, 200);
    step(Input::MoveMouse, 210);
    // The release itself moves 20 pixels further, and that last step is reported with it, before
    // the drag end.
    step(Input::ReleaseMouse, 230);
    EXPECT_EQ(Take(), "down:1200 dragBegin:1200 drag:10 press:1210 up:1230 drag:20 dragEnd:1230");

    Wait(0.3);
    // Press and release fall into one frame, so no down is seen, but the click must not be lost.
    Input::PressMouse({200, 5});
    step(Input::ReleaseMouse, 200);
    EXPECT_EQ(Take(), "up:1200 click:1200");
}

TEST_F(GestureTest, ShownPanelsGiveTheirContoursInTheActiveCamerasWorld)
{
    struct Panel : UIPanels::IUIPanel
    {
        Contours GetPolygon() override { return {{{1.9f, 2.9f}}, {{3.5f, -4.9f}}}; }
    };
    using Polygon = std::vector<Vector2Int>;
    UIPanels::UIPanelsHandler handler;
    Panel panel;
    handler.OnPanelShow(panel);
    // Showing a panel twice counts once: a single hide below empties the result. The temporary
    // panel on the next line dies at the end of its statement without being hidden, and must drop
    // out by itself.
    handler.OnPanelShow(panel);
    handler.OnPanelShow(*std::make_unique<Panel>());

    EXPECT_THAT(handler.GetCurrentUIPolygon(), ElementsAre(Polygon{{1003, -4}}, Polygon{{1001, 2}}));
    // The given function replaces the camera conversion and runs before fractions are cut toward
    // zero: 3.5 * 2 = 7 and -4.9 * 2 = -9.8, so -9. Contours come out in reverse order.
    EXPECT_THAT(handler.GetCurrentUIPolygon([](Vector2 point) { return point * 2; }),
                ElementsAre(Polygon{{7, -9}}, Polygon{{3, 5}}));
    handler.OnPanelHide(panel);
    EXPECT_TRUE(handler.GetCurrentUIPolygon().empty());

    struct WithoutUiCamera : UIPanels::UIPanelsHandler
    {
        Cameras GetCameras() override { return {nullptr, CameraTools::CameraManager::ActiveCamera()}; }
    };
    WithoutUiCamera lost;
    lost.OnPanelShow(panel);
    Testing::ExpectError("UIPanelsHandler: no camera to place the panels over the scene.");
    EXPECT_TRUE(lost.GetCurrentUIPolygon().empty()) << "Nothing can be placed, and nothing is read through no camera";
    // A caller's own conversion needs no camera, so this works where the call above could not.
    EXPECT_THAT(lost.GetCurrentUIPolygon([](Vector2 point) { return point; }),
                ElementsAre(Polygon{{3, -4}}, Polygon{{1, 2}}));
}

class InputModuleTest : public Testing::UiTest
{
protected:
    static constexpr Vector2 OnA{50, 50};
    static constexpr Vector2 OnB{150, 50};

    InputModuleTest()
    {
        RegisterInputTypes();
        eventSystem->GetNode().AddComponent<OrvelInputModule>();
        Node& panel = Add("panel", {0, 0, 200, 100}, R"({"class": "CanvasGroup"},
                          {"class": "UiInputEventsBlocker", "rootCanvasGroup": "."})");
        Add("a", {0, 0, 100, 100}, R"({"class": "Image"}, {"class": "Button"})", &panel);
        Add("b", {100, 0, 100, 100}, R"({"class": "Image"}, {"class": "Button"})", &panel);
        for (const char* name : {"a", "b"})
        {
            Get<Button>(name).OnClick.AddListener([this, name] { clicks += name; });
        }
        StepFrames();
    }

    std::string clicks;
};

TEST_F(InputModuleTest, AHeldButtonKeepsOtherFingersOutUntilItsFingerLifts)
{
    Press(OnA, 1);
    // Finger 1 holds "a", so this tap on "b" is ignored; the same tap counts after the release,
    // giving "ab".
    Tap(OnB, 2);
    Release(1);
    Tap(OnB, 2);
    EXPECT_EQ(clicks, "ab");

    Press(OnA, 1);
    // The held button disappears under its finger. It gives no click, and it must not keep "b"
    // locked after the finger lifts.
    Get<Button>("a").GetNode().Destroy();
    StepFrames();
    Release(1);
    Tap(OnB, 2);
    EXPECT_EQ(clicks, "abb");
}

TEST_F(InputModuleTest, TwoFingersLiftedTogetherClickOnce)
{
    // A button that can't be used takes no hold of the first finger, which lets the second press
    // it as well. Both lifts then arrive in one frame.
    Get<Button>("a").SetInteractable(false);
    Press(OnA, 1);
    Press(OnA, 2);
    Get<Button>("a").SetInteractable(true);
    Input::ReleaseFinger(1);
    Release(2);
    EXPECT_EQ(clicks, "a");

    // A toggle holds no finger to itself, so both reach it, each over another part of it.
    Node& toggle = Add("toggle", {0, 100, 100, 100}, R"({"class": "Image"}, {"class": "Toggle"})");
    // Covers the left half of the toggle, so the finger at 25 hits this child and the one at 75
    // the toggle itself.
    Add("mark", {0, 0, 50, 100}, R"({"class": "Image"})", &toggle);
    int switches = 0;
    toggle.GetComponent<Toggle>()->OnValueChanged.AddListener([&](bool) { ++switches; });
    StepFrames();
    Press({25, 150}, 1);
    Press({75, 150}, 2);
    Input::ReleaseFinger(1);
    Release(2);
    EXPECT_EQ(switches, 1);
}

TEST_F(InputModuleTest, ABlockerOrALostFocusPreventsTheClick)
{
    Press(OnA);
    // Losing focus cancels the press, so the release that follows must not click.
    Lifecycle::SetFocused(false);
    Release();
    Lifecycle::SetFocused(true);
    Get<UI::UiInputEventsBlocker>("panel").SetEventsEnabled(false);
    Tap(OnA);
    Get<UI::UiInputEventsBlocker>("panel").SetEventsEnabled(true);
    Tap(OnB);
    EXPECT_EQ(clicks, "b");

    Testing::ExpectError("Please setup root canvas group");
    Add("unset", {}, R"({"class": "UiInputEventsBlocker"})");
}

} // namespace

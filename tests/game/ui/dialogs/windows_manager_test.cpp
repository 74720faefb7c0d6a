/*
 * These tests put the windows manager through opening, stacking, closing, queueing and back-key
 * handling with WinProbe, a window whose behaviour comes from its arguments. Stack turns the
 * canvas into a short string, so one comparison checks the order of windows, the place of the
 * shade and who takes taps. ExpectAllGivenBack checks that closing returned scene focus, sprites
 * and texts. Windows are animated, so most tests let an animation settle before the next tap,
 * while some look at the moments in between.
 */
#include "engine/core/app_global.h"
#include "engine/core/container.h"
#include "engine/diagnostics/analytics/analytics_manager.h"
#include "engine/persistence/locale/locale_manager.h"
#include "engine/resources/res_manager_provider.h"
#include "engine/scripting/lua_script_helper.h"
#include "game/app/types.h"
#include "platform/objects/frame.h"
#include "platform/types/type.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/canvas/image.h"
#include "tests/support/window_test.h"

namespace Game
{
namespace
{

using namespace ResourceSystem;
using testing::ElementsAre;

/// Arguments: a label ("faulty" throws), whether a tap outside closes it, and something to do in Initialize.
class WinProbe final : public WindowAbstract
{
public:
    using Action = Callback<void(WindowAbstract*)>;

    static void Describe(Type<WinProbe>& type) { type.Base<WindowAbstract>(); }

    bool CloseOnBackClick() const override { return closesOnBackClick; }
    // Clearing the pointer makes the window act like one whose template lacks this button, which
    // the back-key tests need.
    void DropCloseButton() { btnClose = nullptr; }
    void DropCancelButton() { btnCancel = nullptr; }

    std::string label;

private:
    // Many tests pass fewer than three arguments or none, so this relies on a missing argument
    // reading as an empty value: an empty label, false, and an action that does nothing when
    // called.
    void Initialize(const WindowArgs& args) override
    {
        label = args[0].ToString();
        if (label == "faulty")
        {
            // Thrown in the middle of opening, so the manager has to undo what it has already set
            // up for the window.
            throw std::runtime_error("out of ink");
        }
        closesOnBackClick = args[1].GetOr(false);
        args[2].Get<Action>()(this);
    }

    bool closesOnBackClick = false;
};

class WindowsManagerTest : public Testing::WindowTest
{
protected:
    // The probe type is registered before any test opens one, and "home" is the scene that the
    // helpers below look at.
    WindowsManagerTest() : WindowTest("test-content/windows")
    {
        RegisterType<WinProbe>();
        EXPECT_TRUE(Switch("home"));
    }

    // Settles after opening because a window ignores taps until its opening animation has ended.
    Ref<WinProbe> OpenPopup(bool closesOnBackClick)
    {
        const Ref<WinProbe> popup = windows->OpenWindowPopUp<WinProbe>({"popup", closesOnBackClick});
        Settle();
        return popup;
    }

    // The action runs inside Initialize, which means before the call that opens the window has
    // returned.
    static WindowArgs Doing(const WinProbe::Action& action) { return {"actor", false, Value::From(action)}; }

    /// What the canvas shows from back to front: "shade" for the back panel, and "!" after a window that takes taps.
    std::string Stack() const
    {
        std::string shown;
        for (const Node* node : windows->GetCanvas()->GetNode().Children())
        {
            // A hidden back panel adds nothing, so a missing "shade" means that nothing is dimmed.
            // Each entry ends in a space: "first second shade third! " is three windows with the
            // shade right behind the top one, the only one taking taps.
            if (node == windows->GetBackPanel() && node->ActiveSelf())
            {
                shown += "shade ";
            }
            else if (const auto* window = node->GetComponent<WinProbe>())
            {
                shown += window->label + (window->Interactive() ? "! " : " ");
            }
        }
        return shown;
    }

    LocationScene& Home() const { return *SceneNamed("home"); }
    // A Lua global in the home scene that gains a P when the scene is paused and an R when it is
    // resumed.
    std::string Pauses() const { return Home().LuaHelper()->GetGlobal("pauses").ToString(); }
    bool HintIsShown() const { return Home().GetNode().FindDescendant("Hint")->ActiveSelf(); }

    // Holds only when no window is left, and may be called after any number of openings.
    void ExpectAllGivenBack() const
    {
        EXPECT_EQ(Stack(), "");
        EXPECT_FALSE(windows->TopWindow());
        EXPECT_TRUE(Home().InFocus());
        // Looks at the last letter alone, so "PR" and "PRPR" both pass, and so does a scene that
        // was never paused.
        EXPECT_FALSE(Pauses().ends_with('P'));
        // The probe's own sprites must be unloaded with its last window, while the common ones
        // stay for the others.
        EXPECT_FALSE(ResManagerProvider::Get(ResourceType::UISprite)->HasResource("probe"));
        EXPECT_TRUE(ResManagerProvider::Get(ResourceType::UISprite)->HasResource("common"));
        EXPECT_FALSE(LocaleManager::Instance()->IsGroupExists("WinProbe"));
    }
};

TEST_F(WindowsManagerTest, ModalWindowsStackAndGiveEverythingBack)
{
    const auto first = Open<WinProbe>({"first"});
    KeepScreenshot("WinProbe");
    EXPECT_EQ(first->Id(), 1);
    EXPECT_EQ(TextOf("Ok"), "Claim");
    EXPECT_FALSE(Home().InFocus());

    const auto second = Open<WinProbe>({"second"});
    Open<WinProbe>({"third"});
    // One shade serves the whole stack and sits directly behind the top window.
    EXPECT_EQ(Stack(), "first second shade third! ");

    // Closing a window in the middle must leave the top one and its shade as they were.
    second->Close();
    Settle();
    EXPECT_EQ(Stack(), "first shade third! ");

    first->BringToFront();
    EXPECT_EQ(Stack(), "third shade first! ");
    // With two windows of one type open, the lookup gives the front one.
    EXPECT_EQ(windows->GetWindow<WinProbe>(), first);

    TapOn("CloseButton");
    EXPECT_EQ(Stack(), "shade third! ");
    EXPECT_TRUE(LocaleManager::Instance()->IsGroupExists("WinProbe")) << "The other window still reads them";
    // Three windows were opened, yet the scene was paused once; the resume comes only with the
    // last closing.
    EXPECT_EQ(Pauses(), "P");

    TapOn("Ok");
    EXPECT_EQ(Pauses(), "PR");
    ExpectAllGivenBack();
}

TEST_F(WindowsManagerTest, AWindowTakesTapsOnlyBetweenItsAnimationsAndClosesOnce)
{
    // Opened through the manager directly, so that the opening animation can be seen from its
    // first moment, at 0.9 of full size.
    const Ref<WinProbe> window = windows->OpenWindow<WinProbe>({"", true});
    window->DropCloseButton();
    int closings = 0;
    window->onClosed = [&] { ++closings; };
    EXPECT_FLOAT_EQ(window->GetNode().LocalScale().x, 0.9f);
    EXPECT_FALSE(window->Interactive());
    Wait(0.18);
    EXPECT_FLOAT_EQ(window->GetNode().LocalScale().x, 1);
    EXPECT_TRUE(window->Interactive());

    window->Close();
    // Part of the way through the closing fade: the window is about half transparent and already
    // takes no taps.
    Wait(0.1);
    EXPECT_FALSE(window->Interactive());
    EXPECT_NEAR(window->GetComponent<CanvasGroup>()->Alpha(), 0.5f, 0.1f);
    // A back key during the fade must not start a second closing, so the callback count stays at
    // one.
    PressKey(Key::Escape);
    EXPECT_EQ(closings, 1);
    ExpectAllGivenBack();
}

// The first window is covered before its opening animation ends. The end of that animation must
// not switch its taps on, or two windows would take them at once.
TEST_F(WindowsManagerTest, AWindowCoveredWhileOpeningStaysDeaf)
{
    windows->OpenWindow<WinProbe>({"under"});
    Open<WinProbe>({"over"});
    EXPECT_EQ(Stack(), "under shade over! ");
}

// The window pauses "home" and is closed while "shed" is the active scene; the resume must still
// go to "home".
TEST_F(WindowsManagerTest, TheSceneThatWasPausedIsTheOneResumed)
{
    Open<WinProbe>();
    ASSERT_TRUE(Switch("shed"));
    TapOn("Ok");
    EXPECT_EQ(Pauses(), "PR");
}

TEST_F(WindowsManagerTest, ReportsOpeningAndClosing)
{
    struct Recorder final : Analytics::IAnalyticsProvider
    {
        void Send(const Analytics::BaseAnalyticsEvent& event) override
        {
            // The cast to a reference throws if another kind of event arrives, and the dereference
            // requires every event to carry entity_name.
            lines.push_back(dynamic_cast<const Analytics::AnalyticsEvent&>(event).Name() + " " +
                            std::string(*FindValue(event.Attributes(), "entity_name")));
        }

        std::vector<std::string> lines;
    };
    const auto recorder = std::make_shared<Recorder>();
    Container::Register<Analytics::IAnalyticsManager>(std::make_shared<Analytics::AnalyticsManager>());
    Container::Get<Analytics::IAnalyticsManager>()->Register(recorder);
    // The inner lambda takes any arguments, so one helper fits listeners and callbacks of
    // different signatures. It copies the shared recorder, which keeps the recorder alive for as
    // long as a listener holds it.
    const auto note = [recorder](std::string line) { return [=](auto...) { recorder->lines.push_back(line); }; };
    windows->OnOpenWindowEvent().AddListener(note("opened"));
    windows->OnCloseWindowEvent().AddListener(note("closed"));

    Open<WinProbe>()->onClosed = note("onClosed");
    TapOn("Ok");
    // Listeners hear of an opening before analytics does; on closing, analytics comes first, then
    // the window's own callback, then the listeners.
    EXPECT_THAT(recorder->lines,
                ElementsAre("opened", "window_open WinProbe", "window_close WinProbe", "onClosed", "closed"));

    // Teardown reports nothing, not even for a window that was on its way out.
    Open<WinProbe>()->onClosed = note("onClosed");
    // This window is still fading out when everything is destroyed, so its pending closing must be
    // dropped without a report.
    Open<WinProbe>()->Close();
    // Cleared after both openings, so that only lines added by the teardown could remain.
    recorder->lines.clear();
    windows->DestroyAllWindows();
    Settle();
    EXPECT_THAT(recorder->lines, ElementsAre());
    ExpectAllGivenBack();

    Open<WinProbe>({"", true});
    TapOutside();
    EXPECT_EQ(Stack(), "") << "Taps outside work again";
}

TEST_F(WindowsManagerTest, OnlyAWholeTapOutsideClosesAWindowThatAllowsIt)
{
    Open<WinProbe>({"firm"});
    Open<WinProbe>({"loose", true});

    TapOn("Rewards");
    // Both drags start on the window's content. One ends in the corner of the screen and the other
    // beyond its edge, and neither counts as a tap outside.
    for (const Vector2 end : {Vector2(2, 2), Vector2(-50, 2)})
    {
        Input::PressMouse(Get<RectTransform>("Rewards").ScreenBounds().Center());
        Input::MoveMouse(end);
        StepFrames(3);
        Input::ReleaseMouse(end);
        Settle();
    }
    EXPECT_EQ(Stack(), "firm shade loose! ");

    // The first tap closes "loose"; the second meets "firm", which does not allow it.
    TapOutside();
    TapOutside();
    EXPECT_EQ(Stack(), "shade firm! ");
}

TEST_F(WindowsManagerTest, PopupsLeaveTheSceneInFocusAndMakeWay)
{
    OpenPopup(true);
    TapOn("Rewards");
    EXPECT_EQ(Stack(), "popup! ");
    EXPECT_TRUE(Home().InFocus());
    EXPECT_FALSE(windows->IsModalWindowOpened());
    TapOutside();
    ExpectAllGivenBack();

    OpenPopup(false);
    TapOutside();
    // A popup that a tap outside cannot close counts as modal, unlike the one above.
    EXPECT_TRUE(windows->IsModalWindowOpened());
    // Opening a modal window removes the popup that was there.
    Open<WinProbe>({"modal", true});
    EXPECT_EQ(Stack(), "shade modal! ");

    OpenPopup(true);
    // A popup over a modal window does not move the shade or stop the modal from taking taps.
    EXPECT_EQ(Stack(), "shade modal! popup! ");
    // Both windows allow it, so a single tap outside closes the two together.
    TapOutside();
    ExpectAllGivenBack();
}

TEST_F(WindowsManagerTest, ADragClosesAPopupOnlyWhenItBeginsOutside)
{
    Open<WinProbe>({"modal"});
    OpenPopup(true);
    const auto stackDuringDragFrom = [&](Vector2 start) {
        Input::PressMouse(start);
        Input::MoveMouse(start + Vector2{30, 0});
        StepFrames(3);
        // Read while the button is still held, so a popup that has gone by now was closed by the
        // drag itself and not by the release.
        const std::string stack = Stack();
        Input::ReleaseMouse(start + Vector2{30, 0});
        Settle();
        return stack;
    };
    EXPECT_EQ(stackDuringDragFrom(Get<RectTransform>("Rewards").ScreenBounds().Center()), "shade modal! popup! ");
    // The modal window was opened without leave to close this way, so only the popup goes.
    EXPECT_EQ(stackDuringDragFrom({2, 2}), "shade modal! ");
}

TEST_F(WindowsManagerTest, APopupThatOutlivesItsWindowIsStillAPopup)
{
    const auto modal = Open<WinProbe>();
    OpenPopup(true);
    modal->Close();
    Settle();
    // Once the modal window has gone, its shade must go too, although another window is still
    // open.
    EXPECT_EQ(Stack(), "popup! ");
    windows->DestroyAllWindows();
    StepFrames();
    ExpectAllGivenBack();
}

TEST_F(WindowsManagerTest, TheBackAlphaLastsUntilTheStackIsEmpty)
{
    const Image& shade = *windows->GetBackPanel()->GetComponent<Image>();
    const Color usual = shade.GetColor();
    Open<WinProbe>();
    // The alpha is given on a scale of 0 to 255: 51 / 255 = 0.2.
    windows->SetBackAlpha(51);
    Open<WinProbe>();
    EXPECT_EQ(shade.GetColor(), usual.WithAlpha(0.2f));
    windows->DestroyAllWindows();
    // Emptying the stack restored the usual colour, so the new window does not inherit the 0.2.
    Open<WinProbe>();
    EXPECT_EQ(shade.GetColor(), usual);
}

TEST_F(WindowsManagerTest, AFailedOpenChangesNothing)
{
    Testing::ExpectError("WinMissing");
    Testing::ExpectError("out of ink");
    Testing::ExpectError("There is no window with id 99!");
    const WindowArgs failing{"faulty"};
    // A template decoded ahead opens nothing.
    EXPECT_TRUE(windows->PrepareWindow("WinProbe"));
    EXPECT_FALSE(windows->PrepareWindow("WinMissing"));
    ExpectAllGivenBack();

    EXPECT_FALSE(Open<WinProbe>(failing));
    ExpectAllGivenBack();

    // The same failures with windows already open: neither the lower window nor the popup may be
    // closed, covered or left deaf by an opening that did not succeed.
    Open<WinProbe>({"lower"});
    EXPECT_FALSE(Open<WinProbe>(failing));
    OpenPopup(true);
    EXPECT_FALSE(windows->OpenWindow("WinMissing"));
    windows->CloseWindowById(99);
    EXPECT_EQ(Stack(), "shade lower! popup! ");

    TapOutside();
    TapOn("Ok");
    ExpectAllGivenBack();
}

TEST_F(WindowsManagerTest, WindowsMayOpenAndCloseInsideEachOthersCallbacks)
{
    // The inner window opens while the actor is still in its own Initialize, yet it must end up in
    // front.
    const auto actor = Open<WinProbe>(Doing([&](WindowAbstract*) { windows->OpenWindow<WinProbe>({"inner"}); }));
    EXPECT_EQ(Stack(), "actor shade inner! ");
    TapOn("Ok");

    // The handler closes the window from within its own button press; the window must still close
    // just once and in order.
    actor->onOkButton = [&] { windows->CloseWindowById(actor->Id()); };
    bool nextClosed = false;
    actor->onClosed = [&] {
        // The window's fields can still be read in onClosed, so it has not been destroyed yet.
        EXPECT_EQ(actor->label, "actor");
        // This window closes itself in Initialize, and its onClosed is assigned only after
        // OpenWindow returns. The closing must therefore not finish inside Initialize, or the
        // callback would be missed.
        windows->OpenWindow<WinProbe>(Doing([](WindowAbstract* self) { self->Close(); }))->onClosed = [&] {
            nextClosed = true;
        };
    };
    TapOn("Ok");
    EXPECT_TRUE(nextClosed);
    ExpectAllGivenBack();
}

TEST_F(WindowsManagerTest, TheQueueGivesOneAllowedWindowAtATime)
{
    // Shows the next queued window that the current scene allows, returns its label and clears the
    // screen for the next call. "none" means that nothing suitable is queued.
    const auto takeNext = [&] {
        if (!windows->GetShowDelegate()())
        {
            return std::string("none");
        }
        EXPECT_FALSE(windows->TryShowWindow()) << "A modal window is open";
        const std::string label = windows->GetWindow<WinProbe>()->label;
        windows->DestroyAllWindows();
        return label;
    };
    ASSERT_TRUE(Home().LuaHelper()->CallFunction("QueueWindows"));
    // An ordinary popup does not hold the queue back, as a modal window does.
    OpenPopup(true);
    EXPECT_EQ(takeNext(), "anywhere");
    EXPECT_EQ(takeNext(), "none");
    // The first list names the scenes where the window must not appear, the second holds its
    // arguments.
    windows->PushWindowExcludeScenes<WinProbe>({"shed"}, {"late"});
    EXPECT_EQ(takeNext(), "late");
    EXPECT_EQ(takeNext(), "none");

    ASSERT_TRUE(Switch("shed"));
    // These two were queued from the start but were passed over at home, and they come out in
    // order once the scene suits them.
    EXPECT_EQ(takeNext(), "in shed");
    EXPECT_EQ(takeNext(), "not at home");
    EXPECT_EQ(takeNext(), "none");
}

// Five presses give three entries. The first runs the close handler; the second does nothing,
// because a disabled close button blocks the key instead of passing it to cancel. With close
// dropped the third reaches cancel, and with cancel dropped the fourth reaches ok. The fifth is
// ignored because user controls are off.
TEST_F(WindowsManagerTest, TheBackKeyPrefersCloseThenCancelThenOk)
{
    std::string pressed;
    const auto window = Open<WinProbe>();
    window->onCloseButton = [&] { pressed += "close "; };
    window->onCancelButton = [&] { pressed += "cancel "; };
    window->onOkButton = [&] { pressed += "ok "; };

    PressKey(Key::Escape);
    Get<Button>("CloseButton").SetInteractable(false);
    PressKey(Key::Escape);
    window->DropCloseButton();
    PressKey(Key::Escape);
    window->DropCancelButton();
    PressKey(Key::Escape);
    AppGlobal::SetUserControlsEnabled(false);
    PressKey(Key::Escape);
    EXPECT_EQ(pressed, "close cancel ok ");
}

TEST_F(WindowsManagerTest, TheBackKeyQuitsOnlyWhenPressedTwiceInTimeWithNoWindowOpen)
{
    OpenPopup(true);
    // With a popup open the key closes it and does not count as the first press towards quitting.
    PressKey(Key::Escape);
    EXPECT_EQ(Stack(), "");
    EXPECT_FALSE(HintIsShown());

    Input::PressKey(Key::Escape);
    // The waits of 2.1 and 1.9 seconds lie on either side of the time allowed for the second
    // press. After the longer one the hint has gone and the next press starts afresh.
    Wait(2.1);
    EXPECT_FALSE(HintIsShown());
    Input::PressKey(Key::Escape);
    Wait(1.9);
    EXPECT_TRUE(HintIsShown());
    EXPECT_FALSE(Lifecycle::IsQuitRequested());
    PressKey(Key::Escape);
    EXPECT_TRUE(Lifecycle::IsQuitRequested());
}

// The window takes the first press, the scene's button gets the next, and a disabled button gets
// none.
TEST_F(WindowsManagerTest, TheBackKeyPressesTheButtonOfTheSceneInFocus)
{
    ASSERT_TRUE(Switch("shed"));
    Button& back = *SceneNamed("shed")->GetComponentInChildren<Button>();
    int clicks = 0;
    back.OnClick.AddListener([&] { ++clicks; });

    Open<WinProbe>();
    PressKey(Key::Escape);
    EXPECT_EQ(clicks, 0);
    PressKey(Key::Escape);
    EXPECT_EQ(clicks, 1);
    back.SetInteractable(false);
    PressKey(Key::Escape);
    EXPECT_EQ(clicks, 1);
}

// Starts without the windows fixture, so that a test can load a scene first and create the manager
// itself.
class WindowsSceneTest : public Testing::SceneTest
{
protected:
    WindowsSceneTest() : SceneTest("test-content/windows", RegisterGameTypes) { RegisterType<WinProbe>(); }
};

TEST_F(WindowsSceneTest, AManagerMadeAfterTheSceneFindsItAndNeedsNoAnimator)
{
    ASSERT_TRUE(Load("ui_windows") && scenes->SceneSetActive("ui_windows", true));
    OrvelEngine::Windows::WindowsManager manager;
    EXPECT_EQ(manager.GetMainResourcesTasksCount(), 2);

    const Ref<WinProbe> window = manager.OpenWindow<WinProbe>();
    // Without an animator, opening and closing finish at once: the window takes taps with no frame
    // stepped and is gone right after Close.
    EXPECT_TRUE(window->Interactive());
    window->Close();
    EXPECT_FALSE(manager.TopWindow());
}

} // namespace
} // namespace Game

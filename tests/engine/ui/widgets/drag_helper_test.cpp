/*
 * Checks how a drag helper turns pointer movement into move callbacks, and how a released drag
 * runs on and dies down. The fixture registers an app object and raises its update event on each
 * frame, so waiting advances the helper. Watch records the reports as words in one string and adds
 * up the movement, which lets a test compare both the order of events and the distance.
 */
#include "engine/core/container.h"
#include "engine/input/input_manager.h"
#include "engine/ui/widgets/drag_helper.h"
#include "platform/objects/frame.h"
#include "tests/support/test_app_main.h"
#include "tests/support/widget_test.h"

namespace OrvelEngine::UI
{
namespace
{

class DragHelperTest : public Testing::WidgetTest
{
protected:
    DragHelperTest()
    {
        // The app member is already built when this body runs, since members are initialised
        // first.
        Container::Register<IAppMain>(app);
        Frame::On(FramePhase::Update).AddListener(app.get(), [this] { app->OnUpdateEvent.Invoke(); });
    }

    void Watch(DragHelper& helper)
    {
        helper.onDragBegin = [this] { heard += "begin "; };
        helper.onDragEnd = [this] { heard += "end "; };
        helper.onMoveEnd = [this] { heard += "rest "; };
        helper.onMove = [this](Vector2 delta) { moved += delta; };
    }

    /// 400 pixels along each axis, at 600 a second.
    static void Fling()
    {
        Press({50, 50});
        for (float step = 1; step <= 40; ++step)
        {
            Move({50 + 10 * step, 50 + 10 * step});
        }
        Release();
    }

    std::shared_ptr<Testing::TestAppMain> app = std::make_shared<Testing::TestAppMain>();
    std::string heard;
    Vector2 moved;
};

TEST_F(DragHelperTest, AFlingRunsOutAlongItsAxisAndPausesWhileNotEnabled)
{
    DragHelper helper(false, true, 1, true, 0.135f);
    Watch(helper);
    Fling();
    EXPECT_EQ(heard, "begin end ");
    const float released = helper.Velocity().y;
    // The drag is diagonal but the helper was given the vertical axis alone, so the horizontal sum
    // stays at zero to the end.
    EXPECT_GT(released, 400);
    Wait(1);
    // The last constructor argument is the share of velocity left after one second: 600 would drop
    // to 81.
    EXPECT_NEAR(helper.Velocity().y, released * 0.135f, 0.1f);

    // While this returns false the run stands still, and clearing it lets the same run continue.
    helper.isEnabledFunc = [] { return false; };
    const Vector2 paused = moved;
    Wait(1);
    EXPECT_EQ(moved, paused);
    helper.isEnabledFunc = nullptr;
    // With the earlier second this makes four of running, which would bring 600 down to about 0.2,
    // slow enough to count as rest.
    Wait(3);
    EXPECT_EQ(heard, "begin end rest ");
    EXPECT_FALSE(helper.IsMove);
    EXPECT_EQ(moved.x, 0);
    EXPECT_GT(moved.y, paused.y);
}

TEST_F(DragHelperTest, ATouchStopsTheRunWithoutAReport)
{
    DragHelper helper(true, true, 1, true, 0.135f);
    Watch(helper);
    Fling();
    // A new touch halts the run at once. No "rest" is reported, and no second "begin" either,
    // because the pointer has not moved since the touch.
    Press({50, 50});
    const Vector2 stopped = moved;
    Wait(4);
    EXPECT_EQ(moved, stopped);
    EXPECT_EQ(heard, "begin end ");
}

TEST_F(DragHelperTest, WithoutInertiaItMovesByTheSceneScaleUntilItIsDisposed)
{
    DragHelper helper(true, false, 0, false, 0);
    Watch(helper);
    Fling();
    Wait(1);
    // Screen pixels are scaled by 768 over the screen height, so 400 pixels on a screen 1536 high
    // would move 200.
    EXPECT_NEAR(moved.x, 400 * 768 / Screen::Size().y, 0.01f);
    helper.Dispose();
    // Disposing twice must be harmless. The callbacks are then set again, so silence during the
    // second fling shows that the helper no longer listens.
    helper.Dispose();
    Watch(helper);
    Fling();
    EXPECT_EQ(heard, "begin end ");

    Testing::ExpectError("DragHelper: At least one axis must be enabled!");
    const DragHelper fixed(false, false, 0, false, 0);
}

TEST_F(DragHelperTest, StoppedTimeLeavesTheVelocityANumber)
{
    DragHelper helper(true, true, 1, true, 0.135f);
    // With no time passing between moves, dividing distance by time would not give a finite
    // number, so the velocity has to stay at zero.
    Time::SetTimeScale(0);
    Fling();
    EXPECT_EQ(helper.Velocity(), Vector2());
}

} // namespace
} // namespace OrvelEngine::UI

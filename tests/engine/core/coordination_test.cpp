/*
 * Checks the helpers that spread work over frames or wait for several callbacks: routines with a
 * result, delayed calls, joined events, window awaiters and the first update after enabling. Most
 * tests build nodes, start the work and step frames or time by hand. What ran, and in which order,
 * is read from a string or a counter.
 */
#include "engine/core/components/first_update.h"
#include "engine/core/multiple_events_handler.h"
#include "engine/core/routine_starter.h"
#include "engine/core/scene_utils.h"
#include "engine/core/window_awaiter.h"
#include "tests/support/platform_test.h"

namespace OrvelEngine
{
namespace
{

using CoordinationTest = Testing::PlatformTest;

Routine<bool> SucceedAfterTwoFrames()
{
    co_await NextFrame();
    co_await NextFrame();
    co_return true;
}

TEST_F(CoordinationTest, TypedRoutineKeepsItsResultUnlessStopped)
{
    Node::Create("host").AddComponent<RoutineStarter>();
    const auto finishing = RoutineStarter::StartRoutine(SucceedAfterTwoFrames());
    // One frame is not enough for the two waits, so there is no result yet. The next step
    // completes this routine and takes the second one only halfway.
    StepFrames();
    EXPECT_FALSE(finishing.ReturnVal());
    const auto stopped = RoutineStarter::StartRoutine(SucceedAfterTwoFrames());
    StepFrames();
    EXPECT_TRUE(finishing.ReturnVal());

    RoutineStarter::StopAllRoutines();
    // Three more frames would finish the second routine if it were still running.
    StepFrames(3);
    EXPECT_FALSE(stopped.Routine.IsRunning());
    EXPECT_FALSE(stopped.ReturnVal());
}

TEST_F(CoordinationTest, DelayedCallsEndWithTheirHost)
{
    std::string calls;
    Node& first = Node::Create("first");
    first.AddComponent<RoutineStarter>();
    // The first host is the only one yet, so this call belongs to it and is lost when it is
    // destroyed. The call below goes to the second host.
    Utils::InvokeWithDelay(1, [&calls] { calls += "old"; });
    Node::Create("second").AddComponent<RoutineStarter>();
    Utils::InvokeWithDelay(1, [&calls] { calls += "new"; });
    first.Destroy();

    // The delay is 1 second: 0.9 falls short of it, and 0.2 more passes it.
    Wait(0.9);
    EXPECT_EQ(calls, "");
    Wait(0.2);
    EXPECT_EQ(calls, "new");
}

TEST_F(CoordinationTest, JoinFinishesAfterItsLastCallbackEvenWhenTheHandlerIsGone)
{
    std::string calls;
    // Kept outside the block so that it can be called after the join is destroyed.
    Callback<void(bool)> last;
    {
        const MultipleEventsHandler join([&calls] { calls += "finish"; });
        join.Begin();
        // This event completes before End is called. The join must still wait for the other one.
        join.AddEvent()();
        last = join.AddEvent<bool>([&calls](bool ok) { calls += ok ? "ok " : "failed "; });
        join.End();
    }
    EXPECT_EQ(calls, "");
    last(true);
    EXPECT_EQ(calls, "ok finish");

    // With no events to wait for, End itself runs the final callback.
    const MultipleEventsHandler empty([&calls] { calls = "at once"; });
    empty.Begin();
    empty.End();
    EXPECT_EQ(calls, "at once");
}

TEST_F(CoordinationTest, AwaitingAWindowKeepsEarlierCallbacksInOrder)
{
    std::string calls;
    struct
    {
        Callback<void()> onClosed;
    } window{[&calls] { calls += "0"; }};
    // Each awaiter adds itself behind the callback already in onClosed, so one call runs 0, 1 and
    // 2.
    Awaiters::WindowAwaiter(window).Then([&calls] { calls += "1"; });
    Awaiters::WindowAwaiter(window).Then([&calls] { calls += "2"; });
    window.onClosed();
    EXPECT_EQ(calls, "012");
}

TEST_F(CoordinationTest, FirstUpdateComesOncePerEnabling)
{
    struct Counting : SceneComponentEx
    {
        void FirstUpdateAfterEnable() override { ++calls; }
        int calls = 0;
    };
    Node::Create("sender").AddComponent<FirstUpdateEventSender>();
    auto& shown = Node::Create("shown").AddComponent<Counting>();
    auto& hidden = Node::Create("hidden").AddComponent<Counting>();
    // Disabled before any frame has run, so it never gets its first update.
    hidden.SetEnabled(false);
    StepFrames(2);
    EXPECT_EQ(shown.calls, 1);
    EXPECT_EQ(hidden.calls, 0);

    // Switching off and on between two frames counts as a new enabling.
    shown.SetEnabled(false);
    shown.SetEnabled(true);
    StepFrames(2);
    EXPECT_EQ(shown.calls, 2);
}

} // namespace
} // namespace OrvelEngine

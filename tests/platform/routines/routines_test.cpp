/*
 * Pins down the life of a coroutine routine: when it runs, where it stops, and how results and
 * exceptions reach whoever awaits it. StartRoutine ties a routine to an owner, a component or
 * nobody and gives back a handle, while a routine held as a value runs without a host. The bodies
 * add words to one trace as they go and StepFrames moves the frames on, so the text shows exactly
 * how far a routine came.
 */
#include "platform/objects/component.h"
#include "platform/objects/waits.h"
#include "platform/routines/workers.h"
#include "tests/support/platform_test.h"

using namespace Platform;
using namespace Testing;

namespace
{

class Routines : public PlatformTest
{
protected:
    Routine<int> Inner(Callback<void()> step)
    {
        co_await NextFrame();
        // Runs before the word is added, so a step that throws leaves no "inner " in the trace. An
        // empty callback is called as well and has to do nothing.
        step();
        trace += "inner ";
        co_await NextFrame();
        co_return 7;
    }

    Routine<> Outer(Callback<void()> step)
    {
        std::string local = "a text too long to be stored in place";
        trace += "begin ";
        // The callback changes a local of the suspended outer routine. When the step stops the
        // routine, the local is still written afterwards, so the coroutine's frame must live until
        // the running step is over.
        const int result = co_await Inner([&local, step] { step(), local += "!"; });
        trace += "end" + std::to_string(result);
    }

    Routine<> Await(Routine<int> routine) { trace += std::to_string(co_await routine); }

    static Routine<int> AtOnce() { co_return 1; }

    /// Stops itself in its second step, then meets a wait of `kind` that is already over.
    Routine<> StopThenWait(const RoutineHandle* self, int kind)
    {
        co_await NextFrame();
        // The caller's handle is assigned after StartRoutine returns, while the part before the
        // first wait has already run inside that call. Hence the pointer is used no earlier than
        // the second step.
        self->Stop();
        trace += "stopped ";
        switch (kind)
        {
        case 0:
            co_await WaitUntil([] { return true; });
            break;
        case 1:
            co_await done;
            break;
        default:
            co_await AtOnce();
            break;
        }
        trace += "went on";
    }

    Routine<int> Sum(Completion<int> later)
    {
        // Gives 40 when the work runs off the main thread and 0 otherwise, so the expected 42 also
        // proves where it ran.
        const int computed = co_await RunOnWorker([] { return Workers::IsMainThread() ? 0 : 40; });
        co_await Seconds(1);
        co_return computed + co_await later;
    }

    std::string trace;
    Completion<> done;
};

struct Mortal : virtual Object
{
    Routine<int> Forever()
    {
        for (;; ++steps)
        {
            co_await NextFrame();
        }
    }

    int steps = 0;
};

struct Host : Component
{
    Routine<> Count()
    {
        for (;; ++steps)
        {
            co_await NextFrame();
        }
    }

    /// Switches its own node off in its second step, then meets a wait that is already over.
    Routine<> HideThenWait()
    {
        co_await NextFrame();
        // Stops this routine from within its own step. The code continues as far as the next wait,
        // and the count after that wait must stay as it is.
        GetNode().SetActive(false);
        co_await WaitUntil([] { return true; });
        ++steps;
    }

    int steps = 0;
};

TEST_F(Routines, StartedForAComponentTheyStopWhenItsNodeGoesInactiveAndNotWhenItIsOnlyDisabled)
{
    Node& parent = Node::Create("parent");
    Host& host = Node::Create("host", &parent).AddComponent<Host>();

    const RoutineHandle counting = StartRoutine(&host, host.Count());
    host.SetEnabled(false);
    StepFrames(2);
    EXPECT_EQ(host.steps, 2) << "only disabled";
    // The node goes off through its parent and comes straight back on: the stop is final, not a
    // pause.
    parent.SetActive(false);
    parent.SetActive(true);
    StepFrames(2);
    EXPECT_FALSE(counting.IsRunning());
    EXPECT_EQ(host.steps, 2);

    const RoutineHandle hiding = StartRoutine(&host, host.HideThenWait());
    StepFrames(2);
    EXPECT_FALSE(hiding.IsRunning());
    EXPECT_EQ(host.steps, 2) << "it ran past its wait";

    // HideThenWait has left the host's own node inactive, so the start is refused with a handle
    // that is not running.
    EXPECT_FALSE(StartRoutine(&host, host.Count()).IsRunning()) << "started on an inactive node";
    // Held, or hosted by something that stays on, a component's routine goes on.
    const Routine<> held = host.Count();
    StepFrames(2);
    EXPECT_EQ(host.steps, 4);
    EXPECT_FALSE(held.IsDone());
}

TEST_F(Routines, RunAtOnceAndGoOnInTheStepInWhichTheInnerOneEnds)
{
    const RoutineHandle handle = StartRoutine(nullptr, Outer(nullptr));
    EXPECT_EQ(trace, "begin ");
    // In the first frame the inner routine takes its step; in the second it returns 7 and the
    // outer one adds "end7" without needing a third.
    StepFrames(2);
    EXPECT_EQ(trace, "begin inner end7");
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(Routines, CanBeStoppedFromTheirOwnStep)
{
    RoutineHandle handle;
    handle = StartRoutine(nullptr, Outer([&] { handle.Stop(); }));
    StepFrames(3);
    // The inner routine finishes the step in which it was stopped, hence "inner ", but neither
    // routine gets past the following wait.
    EXPECT_EQ(trace, "begin inner ");
}

TEST_F(Routines, StoppedFromTheirOwnStepTheyEndAtTheNextWaitThoughItIsOver)
{
    // Completed beforehand, so that awaiting it has no reason to suspend.
    done.Complete();
    for (const int kind : {0, 1, 2})
    {
        trace.clear();
        RoutineHandle handle;
        handle = StartRoutine(nullptr, StopThenWait(&handle, kind));
        StepFrames(2);
        EXPECT_EQ(trace, "stopped ") << "wait " << kind;
        EXPECT_FALSE(handle.IsRunning());
    }
}

TEST_F(Routines, DieWithTheirOwnerAndReleaseWhoeverAwaitsThem)
{
    auto owner = std::make_unique<Object>();
    StartRoutine(owner.get(), Outer(nullptr));
    auto mortal = std::make_unique<Mortal>();
    StartRoutine(nullptr, Await(mortal->Forever()));
    owner.reset();
    mortal.reset();
    StepFrames(3);
    // The routine owned by the destroyed object adds nothing after "begin ". The one awaiting the
    // dead object's routine is let go with a default value, which prints as 0.
    EXPECT_EQ(trace, "begin 0");
}

TEST_F(Routines, AnExceptionPassesThroughAwaitersAndIsLoggedOnce)
{
    ExpectError("broken step");
    StartRoutine(nullptr, Outer([] { throw std::runtime_error("broken step"); }));
    StepFrames(3);
    EXPECT_EQ(trace, "begin ");
    // The exception crosses two routines, yet a single log line comes of it.
    EXPECT_EQ(LogCount("broken step"), 1);
}

TEST_F(Routines, WaitForWorkersTimeAndCallbacks)
{
    const Completion<int> later;
    const Routine<int> sum = Sum(later);
    // The callback made from the completion shares its state with the copy given to Sum. The 2
    // arrives before Sum awaits it and has to be kept until then.
    const Callback<void(int)> callback = later;
    callback(2);
    StepFrames(60);
    // The second of waiting starts after the worker's answer has come back, so 60 frames are just
    // too few and one more is enough.
    EXPECT_FALSE(sum.IsDone());
    StepFrames();
    EXPECT_EQ(sum.Result(), 42);
}

TEST_F(Routines, CancelledWorkHasNoContinuation)
{
    RunOnWorker([] {}).Then([this] { trace = "continued"; });
    // Cancelled before any frame is stepped; the continuation must stay away whether or not a
    // worker has already done the work.
    Workers::CancelAll();
    StepFrames();
    EXPECT_EQ(trace, "");
}

} // namespace

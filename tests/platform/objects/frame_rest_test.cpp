/*
 * Checks when frames may stop running at the screen's rate and how long they may then rest. The
 * fixture keeps a simulated clock in `now` and asks Frame::NextFrameTime for the next frame, so
 * the rests themselves take no real time. Most checks settle first, cause one kind of activity and
 * compare the gap with Period or the longest rest. The waker test calls BeginRest and EndRest
 * directly instead.
 */
#include "platform/core/screen_changes.h"
#include "platform/objects/frame.h"
#include "platform/objects/node.h"
#include "platform/objects/waits.h"
#include "platform/routines/frame_rest.h"
#include "platform/routines/workers.h"
#include "platform/time/clock.h"
#include "platform/tweens/tween.h"
#include "tests/support/platform_test.h"

#include <atomic>
#include <thread>

using namespace Platform;
using namespace Testing;

namespace
{

constexpr double Period = 1.0 / 60;

/// Drives the decision as a window's loop does, on a clock of its own that starts at 100 s.
class FrameRests : public PlatformTest
{
protected:
    FrameRests() { Settle(); }

    /// The time of the next frame after one that ends now, and the clock moved on to it.
    double Next()
    {
        const double next = Frame::NextFrameTime(now, now + Period);
        now = next;
        return next;
    }

    /// Runs frames at the screen's rate until they rest.
    void Settle()
    {
        for (int frame = 0; frame < 60; ++frame)
        {
            // `before` is read first, since Next moves `now`. A gap above 1.5 periods (25 ms) can
            // only be a rest, as a frame at the screen's rate takes about 16.7 ms.
            if (const double before = now; Next() - before > Period * 1.5)
            {
                return;
            }
        }
        ADD_FAILURE() << "the frames never rest";
    }

    // Leaves `now` alone, unlike Next, so a test can ask again at the same moment. Asking may
    // still use up a request, as AskNextFrame shows.
    double RestFromNow() { return Frame::NextFrameTime(now, now + Period) - now; }

    double now = 100;
};

TEST_F(FrameRests, TheFramesRestOnlyOnceNothingHasChangedForAWhile)
{
    EXPECT_NEAR(RestFromNow(), Frame::LongestRestSeconds, 1e-9);

    ScreenChanges::Mark();
    double busySince = now;
    int framesAtRate = 0;
    // The first frame that lies a period or more beyond RestAfterSeconds ends the loop and is not
    // counted.
    while (Next() - busySince < Frame::RestAfterSeconds + Period)
    {
        ++framesAtRate;
    }
    // A frame at the screen's rate for each of them, then one rest.
    EXPECT_NEAR(framesAtRate, Frame::RestAfterSeconds / Period, 1.5);
}

TEST_F(FrameRests, WhatChangesOrWaitsFromFrameToFrameKeepsThemRunning)
{
    const Ref<Node> node = &Node::Create("moved");
    Settle();
    // Each entry is one cause on its own. The thread is joined inside its lambda, so the wake-up
    // has arrived before the frame time is asked.
    const std::vector<std::pair<const char*, std::function<void()>>> keepers = {
        {"a mark", [] { ScreenChanges::Mark(); }},
        {"a move", [&node] { node->SetLocalPosition({1, 2, 0}); }},
        {"a keeper", [] { FrameRest::KeepRunning(); }},
        {"a wake-up from another thread", [] { std::thread([] { FrameRest::Wake(); }).join(); }},
    };
    for (const auto& [what, keep] : keepers)
    {
        Settle();
        keep();
        EXPECT_NEAR(RestFromNow(), Period, 1e-9) << what;
    }
}

TEST_F(FrameRests, TweensRoutinesAndWorkersKeepTheFramesUntilTheyEnd)
{
    Tween::Move(&Node::Create("moving"), {10, 0, 0}, 0.5F);
    StepFrames();
    EXPECT_NEAR(RestFromNow(), Period, 1e-9) << "a tween";
    Wait(1);
    Settle();

    bool done = false;
    // `done` is passed as a parameter, not captured: captures live in the temporary lambda, which
    // is gone when the routine resumes, while the parameter refers to the local variable.
    StartRoutine(&Node::Create("polling"),
                 [](bool& done) -> Routine<> { co_await WaitUntil([&done] { return done; }); }(done));
    StepFrames();
    EXPECT_NEAR(RestFromNow(), Period, 1e-9) << "a routine";
    done = true;
    StepFrames(2);
    Settle();
    EXPECT_NEAR(RestFromNow(), Frame::LongestRestSeconds, 1e-9);

    Workers::PostToMainThread([] {});
    EXPECT_NEAR(RestFromNow(), Period, 1e-9) << "a worker's result";
}

TEST_F(FrameRests, ARestEndsByTheEarliestTimeAskedFor)
{
    const double start = now;
    // Asked for out of order, so that neither the first nor the last request wins, but the
    // earliest.
    FrameRest::DueBy(start + 0.2);
    FrameRest::DueBy(start + 0.1);
    FrameRest::DueBy(start + 5);
    EXPECT_NEAR(RestFromNow(), 0.1, 1e-9);
    now = start + 0.1;
    EXPECT_NEAR(RestFromNow(), 0.1, 1e-9) << "the next one is still there";
    // The request left is 4.8 s away, so the longest rest cuts it short.
    now = start + 0.2;
    EXPECT_NEAR(RestFromNow(), Frame::LongestRestSeconds, 1e-9) << "never more than the longest rest";

    FrameRest::DueBy(now + 0.0001);
    EXPECT_NEAR(RestFromNow(), Period, 1e-9) << "never less than a frame";
    // Moves past the request above, which would otherwise still count.
    now += Period;
    FrameRest::AskNextFrame();
    EXPECT_NEAR(RestFromNow(), Period, 1e-9) << "the next frame";
    EXPECT_NEAR(RestFromNow(), Frame::LongestRestSeconds, 1e-9) << "and no more";
}

TEST_F(FrameRests, AWakeUpCallsTheWakerOnlyDuringARest)
{
    // Static, so that the waker needs no capture, and atomic, since wake-ups may come from another
    // thread.
    static std::atomic<int> calls = 0;
    FrameRest::SetWaker([] { ++calls; });
    FrameRest::Wake();
    EXPECT_EQ(calls, 0);
    // A wake-up before the rest is remembered and makes BeginRest refuse; otherwise it would be
    // lost and the rest would run its full length.
    EXPECT_FALSE(FrameRest::BeginRest()) << "it came before the rest began";
    FrameRest::EndRest();

    ASSERT_TRUE(FrameRest::BeginRest());
    std::thread([] { FrameRest::Wake(); }).join();
    EXPECT_EQ(calls, 1);
    FrameRest::EndRest();
    FrameRest::SetWaker(nullptr);
}

} // namespace

/*
 * Runs tweens frame by frame with a fixed step and compares the recorded values and completions
 * with exact expectations, then checks the easing curves and splines that stand on their own.
 * Tweens advance only through Frame::Step, and callbacks write into the fixture's members. Tests
 * thus choose the moment at which a pause, a cancel or a destroyed owner falls between two frames.
 */
#include "platform/tweens/tween.h"

#include "platform/objects/frame.h"
#include "platform/objects/node.h"
#include "platform/text/enum_names.h"
#include "platform/tweens/spline.h"
#include "tests/support/heap_count.h"
#include "tests/support/log_watch.h"

#include <gmock/gmock.h>

namespace Platform
{
namespace
{

using testing::ElementsAre;

class TweenTest : public testing::Test
{
protected:
    // Drops tweens that are still running while the members their callbacks write to exist;
    // members are destroyed only after this body.
    ~TweenTest() override { Frame::Reset(); }

    // The count is in frames of a quarter second. That fraction is exact in binary, so elapsed
    // times add up without rounding and the tests can compare values with equality.
    static void Step(int quarterSeconds)
    {
        for (int frame = 0; frame < quarterSeconds; ++frame)
        {
            Frame::Step(0.25F);
        }
    }

    /// Records its values, going from 0 to 8.
    Tween Recorded(float seconds)
    {
        return Tween::Value(node, 0, 8, seconds, [this](float value) { values.push_back(value); }).OnComplete([this] {
            ++completions;
        });
    }

    Ref<Node> node = &Node::Create("subject");
    std::vector<float> values;
    int completions = 0;
};

TEST_F(TweenTest, RunsAfterItsDelayAndHoldsWhilePaused)
{
    const Tween tween = Recorded(1).Delay(0.5F).Ease(Ease::InQuad);
    Step(3);
    tween.Pause();
    Step(5);
    tween.Resume();
    Step(5);
    // The half-second delay ends on the second frame, which records 0. After that come 8 × 0.25² =
    // 0.5, then 2, 4.5 and 8; the five paused frames record nothing.
    EXPECT_THAT(values, ElementsAre(0, 0.5F, 2, 4.5F, 8));
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTest, RepeatsAndPingPongs)
{
    Recorded(0.5F).PingPong(1);
    Step(6);
    // One ping-pong is a full trip there and back, so 0.5 s each way takes four frames; the two
    // further frames add nothing.
    EXPECT_THAT(std::exchange(values, {}), ElementsAre(4, 8, 4, 0));
    Recorded(0.5F).Repeat(2);
    Step(6);
    // Repeat counts runs in total. The frame that ends the first run already shows the start of
    // the second, hence 0 where 8 might be expected.
    EXPECT_THAT(values, ElementsAre(4, 0, 4, 8));

    const Tween endless = Recorded(0.5F).PingPong();
    Step(20);
    EXPECT_EQ(completions, 2);
    // Cancelling with true still calls the completion, but a second call finds the tween gone and
    // must not count again.
    endless.Cancel(true);
    endless.Cancel(true);
    EXPECT_EQ(completions, 3);
}

TEST_F(TweenTest, StartsFromTheValueFoundAfterTheDelayAndEndsExactly)
{
    struct Sprite : Object
    {
        Color GetColor() const { return color; }
        void SetColor(Color value) { color = value; }
        Color color{1, 0, 0, 1};
    } sprite;
    Tween::Alpha(&sprite, 0.1F, 0.5F);
    Tween::MoveLocal(node, {0.1F, 0}, 0.5F).Delay(0.5F);
    Step(1);
    // Moved during the delay, so a start value read when the tween was created would be wrong.
    // Halfway from 100.1 to 0.1 is 50.1.
    node->SetLocalPosition({100.1F, 0});
    Step(2);
    EXPECT_NEAR(node->LocalPosition().x, 50.1F, 1e-4F);
    Step(1);
    // Compared without tolerance: the last step has to land on the target itself, not on an
    // interpolated value with a rounding error.
    EXPECT_EQ(node->LocalPosition().x, 0.1F);
    EXPECT_EQ(sprite.color, (Color{1, 0, 0, 0.1F}));
}

TEST_F(TweenTest, CallbacksMayStartAndCancelTweens)
{
    // Declared first and captured by reference, because the callback needs handles that are
    // assigned only after it has been created.
    Tween later;
    Tween self;
    self = Recorded(0.25F).OnUpdate([&](float) {
        self.Cancel();
        later.Cancel();
        for (int extra = 0; extra < 100; ++extra)
        {
            Tween::Wait(node, 0).OnComplete([this] { ++completions; });
        }
    });
    later = Recorded(1);
    Step(1);
    EXPECT_THAT(values, ElementsAre(8));
    // Tweens started inside a callback wait for the next frame even with a duration of zero, and a
    // plain Cancel calls no completion.
    EXPECT_EQ(completions, 0);
    Step(1);
    EXPECT_EQ(completions, 100);
    EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST_F(TweenTest, GoesWithItsOwnerOrWithAReset)
{
    bool toldOfLoss = false;
    const Tween orphan = Recorded(1).OnOwnerGone([&] { toldOfLoss = true; });
    node->Destroy();
    Step(8);
    // A destroyed owner lasts until the frame is over, so the tween takes one more step, to 8 ×
    // 0.25 = 2, before it is dropped.
    EXPECT_THAT(values, ElementsAre(2));
    EXPECT_TRUE(toldOfLoss);

    const Tween unowned = Tween::Wait(nullptr, 0.5F).OnComplete([this] { ++completions; });
    Frame::Reset();
    EXPECT_FALSE(unowned.IsActive());
    Tween::Wait(nullptr, 0.5F).OnComplete([this] { completions += 10; });
    Step(4);
    // Ten alone means that neither the orphan nor the tween dropped by the reset completed, and
    // that new tweens run after a reset.
    EXPECT_EQ(completions, 10);
}

TEST_F(TweenTest, AnAnimationPlayedAgainTakesNothingFromTheHeap)
{
    const auto play = [this] {
        Tween::Scale(node, 2, 0.5F).Ease(Ease::OutBack).OnComplete(node.Get(), [this] { ++completions; });
        Tween::Move(node, {1, 2, 0}, 0.25F).Delay(0.25F).OnComplete([this] { ++completions; });
        Tween::CancelAll(nullptr);
        Step(3);
    };
    // The first round may allocate whatever is kept for reuse; only the second is measured.
    play();
    const std::int64_t before = Testing::HeapAllocations();
    play();
    EXPECT_EQ(Testing::HeapAllocations() - before, 0);
    // Two completions in each round: CancelAll with a null owner leaves the node's tweens running.
    EXPECT_EQ(completions, 4);
    EXPECT_EQ(node->LocalScale(), Vector3::Uniform(2));
}

TEST_F(TweenTest, AFailingStepIsLoggedOnceAndStillCompletes)
{
    Recorded(1).OnUpdate([](float) { throw std::runtime_error("broken step"); });
    Testing::ExpectError("broken step");
    Step(3);
    EXPECT_EQ(Testing::LogCount("broken step"), 1);
    // The tween lasts one second but only 0.75 s have passed, so the failure itself ends it and
    // calls the completion.
    EXPECT_EQ(completions, 1);
}

TEST(Ease, MatchesTheStandardCurves)
{
    for (const Ease ease : EnumValues<Ease>())
    {
        EXPECT_NEAR(Evaluate(ease, 0.0001F), 0, 0.02F) << EnumName(ease);
        EXPECT_NEAR(Evaluate(ease, 0.9999F), 1, 0.02F) << EnumName(ease);
    }
    // The values follow from the formulas, such as 1 - 0.75³ = 0.57813 for OutCubic and 2 × 0.25²
    // = 0.125 for InOutQuad.
    const std::pair<Ease, float> atAQuarter[] = {
        {Ease::InOutSine, 0.14645F}, {Ease::OutCubic, 0.57813F},   {Ease::InOutQuad, 0.125F},
        {Ease::InBack, -0.06414F},   {Ease::InOutBack, -0.09968F}, {Ease::OutElastic, 0.91161F},
        {Ease::OutBounce, 0.47266F},
    };
    for (const auto& [ease, expected] : atAQuarter)
    {
        EXPECT_NEAR(Evaluate(ease, 0.25F), expected, 1e-4F) << EnumName(ease);
    }
}

TEST(Spline, PassesThroughItsInnerPointsAndCanEvenOutItsSpeed)
{
    // The doubled end points only shape the curve, leaving two stretches, 0 to 30 and 30 to 100.
    // Without evening out, progress 0.5 is the joint at 30; with it, the same progress is half the
    // length, at 50.
    const std::vector<Vector3> points = {{0, 0}, {0, 0}, {30, 0}, {100, 0}, {100, 0}};
    EXPECT_EQ(Spline(points, false).Point(0.5F), Vector3(30, 0));
    const Spline even(points);
    for (const float progress : {0.0F, 0.2F, 0.5F, 0.9F, 1.0F})
    {
        EXPECT_NEAR(even.Point(progress).x, 100 * progress, 0.2F);
    }
}

} // namespace
} // namespace Platform

// The recharge and the blink that the emitters of every board share.

#include "engine/scenes/animation/animation_handler.h"
#include "game/merge/common/model/emitter_model.h"
#include "game/merge/common/views/emitter_animator.h"
#include "platform/json/json_mapper.h"
#include "platform/objects/node.h"
#include "tests/support/platform_test.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <functional>

namespace Game::MergeGames::Common
{
namespace
{

constexpr EmitterRates Rates{.MinItems = 2, .MaxItems = 3, .ItemCoolDown = 60};
constexpr std::int64_t Start = 5'000'000'000;

std::string Saved(const EmitterModel& model)
{
    return ToJsonText(model, {.omitDefaults = true});
}

using EmitterRecharge = Testing::PlatformTest;

TEST_F(EmitterRecharge, RefillsAcrossSaves)
{
    EmitterModel model = EmitterModel::Full(Rates);
    EXPECT_EQ(Saved(model), R"({"ic":3,"cf":1})");
    for (const int second : {0, 10, 30})
    {
        model.TakeItem(2, Start + second);
    }
    EXPECT_EQ(Saved(model), R"({"di":1,"it":5000000000,"cst":5000000000})");

    model = *FromJsonText<EmitterModel>(Saved(model));
    EXPECT_FALSE(model.Recharge(Rates, Start - 1000)) << "the clock was set back";
    EXPECT_FALSE(model.Recharge(Rates, Start + 119));
    EXPECT_EQ(std::tie(model.ItemsCount, model.ChargeFlag), std::tuple(1, 0));
    EXPECT_TRUE(model.Recharge(Rates, Start + 120));
    EXPECT_EQ(std::tie(model.ItemsCount, model.ChargeFlag), std::tuple(2, 1));

    // More steps than 32 bits hold.
    EXPECT_TRUE(model.Recharge(Rates, Start * 100));
    EXPECT_EQ(Saved(model), R"({"di":1,"ic":3,"cf":1})");
}

TEST_F(EmitterRecharge, LeavesAFullStockAtRest)
{
    // Full, and above the top as a merge of two emitters may leave it: nothing changes, so nothing is to be saved.
    for (const int count : {3, 5})
    {
        EmitterModel model{.ChangeStateTime = Start, .ItemsCount = count, .ChargeFlag = 1};
        EXPECT_FALSE(model.Recharge(Rates, Start * 100)) << count;
        EXPECT_EQ(std::tie(model.ItemsCount, model.ItemsTimer, model.ChangeStateTime), std::tuple(count, 0, Start));
    }

    // An unlock past the top leaves a step running, which ends with the top.
    EmitterModel unlocked{.ItemsTimer = Start, .ItemsCount = 4, .ChargeFlag = 1};
    EXPECT_FALSE(unlocked.Recharge(Rates, Start + 59));
    EXPECT_TRUE(unlocked.Recharge(Rates, Start + 60));
    EXPECT_EQ(std::tie(unlocked.ItemsCount, unlocked.ItemsTimer), std::tuple(3, 0));
}

TEST_F(EmitterRecharge, ADamagedStockLocksAtItsNextDrop)
{
    // Charged with no items, or with fewer than none at the bottom of the range: the next drop leaves it empty and
    // locked, where it used to drop without end or overflow.
    for (const char* saved : {R"({"ic":0,"cf":1})", R"({"ic":-2147483648,"cf":1})"})
    {
        EmitterModel model = *FromJsonText<EmitterModel>(saved);
        model.TakeItem(2, Start);
        EXPECT_EQ(std::tie(model.ItemsCount, model.ChargeFlag), std::tuple(0, 0)) << saved;
    }
}

class EmitterBlink : public Testing::PlatformTest
{
protected:
    EmitterBlink()
    {
        animator = std::make_unique<EmitterAnimator>(
            *handler, EmitterAnimator::ApplyAlpha(owner, [this](float alpha) { alphas.push_back(alpha); }));
    }

    std::unique_ptr<AnimationHandler> handler = std::make_unique<AnimationHandler>();
    Ref<Node> owner = &Node::Create("owner");
    std::unique_ptr<EmitterAnimator> animator;
    std::vector<float> alphas;
};

TEST_F(EmitterBlink, FadesInTheLastPartOfEachPass)
{
    // A pass takes a second and a half; the icons stay opaque for its first eight fifteenths, 0.8 s.
    animator->CreateAnimation();
    Wait(0.7);
    ASSERT_FALSE(alphas.empty());
    EXPECT_THAT(alphas, testing::Each(1.0f)) << "opaque through the first part";
    const auto opaque = static_cast<std::ptrdiff_t>(alphas.size());

    Wait(0.75);
    const std::vector<float> fading(alphas.begin() + opaque, alphas.end());
    ASSERT_GE(fading.size(), 2U);
    EXPECT_TRUE(std::ranges::is_sorted(fading, std::greater<>())) << "fading without a flicker";
    EXPECT_LT(fading.back(), 0.1f) << "nearly gone by the pass's end";
}

TEST_F(EmitterBlink, RunsOnceUntilTheHandlerEndsIt)
{
    animator->CreateAnimation();
    animator->CreateAnimation();
    Wait(1.2);
    ASSERT_FALSE(alphas.empty());
    EXPECT_LT(*std::ranges::min_element(alphas), 0.9f) << "one pass has faded";

    handler->CancelAll();
    EXPECT_EQ(alphas.back(), 1) << "the icons are left opaque";
    EXPECT_FALSE(handler->IsAnyAnimationRegistered());
    animator->CreateAnimation();
    EXPECT_TRUE(handler->IsAnyAnimationRegistered()) << "the next activation blinks again";
}

} // namespace
} // namespace Game::MergeGames::Common

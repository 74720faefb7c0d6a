/*
 * Waits for the player to be idle, asks for a pair through a callback and swings the items it is
 * then given. Update counts the time and calls findHintAction; CreatePairAnimation takes the items
 * and registers a tween, whose steps go through Pose. The end of the animation, cancelled or not,
 * is handled in OnAnimationEnded, which lets go of the items and the animation id. During a drag
 * the hint passes between the cell's view and the cursor's through CopyAnimation.
 */
#include "game/merge/common/scene/pair_hint_controller.h"

#include "engine/core/logger.h"
#include "engine/scenes/animation/animation_handler.h"
#include "game/merge/common/views/base_board_item.h"
#include "platform/objects/frame.h"
#include "platform/tweens/tween.h"
#include "platform/types/type.h"

#include <algorithm>

namespace Game::MergeGames::Common
{
namespace
{
constexpr float SwingTime = 1;
}

void PairHintController::Describe(Type<PairHintController>& type)
{
    type.Property("Active", &PairHintController::Active)
        .Method("Reset", &PairHintController::Reset)
        .Method("EnableTimer", &PairHintController::EnableTimer)
        .Method("DestroyPairAnimation", &PairHintController::DestroyPairAnimation);
}

PairHintController::PairHintController(float hintTime, Callback<void()> findHintAction,
                                       IAnimationHandler& animationHandler)
    : hintTime(hintTime), findHintAction(std::move(findHintAction)), animationHandler(&animationHandler)
{
}

void PairHintController::Reset()
{
    DestroyPairAnimation();
    idleTimer = 0;
    enable = false;
}

void PairHintController::Update()
{
    if (!enable)
    {
        return;
    }
    idleTimer += Time::DeltaTime();
    if (idleTimer > hintTime)
    {
        // Cleared before the call, so that the callback may switch the timer on again. The time
        // itself is kept: after EnableTimer without a Reset, the next Update asks for a pair
        // again.
        enable = false;
        findHintAction();
    }
}

void PairHintController::CreatePairAnimation(const std::vector<UiBaseBoardItem*>& items)
{
    if (pairHintAnimationId)
    {
        DestroyPairAnimation();
        return;
    }
    if (items.empty())
    {
        ConsoleLogger("PairHintController").Warning("CreatePairAnimation. items is empty");
        return;
    }
    pairHintItems.assign(items.begin(), items.end());
    // A view that takes over before the first step would otherwise get the last pose of the
    // previous hint.
    lastProgress = 0;
    // The value runs from 0 to 1 in SwingTime and then back again.
    const Tween swing = Tween::Value(this, 0.0f, 1.0f, SwingTime, {this, &PairHintController::Pose}).PingPong();
    pairHintAnimationId =
        animationHandler->RegisterEx(swing, AnimationCallback(this, [this](int, bool) { OnAnimationEnded(); }));
}

void PairHintController::DestroyPairAnimation()
{
    if (pairHintAnimationId)
    {
        // The list and the id are not touched here; that is left to the callback registered with
        // the animation.
        animationHandler->Cancel(*pairHintAnimationId);
    }
}

void PairHintController::OnAnimationEnded()
{
    // The views return to rest before the list is cleared, since it is the only record of which
    // ones were posed.
    for (const auto& item : pairHintItems)
    {
        item->CancelPairAnimation();
    }
    pairHintItems.clear();
    pairHintAnimationId.reset();
}

void PairHintController::RefreshAnimation()
{
    Pose(lastProgress);
}

void PairHintController::Pose(float progress)
{
    lastProgress = progress;
    for (const auto& item : pairHintItems)
    {
        item->OnPairAnimation(progress);
    }
}

bool PairHintController::IsHinted(const UiBaseBoardItem* item) const
{
    // Compares the views themselves and not their keys, so another item of the same kind does not
    // count as hinted.
    return std::ranges::find(pairHintItems, item, &Ref<UiBaseBoardItem>::Get) != pairHintItems.end();
}

void PairHintController::CopyAnimation(UiBaseBoardItem& source, UiBaseBoardItem& target)
{
    if (IsHinted(&source))
    {
        Replace(source, target);
    }
    else if (IsHinted(&target))
    {
        Replace(target, source);
    }
}

// The successor takes the pose of the last step at once. If the swing stands at 0.6, it goes on
// from 0.6 with its partner.
void PairHintController::Replace(UiBaseBoardItem& hinted, UiBaseBoardItem& successor)
{
    hinted.CancelPairAnimation();
    std::erase(pairHintItems, &hinted);
    pairHintItems.emplace_back(&successor);
    successor.OnPairAnimation(lastProgress);
}

void PairHintController::StopAnimationIfItemExist(std::initializer_list<const UiBaseBoardItem*> targets)
{
    // One hinted view is enough to end the hint for the pair, and the idle timer then waits for
    // EnableTimer. With no match, hint and timer carry on.
    if (std::ranges::any_of(targets, [this](const UiBaseBoardItem* item) { return IsHinted(item); }))
    {
        Reset();
    }
}

} // namespace Game::MergeGames::Common

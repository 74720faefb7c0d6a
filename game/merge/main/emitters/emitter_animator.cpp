/*
 * Fades the energy icons of several emitters with one shared tween. CreateAnimation hands the
 * tween to the animation handler, Step gives each emitter the same alpha, and the end callback
 * restores the icons and allows a new start.
 */
#include "game/merge/main/emitters/emitter_animator.h"

#include "engine/scenes/animation/animation_handler.h"
#include "game/merge/main/emitters/emitter.h"
#include "platform/tweens/tween.h"

namespace Game::MergeGames::MergeGame
{
namespace
{

constexpr float PassTime = 1.5f;
/// The share of a pass for which the icons stay opaque.
constexpr float OpaqueShare = 8.f / 15;

} // namespace

EmitterAnimator::EmitterAnimator(IAnimationHandler& animationHandler, std::vector<Ref<Emitter>> emitters)
    : animationHandler(&animationHandler), emitters(std::move(emitters))
{
}

void EmitterAnimator::CreateAnimation()
{
    if (running)
    {
        return;
    }
    const Tween blink = Tween::Value(this, 0.f, 1.f, PassTime, {this, &EmitterAnimator::Step}).PingPong();
    // A negative result leaves `running` false, so a later call can try again.
    running = animationHandler->RegisterEx(blink, {this, [this](int, bool) { OnAnimationEnded(); }}) >= 0;
}

void EmitterAnimator::Step(float progress)
{
    // Up to 8/15 of the pass alpha is 1, then it falls evenly to 0: at 23/30 it is 0.5.
    const float alpha = progress <= OpaqueShare ? 1 : 1 - (progress - OpaqueShare) / (1 - OpaqueShare);
    for (const auto& emitter : emitters)
    {
        emitter->AnimateIcon(alpha);
    }
}

void EmitterAnimator::OnAnimationEnded()
{
    running = false;
    for (const auto& emitter : emitters)
    {
        if (emitter)
        {
            emitter->CancelIconAnimation();
        }
    }
}

} // namespace Game::MergeGames::MergeGame

/*
 * Runs one shared tween and hands its alpha to a callback, with a flag that keeps a second blink
 * from starting over the first.
 */
#include "game/merge/common/views/emitter_animator.h"

#include "engine/scenes/animation/animation_handler.h"
#include "platform/tweens/tween.h"

namespace Game::MergeGames::Common
{
namespace
{

constexpr float PassTime = 1.5f;

} // namespace

EmitterAnimator::EmitterAnimator(IAnimationHandler& animationHandler, ApplyAlpha apply)
    : animationHandler(&animationHandler), apply(std::move(apply))
{
}

float EmitterAnimator::Alpha(float progress)
{
    // At 23/30, halfway through the fading part, this gives 0.5.
    return progress <= OpaqueShare ? 1 : 1 - (progress - OpaqueShare) / (1 - OpaqueShare);
}

void EmitterAnimator::CreateAnimation()
{
    if (running)
    {
        return;
    }
    const Tween blink =
        Tween::Value(this, 0.f, 1.f, PassTime, {this, [this](float progress) { apply(Alpha(progress)); }}).PingPong();
    // A negative result counts as not started, so the next call may try again.
    running = animationHandler->RegisterEx(blink, {this, [this](int, bool) { OnAnimationEnded(); }}) >= 0;
}

void EmitterAnimator::OnAnimationEnded()
{
    running = false;
    // A blink can end at any alpha, so the icons are made opaque again.
    apply(1);
}

} // namespace Game::MergeGames::Common

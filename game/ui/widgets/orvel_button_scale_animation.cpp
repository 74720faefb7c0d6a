/*
 * Scales a node down while its button is held and back up after the release. `released` tells
 * whether the button is held, and the two tweens tell which move is running. SkipAnimation is
 * called both at the end of the shrink and at the release, and whichever comes last starts the
 * restore.
 */
#include "game/ui/widgets/orvel_button_scale_animation.h"

#include "platform/types/type.h"

namespace Game::UI
{

namespace
{

constexpr int FullScalePercent = 100;

} // namespace

void OrvelButtonScaleAnimation::Describe(Type<OrvelButtonScaleAnimation>& type)
{
    type.Base<Component>()
        .Field("target", &OrvelButtonScaleAnimation::target)
        .Field("targetScale", &OrvelButtonScaleAnimation::targetScale)
        .Field("button", &OrvelButtonScaleAnimation::button);
}

void OrvelButtonScaleAnimation::OnCreate()
{
    if (button)
    {
        button->onPointerDownEvent.AddListener(this, &OrvelButtonScaleAnimation::CreateAnimation);
        button->onPointerUpEvent.AddListener(this, &OrvelButtonScaleAnimation::OnPointerUp);
    }
    const bool isGiven = targetScale > 0 && targetScale < FullScalePercent;
    defaultScale = target->LocalScale();
    // A setting of 90 gives 0.9 of the node's initial scale, while 0 or 100 falls back to the
    // default factor. The cast keeps 90 / 100 from becoming 0 in integer division.
    pressedScale = defaultScale * (isGiven ? static_cast<float>(targetScale) / FullScalePercent : DefaultTargetScale);
}

void OrvelButtonScaleAnimation::OnDisable()
{
    // A button that is hidden while it is held never hears the release.
    if (!released)
    {
        OnPointerUp();
    }
}

void OrvelButtonScaleAnimation::CreateAnimation()
{
    // `released` stays true for a press on a disabled button, so the pointer-up that follows has
    // nothing to undo.
    if (!button->Interactable())
    {
        return;
    }
    released = false;
    if (!shrink.IsActive())
    {
        // A restore still running from the last tap would pull the same scale the other way.
        restore.Cancel();
        shrink = Tween::Scale(target, pressedScale, AnimationTime)
                     .OnComplete(this, &OrvelButtonScaleAnimation::SkipAnimation);
    }
}

void OrvelButtonScaleAnimation::OnPointerUp()
{
    if (!std::exchange(released, true))
    {
        SkipAnimation();
    }
}

void OrvelButtonScaleAnimation::SkipAnimation()
{
    // A tap of 0.03 s finds the shrink still active here, and its completion calls again at 0.07
    // s. After a long hold the release itself gets through.
    if (target && released && !shrink.IsActive() && !restore.IsActive())
    {
        restore = Tween::Scale(target, defaultScale, AnimationTime / 2);
    }
}

} // namespace Game::UI

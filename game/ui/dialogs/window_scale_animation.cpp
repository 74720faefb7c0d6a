/*
 * Animates a window's scale and alpha when it opens and closes, using the CanvasGroup on its node,
 * which is added if it is absent. Both directions run through one animationHandler, so that a
 * closing can cancel an unfinished opening.
 */
#include "game/ui/dialogs/window_scale_animation.h"

#include "platform/tweens/tween.h"
#include "platform/types/type.h"
#include "platform/ui/canvas/canvas_group.h"

namespace Game::UI
{

namespace
{

constexpr float OpenAnimTime = 0.15f;
// The opening tween also ends at 1, so the window is opaque throughout and only its scale changes,
// from 0.9 to 1.
constexpr float OpenAnimAlphaStartValue = 1;
constexpr float OpenAnimScaleStartValue = 0.9f;
constexpr Ease OpenAnimAlphaEasing = Ease::Linear;
constexpr Ease OpenAnimScaleEasing = Ease::OutCubic;

constexpr float CloseAnimTime = 0.2f;
constexpr float CloseAnimAlphaEndValue = 0;
constexpr float CloseAnimScaleEndValue = 0.7f;
constexpr Ease CloseAnimAlphaEasing = Ease::Linear;
// InBack first moves away from its target, so the window swells slightly above its size before it
// shrinks to 0.7.
constexpr Ease CloseAnimScaleEasing = Ease::InBack;

} // namespace

void WindowScaleAnimation::Describe(Type<WindowScaleAnimation>& type)
{
    type.Base<Component>();
}

void WindowScaleAnimation::StartOpenAnimation(FinishCallback onFinish)
{
    auto& group = GetNode().GetOrAddComponent<CanvasGroup>();
    GetNode().SetLocalScale(Vector3::Uniform(OpenAnimScaleStartValue));
    group.SetAlpha(OpenAnimAlphaStartValue);
    // Only the scale tween reports the end. Both tweens last equally long, so one callback stands
    // for the pair.
    animationHandler.RegisterEx(Tween::Scale(&GetNode(), 1, OpenAnimTime).Ease(OpenAnimScaleEasing),
                                [onFinish](int, bool forced) { onFinish(forced); });
    animationHandler.RegisterEx(Tween::Alpha(&group, 1, OpenAnimTime).Ease(OpenAnimAlphaEasing));
}

void WindowScaleAnimation::StartCloseAnimation(FinishCallback onFinish)
{
    // The window may still be opening.
    animationHandler.CancelAll();
    auto& group = GetNode().GetOrAddComponent<CanvasGroup>();
    animationHandler.RegisterEx(
        Tween::Scale(&GetNode(), CloseAnimScaleEndValue, CloseAnimTime).Ease(CloseAnimScaleEasing),
        [onFinish](int, bool forced) { onFinish(forced); });
    animationHandler.RegisterEx(Tween::Alpha(&group, CloseAnimAlphaEndValue, CloseAnimTime).Ease(CloseAnimAlphaEasing));
}

void WindowScaleAnimation::OnDestroy()
{
    // The tweens point at this node and its group, so they must not outlive them.
    animationHandler.CancelAll();
}

} // namespace Game::UI

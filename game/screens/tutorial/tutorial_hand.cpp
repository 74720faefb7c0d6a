/*
 * Plays the pointing hand of a tutorial step. ApplySettings collects the targets that Start later
 * reads; Start builds a fresh view and picks the tweens by AnimationType. A click needs no
 * follow-up step, while a drag is a ring of callbacks: press, Drag, Release, FadeOut, Restart and
 * back to Drag. The steps share `view`, and clearing or replacing it is what ends the ring.
 */
#include "game/screens/tutorial/tutorial_hand.h"

#include "engine/core/container.h"
#include "engine/scenes/animation/animation_handler.h"
#include "engine/ui/windows/i_windows_manager.h"
#include "game/screens/tutorial/tutorial_helper.h"
#include "game/screens/tutorial/tutorial_views.h"
#include "platform/text/strings.h"
#include "platform/types/type.h"
#include "platform/ui/canvas/canvas.h"

namespace Game::TutorialSystem::Animations
{

namespace
{

constexpr float PressedScale = 0.8f;
constexpr float FadeTime = 0.3f;
constexpr float RestartDelay = 2;

} // namespace

void TutorialHand::Describe(Type<TutorialHand>& type)
{
    type.Base<SceneAnimation>()
        .Constructor<IAnimationHandler&>()
        .Field("Angle", &TutorialHand::Angle)
        .Field("AnimationType", &TutorialHand::AnimationType)
        .Field("AnimationTime", &TutorialHand::AnimationTime)
        .Field("SceneTargets", &TutorialHand::SceneTargets);
}

bool TutorialHand::ApplySettings()
{
    if (!FindScene())
    {
        return false;
    }
    if (!canvas)
    {
        canvas = Container::Get<IWindowsManager>()->GetCanvas();
    }
    // These targets are added before the scene's script runs, and Start relies on the order: "A;B"
    // alone drags from A to B.
    if (!SceneTargets.empty())
    {
        for (const std::string& path : Strings::Split(SceneTargets, ';'))
        {
            Node* target = TutorialHelper::TrySearchTargetObject(*Scene(), path, true);
            if (!target)
            {
                return false;
            }
            AddTarget(*target);
        }
    }
    return CallSceneScript() && !Targets().empty();
}

void TutorialHand::Start()
{
    const auto& found = Targets();
    // The empty test has to come first, since front() and back() of an empty vector are undefined.
    // With one target both give the same node.
    if (found.empty() || found.size() > 2 || !found.front() || !found.back() || !canvas)
    {
        return;
    }
    Destroy();
    view = CreateView<Ui::TutorialHandView>(canvas->GetNode());
    if (!view)
    {
        return;
    }
    // Invisible until the fade-in; an AnimationType that matches neither branch leaves it so.
    view->SetAlpha(0);
    startPoint = Ui::WorldCenterOf(*found.front());
    endPoint = Ui::WorldCenterOf(*found.back());
    Node& hand = view->Hand().GetNode();
    hand.SetPosition(startPoint);
    hand.SetLocalRotation(hand.LocalRotation() + static_cast<float>(Angle));

    if (AnimationType == "click_hand")
    {
        view->SetVisibleFocus(false);
        Play(Tween::Scale(&view->GetNode(), PressedScale, AnimationTime).PingPong());
        Play(Fade(0, 1));
    }
    else if (AnimationType == "drag_hand")
    {
        view->SetVisibleFocus(false);
        Play(Fade(0, 1));
        // The press, not the fade, leads on to Drag, so that only one chain runs.
        Play(PressTween(), &TutorialHand::Drag);
    }
}

void TutorialHand::Destroy()
{
    if (view)
    {
        view->GetNode().Destroy();
    }
    view = nullptr;
}

void TutorialHand::Play(const Tween& tween, Step next)
{
    // A view that is replaced lives, and its tweens with it, until the end of the frame.
    const auto onComplete = [this, next, animated = view](int, bool forced) {
        // Drag and the later steps use `view` unchecked, so they may run only while it is still
        // the one that this tween animated. After Destroy it is null, and after another Start it
        // differs.
        if (next && !forced && view && view.Get() == animated.Get())
        {
            (this->*next)();
        }
    };
    animationHandler->RegisterEx(tween.Ease(Ease::InOutSine), {this, onComplete});
}

Tween TutorialHand::Fade(float from, float to) const
{
    return Tween::Value(view.Get(), from, to, FadeTime, {view.Get(), &Ui::TutorialHandView::SetAlpha});
}

Tween TutorialHand::PressTween() const
{
    return Tween::Scale(&view->GetNode(), PressedScale, AnimationTime / 2);
}

void TutorialHand::Drag()
{
    view->SetVisibleFocus(true);
    Play(Tween::Move(&view->GetNode(), endPoint, AnimationTime), &TutorialHand::Release);
}

void TutorialHand::Release()
{
    view->SetVisibleFocus(false);
    Play(Tween::Scale(&view->GetNode(), 1, AnimationTime), &TutorialHand::FadeOut);
}

void TutorialHand::FadeOut()
{
    Play(Fade(1, 0), &TutorialHand::Restart);
}

void TutorialHand::Restart()
{
    view->Hand().GetNode().SetPosition(startPoint);
    // Both tweens wait the 2 seconds, while the hand stays at the alpha of 0 that FadeOut left.
    // With an AnimationTime of 1, a round from here takes 2 + 0.5 + 1 + 1 + 0.3 = 4.8 seconds.
    Play(Fade(0, 1).Delay(RestartDelay));
    Play(PressTween().Delay(RestartDelay), &TutorialHand::Drag);
}

} // namespace Game::TutorialSystem::Animations

#pragma once

#include "game/screens/tutorial/scene_animation.h"
#include "platform/tweens/tween.h"

namespace Game::TutorialSystem::Animations
{

namespace Ui
{
class TutorialHandView;
}

/// A hand that taps on one target, or drags from a first to a second, over and over.
class TutorialHand final : public SceneAnimation
{
public:
    static void Describe(Type<TutorialHand>& type);

    explicit TutorialHand(IAnimationHandler& animationHandler) : SceneAnimation(animationHandler) {}

    bool ApplySettings() override;
    /// Draws nothing unless there are one or two targets.
    void Start() override;
    void Destroy() override;

    /// In degrees.
    int Angle = 0;
    /// "click_hand" or "drag_hand".
    std::string AnimationType;
    /// The seconds that one movement takes.
    float AnimationTime = 0;
    /// Paths in the scene, separated by ";".
    std::string SceneTargets;

private:
    using Step = void (TutorialHand::*)();

    /// `next` follows unless the tween is cancelled.
    void Play(const Tween& tween, Step next = nullptr);
    Tween Fade(float from, float to) const;
    Tween PressTween() const;

    // The steps of a drag, after the press.
    void Drag();
    void Release();
    void FadeOut();
    void Restart();

    Ref<Ui::TutorialHandView> view;
    Vector3 startPoint;
    Vector3 endPoint;
};

} // namespace Game::TutorialSystem::Animations

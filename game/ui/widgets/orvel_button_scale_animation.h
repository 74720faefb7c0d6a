#pragma once

#include "engine/ui/widgets/orvel_button.h"
#include "game/ui/vocabulary.h"
#include "platform/tweens/tween.h"

namespace Game::UI
{

/// Shrinks a node while a button is held. Even the quickest tap shows the whole shrink before it is undone.
class OrvelButtonScaleAnimation final : public Component
{
public:
    static constexpr float AnimationTime = 0.07f;
    static constexpr float DefaultTargetScale = 0.96f;

    static void Describe(Type<OrvelButtonScaleAnimation>& type);

protected:
    void OnCreate() override;
    void OnDisable() override;

private:
    void CreateAnimation();
    void OnPointerUp();
    void SkipAnimation();

    Ref<Node> target;
    /// In percent, from 1 to 99; anything else gives DefaultTargetScale.
    int targetScale = 0;
    Ref<OrvelButton> button;

    Tween shrink;
    Tween restore;
    Vector3 defaultScale = Vector3::One();
    Vector3 pressedScale = Vector3::One();
    bool released = true;
};

} // namespace Game::UI

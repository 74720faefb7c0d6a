#pragma once

#include "engine/scenes/animation/animation_handler.h"
#include "engine/ui/windows/window_animator.h"

namespace Game::UI
{

/// The game's default window animator: a window pops up to its size, and shrinks as it fades away.
class WindowScaleAnimation final : public Component, public OrvelEngine::Windows::IWindowAnimator
{
public:
    static void Describe(Type<WindowScaleAnimation>& type);

    void StartOpenAnimation(FinishCallback onFinish) override;
    void StartCloseAnimation(FinishCallback onFinish) override;

protected:
    void OnDestroy() override;

private:
    AnimationHandler animationHandler;
};

} // namespace Game::UI

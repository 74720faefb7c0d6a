#pragma once

#include "engine/core/vocabulary.h"
#include "platform/core/object.h"

#include <vector>

namespace OrvelEngine
{
class IAnimationHandler;
}

namespace Game::MergeGames::MergeGame
{

class Emitter;

/// Makes the energy icons of the emitters blink, all in step.
class EmitterAnimator final : public virtual Object
{
public:
    EmitterAnimator(IAnimationHandler& animationHandler, std::vector<Ref<Emitter>> emitters);

    /// Does nothing while they blink. They stop when the handler cancels its animations.
    void CreateAnimation();

private:
    void Step(float progress);
    void OnAnimationEnded();

    Ref<IAnimationHandler> animationHandler;
    std::vector<Ref<Emitter>> emitters;
    bool running = false;
};

} // namespace Game::MergeGames::MergeGame

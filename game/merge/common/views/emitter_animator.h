#pragma once

#include "engine/core/vocabulary.h"
#include "platform/core/callback.h"
#include "platform/core/object.h"

namespace OrvelEngine
{
class IAnimationHandler;
}

namespace Game::MergeGames::Common
{

/// Makes the energy icons of a board's emitters blink, all in step. Which icons blink is the board's affair: it is
/// handed each step's alpha, and 1 when the blink ends.
class EmitterAnimator final : public virtual Object
{
public:
    using ApplyAlpha = Callback<void(float alpha)>;

    /// Opaque for this share of a pass, then fading out to nothing at its end.
    static constexpr float OpaqueShare = 8.f / 15;

    EmitterAnimator(IAnimationHandler& animationHandler, ApplyAlpha apply);

    /// The icons' alpha at `progress` of a pass, from 0 to 1.
    static float Alpha(float progress);

    /// Does nothing while they blink. They stop when the handler cancels its animations.
    void CreateAnimation();

private:
    void OnAnimationEnded();

    Ref<IAnimationHandler> animationHandler;
    ApplyAlpha apply;
    bool running = false;
};

} // namespace Game::MergeGames::Common

#pragma once

#include "engine/core/vocabulary.h"
#include "platform/core/callback.h"
#include "platform/core/object.h"

namespace OrvelEngine
{
/// Anything that plays over time and can be put in an animation registry.
class IAnimationEntity : public virtual Object
{
public:
    static void Describe(Platform::Type<IAnimationEntity>& type);

    virtual void Pause() = 0;
    virtual void Resume() = 0;
    virtual void Cancel(bool callOnComplete) = 0;

    /// Runs when the animation ends by itself. A registry takes it over.
    virtual Callback<void()> OnComplete() const = 0;
    virtual void SetOnComplete(Callback<void()> onComplete) = 0;
};

/// Tells an animation's id and whether it was cancelled rather than played to its end.
using AnimationCallback = Callback<void(int id, bool forced)>;
} // namespace OrvelEngine

#pragma once

#include "engine/core/components/animation_entity.h"
#include "engine/core/vocabulary.h"
#include "platform/core/callback.h"
#include "platform/core/object.h"

namespace OrvelEngine
{
class IAnimationHandler;

/// A scene component that registers its own animation each time its scene is activated.
class IAnimationHandlerRegistar : public virtual Object
{
public:
    static void Describe(Platform::Type<IAnimationHandlerRegistar>& type);

    virtual void Register(IAnimationHandler& handler) = 0;

    virtual AnimationCallback OnAnimationComplete() const = 0;
    virtual void SetOnAnimationComplete(AnimationCallback onComplete) = 0;
};
} // namespace OrvelEngine

#pragma once

#include "engine/scenes/animation/animation_handler.h"
#include "engine/scenes/items/scene_item_abstract.h"

namespace OrvelEngine
{
/// An item whose animation stays in its scene's registry while the scene is active, and reports each of its ends.
class AnimatedSceneItem : public SceneItemAbstract, public IAnimationHandlerRegistar
{
public:
    static void Describe(Platform::Type<AnimatedSceneItem>& type);

    void Register(IAnimationHandler& handler) final;
    AnimationCallback OnAnimationComplete() const final { return onAnimationComplete; }
    void SetOnAnimationComplete(AnimationCallback value) final { onAnimationComplete = std::move(value); }

protected:
    virtual IAnimationEntity* Entity() = 0;

private:
    void OnCompleteAnimation(int id, bool forced) { onAnimationComplete(id, forced); }

    AnimationCallback onAnimationComplete;
};
} // namespace OrvelEngine

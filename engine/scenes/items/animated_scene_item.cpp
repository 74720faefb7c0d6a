/*
 * Gives the item's animation entity to a handler, together with a callback that passes reported
 * completions on to the listener set through SetOnAnimationComplete.
 */
#include "engine/scenes/items/animated_scene_item.h"

#include "platform/types/type.h"

namespace OrvelEngine
{
void AnimatedSceneItem::Describe(Platform::Type<AnimatedSceneItem>& type)
{
    type.Base<SceneItemAbstract>().Base<IAnimationHandlerRegistar>();
}

void AnimatedSceneItem::Register(IAnimationHandler& handler)
{
    handler.RegisterEx(Entity(), AnimationCallback(this, &AnimatedSceneItem::OnCompleteAnimation), false);
}
} // namespace OrvelEngine

/*
 * Puts an OrvelParticle on the item's node, or takes the one already there, and forwards effects
 * to it; OnAttach must run before the effect methods, since they use the pointer unchecked.
 */
#include "engine/scenes/items/scene_item_particle.h"

#include "platform/types/type.h"

namespace OrvelEngine
{
void SceneItemParticle::Describe(Platform::Type<SceneItemParticle>& type)
{
    type.Base<AnimatedSceneItem>().Base<Effects::ISupportEffects>().Property("OrvelParticle",
                                                                             &SceneItemParticle::OrvelParticle);
}

Vector2 SceneItemParticle::NativeSize() const
{
    throw std::logic_error("The particle item '" + Name() + "' has no size");
}

void SceneItemParticle::OnAttach()
{
    AnimatedSceneItem::OnAttach();
    particle = &GetNode().GetOrAddComponent<OrvelEngine::OrvelParticle>();
}
} // namespace OrvelEngine

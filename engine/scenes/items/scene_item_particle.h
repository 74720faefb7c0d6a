#pragma once

#include "engine/scenes/items/animated_scene_item.h"
#include "engine/scenes/particles/orvel_particle.h"

namespace OrvelEngine
{
/// A particle effect that is placed in a scene. It has no size: asking for one throws.
class SceneItemParticle final : public AnimatedSceneItem, public Effects::ISupportEffects
{
public:
    static void Describe(Platform::Type<SceneItemParticle>& type);

    SceneItemType Type() const override { return SceneItemType::ParticleSystem; }
    Vector2 NativeSize() const override;
    OrvelEngine::OrvelParticle* OrvelParticle() const { return particle; }

    Effects::ShaderEffects* Effects() override { return particle->Effects(); }
    bool HasEffectsInstance() const override { return particle->HasEffectsInstance(); }

protected:
    void OnAttach() override;
    IAnimationEntity* Entity() override { return particle; }

private:
    Ref<OrvelEngine::OrvelParticle> particle;
};
} // namespace OrvelEngine

#pragma once

#include "engine/resources/loading/resource_load_task.h"
#include "engine/scenes/animation/animation_entity.h"
#include "engine/scenes/base/component_init_order.h"
#include "engine/scenes/sprites/rendered_sprite.h"
#include "platform/graphics/particle_system.h"

namespace OrvelEngine
{
/// Gives the particle system on its node a sprite of a ParticleSprite group, plays it with the systems below it, and
/// reports its end.
class OrvelParticle final : public RenderedSprite<ParticleRenderer>,
                            public ResourceSystem::ILoadingQueueBuilder,
                            public IComponentInitOrder,
                            public IAnimationEntity
{
public:
    static void Describe(Type<OrvelParticle>& type);

    ResourceSystem::ResourceType ResType() const override { return ResourceSystem::ResourceType::ParticleSprite; }
    /// Whoever asks must load the tasks; the component releases its group when it is destroyed.
    std::vector<ResourceSystem::ResourceLoadTask> GetResourcesForLoading() override;
    InitOrderList Order() const override { return InitOrderList::SceneItems; }
    void OrderedInit() override;
    void AssignResource();
    void UnAssignResource();

    ParticleSystem& System() const;
    void Play();
    /// Removes the particles and plays from the beginning.
    void Restart();
    void Pause() override;
    void Resume() override { Play(); }
    /// Ends the emission; the particles live out their lives.
    void Cancel(bool callOnComplete) override;
    /// Never runs for a system that loops.
    Callback<void()> OnComplete() const override { return onComplete; }
    void SetOnComplete(Callback<void()> value) override { onComplete = std::move(value); }

protected:
    void OnAttach() override;
    void OnEnable() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDisable() override { playOnEnable = playOnAwake; }
    void OnDestroy() override { UnAssignResource(); }

    void ApplySpriteInternal(bool showLog) override;
    void ApplyDefaultSprite() override;

private:
    bool playOnAwake = false;
    bool playOnEnable = false;
    bool waitOnComplete = false;
    bool buildTaskForLoadingFlag = false;
    bool initialized = false;
    Callback<void()> onComplete;
};
} // namespace OrvelEngine

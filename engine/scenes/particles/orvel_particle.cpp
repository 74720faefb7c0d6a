/*
 * Turns the named sprite into a mesh for the node's particle renderer, drives the particle system
 * and reports its end through onComplete. The group has to be loaded from the task of
 * GetResourcesForLoading before OrderedInit applies the sprite and perhaps starts playing. After
 * that, playOnEnable tells OnEnable whether a start is still due, and waitOnComplete tells
 * OnUpdate whether an end is still to be reported.
 */
#include "engine/scenes/particles/orvel_particle.h"

#include "engine/core/logger.h"
#include "engine/resources/res_manager_provider.h"
#include "platform/graphics/mesh.h"
#include "platform/graphics/sprite.h"
#include "platform/types/type.h"

namespace OrvelEngine
{
using namespace ResourceSystem;

void OrvelParticle::Describe(Type<OrvelParticle>& type)
{
    type.Base<OrvelAbstractSprite>()
        .Base<IAnimationEntity>()
        .Field("playOnAwake", &OrvelParticle::playOnAwake)
        .Method("Play", &OrvelParticle::Play)
        .Method("Restart", &OrvelParticle::Restart)
        .Method("AssignResource", &OrvelParticle::AssignResource)
        .Method("UnAssignResource", &OrvelParticle::UnAssignResource);
}

std::vector<ResourceLoadTask> OrvelParticle::GetResourcesForLoading()
{
    // Set even for an empty group. UnAssignResource releases nothing unless this flag shows that
    // loading was asked for.
    buildTaskForLoadingFlag = true;
    if (Group().empty())
    {
        return {};
    }
    return {ResourceLoadTask(ResType(), Group(), this)};
}

void OrvelParticle::OrderedInit()
{
    initialized = true;
    AssignResource();
    // With playOnAwake on an active node this is false, and the effect starts here, so OnEnable
    // does not start it again. On an inactive node it is true, and OnEnable starts it later.
    // Without playOnAwake it is true as well, but OnEnable also tests playOnAwake and starts
    // nothing.
    playOnEnable = !playOnAwake || !GetNode().ActiveInHierarchy();
    if (!playOnEnable)
    {
        Restart();
    }
}

void OrvelParticle::AssignResource()
{
    if (!Group().empty())
    {
        ApplySprite(true);
    }
}

void OrvelParticle::UnAssignResource()
{
    if (!std::exchange(buildTaskForLoadingFlag, false) || Group().empty())
    {
        return;
    }
    if (auto* manager = ResManagerProvider::Get(ResType()); manager->HasResource(Group(), this))
    {
        manager->UnLoadResource(Group(), this);
    }
}

ParticleSystem& OrvelParticle::System() const
{
    return GetNode().GetOrAddComponent<ParticleSystem>();
}

void OrvelParticle::Play()
{
    System().Play();
    // Resume comes through here too, so the wait that Pause dropped is set again.
    waitOnComplete = !System().Loops();
}

void OrvelParticle::Restart()
{
    System().Clear();
    Play();
    if (!System().IsPlaying())
    {
        EngineLog.Warning("Can't restart particle system.");
    }
}

void OrvelParticle::Pause()
{
    System().Pause();
    waitOnComplete = false;
}

void OrvelParticle::Cancel(bool callOnComplete)
{
    System().Stop();
    // The exchange stands first, so the wait ends even when callOnComplete is false, and OnUpdate
    // does not report this end later.
    if (std::exchange(waitOnComplete, false) && callOnComplete)
    {
        onComplete();
    }
}

void OrvelParticle::OnAttach()
{
    System();
    RenderedSprite::OnAttach();
}

void OrvelParticle::OnEnable()
{
    if (playOnAwake && playOnEnable)
    {
        Play();
    }
}

void OrvelParticle::OnStart()
{
    // Nobody initialises a particle in a window, or one whose node started switched off.
    if (!initialized && !Group().empty() && ResManagerProvider::Get(ResType())->HasResource(Group()))
    {
        OrderedInit();
    }
}

void OrvelParticle::OnUpdate()
{
    if (waitOnComplete && !System().IsAlive())
    {
        // Cleared before the callback, so that a callback which plays the effect again keeps its
        // new wait.
        waitOnComplete = false;
        onComplete();
    }
}

void OrvelParticle::ApplySpriteInternal(bool)
{
    const auto sprite = EngineSprite();
    if (!sprite)
    {
        ApplyDefaultSprite();
        return;
    }
    auto mesh = std::make_shared<Mesh>();
    mesh->SetName(sprite->Name());
    // The quad is centred on the origin: a sprite of 64 by 32 spans (-32, -16) to (32, 16).
    mesh->AddQuad(Rect::FromCorners(-sprite->Size() / 2, sprite->Size() / 2), sprite->Uv());
    GetRenderer().SetMesh(std::move(mesh));
    GetRenderer().SetRenderMode(ParticleRenderMode::Mesh);
    ApplyMaterial();
}

void OrvelParticle::ApplyDefaultSprite()
{
    GetRenderer().SetMesh(nullptr);
    GetRenderer().SetRenderMode(ParticleRenderMode::None);
    SetMaterial(nullptr);
}
} // namespace OrvelEngine

/*
 * Instantiates effect templates, loads and initialises their particles, and keeps one entry in
 * created for each effect until it is destroyed. The create and play operations all pass through
 * CreateParticleByTemplate, which decides how the effect's end is noticed: by the animation
 * handler or by the particle's own completion callback. Both ways lead to DestroyParticle when the
 * effect is to remove itself. Ending a registration can call back into the group, so entries leave
 * created before anything is cancelled or destroyed.
 */
#include "engine/scenes/particles/particles_group.h"

#include "engine/core/logger.h"
#include "engine/scenes/base/scene_tools.h"
#include "platform/types/type.h"

#include <algorithm>

namespace OrvelEngine
{
namespace
{
const ConsoleLogger Logger("ParticlesGroup");

// Loading comes before OrderedInit, which looks the sprite up among the loaded resources.
// OrderedInit also marks the particle initialised, so its OnStart does not do this a second time.
void InitParticle(Node& root)
{
    for (OrvelParticle* particle : root.GetComponentsInChildren<OrvelParticle>())
    {
        for (const auto& task : particle->GetResourcesForLoading())
        {
            task.Load();
        }
        particle->OrderedInit();
    }
}
} // namespace

void IParticlesGroup::Describe(Type<IParticlesGroup>& type)
{
    using Self = IParticlesGroup;
    using Text = const std::string&;
    using Camera = const CameraName&;
    using CreateByName = OrvelParticle* (Self::*)(Text, Node*, Camera, bool);
    using CreateByTemplate = OrvelParticle* (Self::*)(const Template&, Node*, Camera, bool);
    using PlayByName = OrvelParticle* (Self::*)(Text, Vector2, Node*, Camera);
    using PlayByTemplate = OrvelParticle* (Self::*)(const Template&, Vector2, Node*, Camera);
    // The casts choose one overload each, because the bare address of an overloaded method does
    // not say which is meant.
    type.Property("Name", &Self::Name)
        .Property("AnimationHandler", &Self::AnimationHandler, &Self::SetAnimationHandler)
        .Method("CreateParticle", static_cast<CreateByName>(&Self::CreateParticle), {nullptr, nullptr, false})
        .Method("CreateParticle", static_cast<CreateByTemplate>(&Self::CreateParticle), {nullptr, nullptr, false})
        .Method("PlayParticle", static_cast<PlayByName>(&Self::PlayParticle))
        .Method("PlayParticle", static_cast<PlayByTemplate>(&Self::PlayParticle))
        .Method("DestroyParticle", &Self::DestroyParticle, {true})
        .Method("DestroyAll", &Self::DestroyAll);
}

ParticlesGroup::ParticlesGroup(std::string name, const ParticlesTemplatesContainer& templates)
    : name(std::move(name)), templates(templates)
{
}

std::shared_ptr<Template> ParticlesGroup::FindTemplate(const std::string& templateName) const
{
    // A container with accessByType set gives null for every name, so the error line appears then
    // too.
    auto found = templates.TryGetByName(templateName);
    if (!found)
    {
        Logger.ErrorFormat("Particle template named \"{0}\" not found.", templateName);
    }
    return found;
}

OrvelParticle* ParticlesGroup::CreateParticle(const std::string& templateName, Node* parent,
                                              const CameraName& cameraName, bool registerAnimation)
{
    const auto found = FindTemplate(templateName);
    return found ? CreateParticle(*found, parent, cameraName, registerAnimation) : nullptr;
}

OrvelParticle* ParticlesGroup::CreateParticle(const Template& particleTemplate, Node* parent,
                                              const CameraName& cameraName, bool registerAnimation)
{
    return CreateParticleByTemplate(particleTemplate, false, registerAnimation, parent, cameraName);
}

OrvelParticle* ParticlesGroup::PlayParticle(const std::string& templateName, Vector2 position, Node* parent,
                                            const CameraName& cameraName)
{
    const auto found = FindTemplate(templateName);
    return found ? PlayParticle(*found, position, parent, cameraName) : nullptr;
}

OrvelParticle* ParticlesGroup::PlayParticle(const Template& particleTemplate, Vector2 position, Node* parent,
                                            const CameraName& cameraName)
{
    OrvelParticle* particle = CreateParticleByTemplate(particleTemplate, true, true, parent, cameraName);
    if (particle)
    {
        // The template may already have started in OrderedInit, at the place where it was
        // instantiated. Moving the node first and restarting afterwards clears those particles and
        // begins again at the new position.
        particle->GetNode().SetPosition(position);
        // Also one whose template does not start by itself, which would otherwise never end.
        particle->Restart();
    }
    return particle;
}

OrvelParticle* ParticlesGroup::CreateParticleByTemplate(const Template& particleTemplate, bool supportAutoDestroy,
                                                        bool registerAnimation, Node* parent,
                                                        const CameraName& cameraName)
{
    ForgetDestroyed();
    Node& root = particleTemplate.Instantiate(parent);
    const Ref<OrvelParticle> particle = root.GetComponent<OrvelParticle>();
    if (!particle)
    {
        Logger.ErrorFormat("Template \"{0}\" has no OrvelParticle on its root.", particleTemplate.RootName());
        // The instance is already in the scene and has no entry in created, so nothing else here
        // would remove it.
        root.Destroy();
        return nullptr;
    }
    InitParticle(root);
    // Without a value the nodes keep the layers they were instantiated with.
    if (cameraName)
    {
        cameraName->empty() ? SceneTools::SetActiveCameraLayer(root) : SceneTools::SetLayerForCamera(root, *cameraName);
    }

    // A looping effect from PlayParticle gives true && !true, which is false, so it stays until
    // DestroyParticle or DestroyAll. CreateParticle passes false, so its effects stay whether they
    // loop or not.
    const bool autoDestroy = supportAutoDestroy && !particle->System().Loops();
    // The reference points into the vector, so nothing may be added to or erased from created
    // before the id is stored below.
    ParticleInternal& entry = created.emplace_back(particle, std::nullopt);
    if (animationHandler && registerAnimation)
    {
        // The lambda copies the Ref and autoDestroy, since the end comes after these locals are
        // gone.
        const AnimationCallback onEnd(this,
                                      [=, this](int id, bool) { OnAnimationComplete(particle, id, autoDestroy); });
        entry.animationId = animationHandler->RegisterEx(particle.Get(), onEnd, true);
    }
    else if (autoDestroy)
    {
        // There is no animation id on this path, so DestroyParticle has nothing to cancel.
        particle->SetOnComplete({this, [this, particle] { DestroyParticle(particle); }});
    }
    return particle;
}

void ParticlesGroup::OnAnimationComplete(const Ref<OrvelParticle>& particle, int id, bool autoDestroy)
{
    // Both id and particle must match. If id 7 has passed from one effect to another, the id alone
    // could pick the wrong entry.
    const auto entry = std::ranges::find_if(created, [&](const ParticleInternal& candidate) {
        return candidate.animationId == id && candidate.particle.Get() == particle.Get();
    });
    // There is none when it was DestroyParticle that ended the registration.
    if (entry == created.end())
    {
        return;
    }
    // The registration is over. An effect that stays must not keep the id, or destroying it later
    // could cancel whichever animation holds that id by then. For the same reason DestroyParticle
    // is told not to unregister.
    entry->animationId.reset();
    if (autoDestroy && particle)
    {
        DestroyParticle(particle, false);
    }
}

void ParticlesGroup::DestroyParticle(OrvelParticle* particle, bool unregisterAnimation)
{
    const auto found =
        std::ranges::find_if(created, [&](const auto& entry) { return entry.particle.Get() == particle; });
    // Null is tested separately, because an entry whose particle is already gone also compares
    // equal to null and would be found.
    if (!particle || found == created.end())
    {
        Logger.Error("Can't remove particle.");
        return;
    }
    // Copied because erase invalidates found. The entry goes before Unregister, so when Cancel
    // reports the end, OnAnimationComplete finds no entry and does not destroy the particle a
    // second time.
    const ParticleInternal entry = *found;
    created.erase(found);
    if (unregisterAnimation)
    {
        Unregister(entry);
    }
    particle->GetNode().Destroy();
}

void ParticlesGroup::DestroyAll()
{
    // The list is emptied before the first node goes, so a callback during the destruction finds
    // no entries and cannot disturb this loop.
    for (const ParticleInternal& entry : std::exchange(created, {}))
    {
        if (entry.particle)
        {
            entry.particle->GetNode().Destroy();
        }
    }
}

// Does nothing for an entry without an id, without a handler, or when the handler no longer knows
// the id.
void ParticlesGroup::Unregister(const ParticleInternal& entry)
{
    if (entry.animationId && animationHandler && animationHandler->IsAnimationExists(*entry.animationId))
    {
        animationHandler->Cancel(*entry.animationId);
    }
}

void ParticlesGroup::ForgetDestroyed()
{
    // Effects that went with their parent nodes.
    const auto gone =
        std::ranges::stable_partition(created, [](const auto& entry) { return entry.particle != nullptr; });
    // The partition moves dead entries to the back and keeps the live ones in order: A, dead B, C
    // becomes A, C, B. B is copied out and erased first, so created is already in its final state
    // when Unregister calls the handler.
    const std::vector<ParticleInternal> entries(gone.begin(), gone.end());
    created.erase(gone.begin(), gone.end());
    for (const ParticleInternal& entry : entries)
    {
        Unregister(entry);
    }
}
} // namespace OrvelEngine

#pragma once

#include "engine/scenes/animation/animation_handler.h"
#include "engine/scenes/particles/orvel_particle.h"
#include "engine/scenes/particles/templates_container.h"

#include <optional>
#include <string>
#include <vector>

namespace OrvelEngine
{
using ParticlesTemplatesContainer = Tools::TemplatesContainerTemplate<OrvelParticle>;

/// The particle effects that one scene has made at run time. They go when the group is removed.
///
/// A `cameraName` puts the effect on that camera's layer, and an empty one on the active camera's. The creating
/// operations give null, after an error line, for an unknown template.
class IParticlesGroup : public virtual Object
{
public:
    using CameraName = std::optional<std::string>;

    static void Describe(Type<IParticlesGroup>& type);

    virtual const std::string& Name() const = 0;

    /// An effect that stays until it is destroyed.
    virtual OrvelParticle* CreateParticle(const std::string& templateName, Node* parent = nullptr,
                                          const CameraName& cameraName = {}, bool registerAnimation = false) = 0;
    virtual OrvelParticle* CreateParticle(const Template& particleTemplate, Node* parent = nullptr,
                                          const CameraName& cameraName = {}, bool registerAnimation = false) = 0;
    /// An effect at a world position that destroys itself at its end, unless it loops.
    virtual OrvelParticle* PlayParticle(const std::string& templateName, Vector2 position, Node* parent = nullptr,
                                        const CameraName& cameraName = {}) = 0;
    virtual OrvelParticle* PlayParticle(const Template& particleTemplate, Vector2 position, Node* parent = nullptr,
                                        const CameraName& cameraName = {}) = 0;
    virtual void DestroyParticle(OrvelParticle* particle, bool unregisterAnimation = true) = 0;
    virtual void DestroyAll() = 0;

    /// With a handler, effects pause, resume and end with its other animations.
    virtual IAnimationHandler* AnimationHandler() const = 0;
    virtual void SetAnimationHandler(IAnimationHandler* value) = 0;
};

class ParticlesGroup final : public IParticlesGroup
{
public:
    /// `templates` must outlive the group.
    ParticlesGroup(std::string name, const ParticlesTemplatesContainer& templates);

    const std::string& Name() const override { return name; }
    OrvelParticle* CreateParticle(const std::string& templateName, Node* parent = nullptr,
                                  const CameraName& cameraName = {}, bool registerAnimation = false) override;
    OrvelParticle* CreateParticle(const Template& particleTemplate, Node* parent = nullptr,
                                  const CameraName& cameraName = {}, bool registerAnimation = false) override;
    OrvelParticle* PlayParticle(const std::string& templateName, Vector2 position, Node* parent = nullptr,
                                const CameraName& cameraName = {}) override;
    OrvelParticle* PlayParticle(const Template& particleTemplate, Vector2 position, Node* parent = nullptr,
                                const CameraName& cameraName = {}) override;
    void DestroyParticle(OrvelParticle* particle, bool unregisterAnimation = true) override;
    void DestroyAll() override;
    IAnimationHandler* AnimationHandler() const override { return animationHandler; }
    void SetAnimationHandler(IAnimationHandler* value) override { animationHandler = value; }

private:
    struct ParticleInternal
    {
        Ref<OrvelParticle> particle;
        /// Only while the registration lasts, since the handler gives ids out again.
        std::optional<int> animationId;
    };

    std::shared_ptr<Template> FindTemplate(const std::string& templateName) const;
    OrvelParticle* CreateParticleByTemplate(const Template& particleTemplate, bool supportAutoDestroy,
                                            bool registerAnimation, Node* parent, const CameraName& cameraName);
    void OnAnimationComplete(const Ref<OrvelParticle>& particle, int id, bool autoDestroy);
    void Unregister(const ParticleInternal& entry);
    void ForgetDestroyed();

    std::string name;
    const ParticlesTemplatesContainer& templates;
    std::vector<ParticleInternal> created;
    Ref<IAnimationHandler> animationHandler;
};
} // namespace OrvelEngine

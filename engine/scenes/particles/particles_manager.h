#pragma once

#include "engine/core/destroy_object.h"
#include "engine/scenes/particles/particles_group.h"
#include "platform/text/maps.h"

namespace OrvelEngine
{
/// Keeps the groups of particle effects by name, which ignores letter case. A refusal is logged and gives null.
class IParticlesManager : public virtual Object
{
public:
    static void Describe(Type<IParticlesManager>& type);

    virtual IParticlesGroup* CreateGroup(const std::string& name) = 0;
    virtual IParticlesGroup* GetGroup(const std::string& name, bool createEmpty = false) = 0;
    virtual void RemoveGroup(const std::string& name) = 0;
};

/// The one particles manager, which sits in the first scene with the shared effects' templates.
class ParticlesManager final : public Component, public IParticlesManager, public IDestroyObject
{
public:
    static void Describe(Type<ParticlesManager>& type);

    static ParticlesManager* Instance();

    IParticlesGroup* CreateGroup(const std::string& name) override;
    IParticlesGroup* GetGroup(const std::string& name, bool createEmpty = false) override;
    void RemoveGroup(const std::string& name) override;
    void DestroyObject() override;

protected:
    void OnCreate() override;

private:
    ParticlesTemplatesContainer templatesContainer;
    IgnoreCaseMap<std::unique_ptr<ParticlesGroup>> groups;
};
} // namespace OrvelEngine

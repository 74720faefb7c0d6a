/*
 * Owns the particle groups by name and makes the current manager reachable through Instance.
 * OnCreate publishes the component, and DestroyObject destroys the effects of all groups before it
 * drops them and withdraws the pointer. Each group refers to templatesContainer, which is declared
 * before the map and so outlives the groups on destruction.
 */
#include "engine/scenes/particles/particles_manager.h"

#include "engine/core/logger.h"
#include "platform/types/type.h"

namespace OrvelEngine
{
namespace
{
const ConsoleLogger Logger("ParticlesManager");
Ref<ParticlesManager> instance;
} // namespace

void IParticlesManager::Describe(Type<IParticlesManager>& type)
{
    type.Method("CreateGroup", &IParticlesManager::CreateGroup)
        .Method("GetGroup", &IParticlesManager::GetGroup, {false})
        .Method("RemoveGroup", &IParticlesManager::RemoveGroup);
}

void ParticlesManager::Describe(Type<ParticlesManager>& type)
{
    type.Base<Component>()
        .Base<IParticlesManager>()
        .Field("templatesContainer", &ParticlesManager::templatesContainer)
        .StaticProperty("Instance", &Instance);
}

ParticlesManager* ParticlesManager::Instance()
{
    return instance;
}

void ParticlesManager::OnCreate()
{
    if (instance)
    {
        EngineLog.Error("Only one instance of ParticlesManager allowed!");
    }
    instance = this;
}

IParticlesGroup* ParticlesManager::CreateGroup(const std::string& name)
{
    if (name.empty())
    {
        Logger.Error("Can't create particle group with empty name.");
        return nullptr;
    }
    // Letter case does not count, so with "Fire" present a request for "fire" is refused too.
    if (groups.contains(name))
    {
        Logger.ErrorFormat("Can't create a new particle group because there already exists a group named \"{0}\".",
                           name);
        return nullptr;
    }
    // The map owns the group. The returned pointer holds until RemoveGroup or DestroyObject.
    return (groups[name] = std::make_unique<ParticlesGroup>(name, templatesContainer)).get();
}

IParticlesGroup* ParticlesManager::GetGroup(const std::string& name, bool createEmpty)
{
    if (const auto* group = FindValue(groups, name))
    {
        return group->get();
    }
    if (createEmpty)
    {
        // An empty name still gives null here, because CreateGroup refuses it.
        return CreateGroup(name);
    }
    Logger.ErrorFormat("Can't find a group of particles named \"{0}\".", name);
    return nullptr;
}

void ParticlesManager::RemoveGroup(const std::string& name)
{
    const auto group = groups.find(name);
    if (group == groups.end())
    {
        Logger.ErrorFormat("Can't delete a particle group named \"{0}\", it does not exist.", name);
        return;
    }
    // Erasing the group would drop only its list, and the nodes of its effects would stay in the
    // scene.
    group->second->DestroyAll();
    groups.erase(group);
}

void ParticlesManager::DestroyObject()
{
    for (const auto& [name, group] : groups)
    {
        group->DestroyAll();
    }
    groups.clear();
    // A manager that is no longer the current one must leave the pointer of its successor alone.
    if (instance == this)
    {
        instance = nullptr;
    }
}
} // namespace OrvelEngine

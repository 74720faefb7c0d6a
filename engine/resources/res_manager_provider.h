#pragma once

#include "engine/resources/res_manager.h"

#include <typeinfo>
#include <vector>

namespace OrvelEngine::ResourceSystem
{

/// Hands out the one manager of each resource type. The managers are made on first use and last through soft
/// restarts. A lookup that finds none logs an error and gives null.
///
///     auto* manager = ResManagerProvider::Get<IGraphGroupResource>(ResourceType::UISprite);
///     manager->LoadResource("hud", this);
///     const auto sprite = manager->GetResource("hud")->GetLoadedSprite("coin");
class ResManagerProvider
{
public:
    /// The first manager whose resources are a T.
    template <class T>
    static IResManager<T>* Get()
    {
        return GetManager<IResManager<T>>();
    }

    /// The manager of a type. Throws std::bad_cast when its resources are not a T.
    template <class T = IResource>
    static IResManager<T>* Get(ResourceType resourceType)
    {
        IResManager<IResource>* manager = Find(resourceType);
        return manager ? &dynamic_cast<IResManager<T>&>(*manager) : nullptr;
    }

    /// The first manager that is a T, such as `IGraphSpriteResManager`.
    template <class T>
    static T* GetManager()
    {
        for (IResManager<IResource>* manager : GetAll())
        {
            if (auto* found = dynamic_cast<T*>(manager))
            {
                return found;
            }
        }
        LogNotFound(typeid(T));
        return nullptr;
    }

    static const std::vector<IResManager<IResource>*>& GetAll();

    /// Unloads every resource of every manager, whoever holds it.
    static void UnloadAll();
    /// Destroys the managers with all they hold, as the end of the process would.
    static void Reset();

private:
    static IResManager<IResource>* Find(ResourceType resourceType);
    static void LogNotFound(const std::type_info& type);
};

} // namespace OrvelEngine::ResourceSystem

#include "engine/core/container.h"

#include "engine/core/logger.h"
#include "platform/types/type.h"

#include <stdexcept>
#include <typeindex>
#include <unordered_map>

namespace OrvelEngine
{
namespace
{

struct Registry
{
    std::vector<Container::Entry> entries;
    /// Each entry's interface, looked up once: a script's lookup by name compares the names of them all, as often as
    /// every frame.
    std::vector<const TypeInfo*> interfaces;
    std::unordered_map<std::type_index, std::size_t> positions;
};

Registry& TheRegistry()
{
    static Registry registry;
    return registry;
}

const std::string& NameOf(const std::type_info& interface)
{
    return TypeRegistry::Get(interface).FullName();
}

void RequireService(const Object* service)
{
    if (!service)
    {
        throw std::invalid_argument("Object instance is not assigned!");
    }
}

void LogMissing(std::string_view interfaceName)
{
    EngineLog.ErrorFormat("There is no registered instance of '{0}'!", interfaceName);
}

} // namespace

void Container::Register(std::string_view interfaceName, Object* service)
{
    RequireService(service);
    const TypeInfo* interface = TypeRegistry::Find(interfaceName);
    if (!interface || !interface->IsAbstract() || interface->FullName() != interfaceName)
    {
        throw std::invalid_argument(Format("'{0}' must be a full interface name!", interfaceName));
    }
    if (!interface->IsInstance(service))
    {
        throw std::invalid_argument(Format("Object instance ({0}) must inherit a provided interface '{1}'!",
                                           FullClassName(typeid(*service)), interfaceName));
    }
    Add(interface->Id(), service);
}

void Container::Add(const std::type_info& interface, Object* service)
{
    RequireService(service);
    Registry& registry = TheRegistry();
    if (!registry.positions.emplace(interface, registry.entries.size()).second)
    {
        throw std::logic_error(Format("'{0}' type already registered!", NameOf(interface)));
    }
    registry.entries.push_back({&interface, service, SharedFrom(service)});
    registry.interfaces.push_back(&TypeRegistry::Get(interface));
}

Object* Container::Find(const std::type_info& interface)
{
    const Registry& registry = TheRegistry();
    const auto found = registry.positions.find(interface);
    return found == registry.positions.end() ? nullptr : registry.entries[found->second].service.Get();
}

Object* Container::FindOrLog(const std::type_info& interface)
{
    Object* service = Find(interface);
    if (!service)
    {
        LogMissing(NameOf(interface));
    }
    return service;
}

Object* Container::Get(std::string_view interfaceName)
{
    Object* service = TryGet(interfaceName);
    if (!service)
    {
        LogMissing(interfaceName);
    }
    return service;
}

Object* Container::TryGet(std::string_view interfaceName)
{
    const Registry& registry = TheRegistry();
    for (std::size_t i = 0; i < registry.entries.size(); ++i)
    {
        // The name is read at each lookup, as a type may be described under a name of its own after it is added.
        if (registry.interfaces[i]->FullName() == interfaceName)
        {
            return registry.entries[i].service.Get();
        }
    }
    return nullptr;
}

void Container::Dispose()
{
    Registry& registry = TheRegistry();
    for (std::size_t i = 0; i < registry.entries.size(); ++i)
    {
        if (auto* disposable = dynamic_cast<IDisposable*>(registry.entries[i].service.Get()))
        {
            disposable->Dispose();
        }
    }

    // Last in, first out, so that a destructor still finds the services its object was built on.
    while (!registry.entries.empty())
    {
        const Entry released = std::move(registry.entries.back());
        registry.entries.pop_back();
        registry.interfaces.pop_back();
        registry.positions.erase(*released.interface);
    }
}

const std::vector<Container::Entry>& Container::Store()
{
    return TheRegistry().entries;
}

void Container::Describe(Type<Container>& type)
{
    type.StaticMethod("Register", [](std::string_view name, Object* service) { Register(name, service); })
        .StaticMethod("Get", [](std::string_view name) { return Get(name); })
        .StaticMethod("TryGet", [](std::string_view name) {
            Object* service = TryGet(name);
            return VarArgs{Value(service != nullptr), Value::From(service)};
        });
}

} // namespace OrvelEngine

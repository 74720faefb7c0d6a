#pragma once

#include "engine/core/disposable.h"

#include <memory>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace OrvelEngine
{

/// The registry through which subsystems find each other: one object for each interface. Main thread only.
///
/// It shares ownership of a service that a std::shared_ptr holds, and holds any other (a component) weakly.
/// Keep what a lookup gives in a `Ref`. Registration errors are thrown as std::logic_error.
class Container
{
public:
    struct Entry
    {
        const std::type_info* interface;
        Ref<Object> service;
        std::shared_ptr<Object> share;
    };

    template <class T>
    static void Register(std::type_identity_t<T>* service)
    {
        static_assert(std::is_abstract_v<T>, "T must be an interface!");
        Add(typeid(T), service);
    }

    template <class T>
    static void Register(const std::type_identity_t<std::shared_ptr<T>>& service)
    {
        Register<T>(service.get());
    }

    /// For scripts. The interface, such as "Game.IPlayerGame", must be known to the type registry.
    static void Register(std::string_view interfaceName, Object* service);

    /// Null, with an error line, when nothing is registered.
    template <class T>
    static T* Get()
    {
        return dynamic_cast<T*>(FindOrLog(typeid(T)));
    }

    /// Null when nothing is registered.
    template <class T>
    static T* TryGet()
    {
        return dynamic_cast<T*>(Find(typeid(T)));
    }

    static Object* Get(std::string_view interfaceName);
    static Object* TryGet(std::string_view interfaceName);

    /// Disposes every `IDisposable` in order of registration, once per entry, then empties the registry.
    static void Dispose();

    /// The entries in order of registration.
    static const std::vector<Entry>& Store();

    static void Describe(Type<Container>& type);

private:
    static void Add(const std::type_info& interface, Object* service);
    static Object* Find(const std::type_info& interface);
    static Object* FindOrLog(const std::type_info& interface);
};

} // namespace OrvelEngine

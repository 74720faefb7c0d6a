/*
 * Keeps one shared table of callbacks by name, each with the type of its signature. Add refuses a
 * name whose callback is still live, and CallAction goes through Find, which compares signatures
 * before the call. Timers call in with an int count, so a finish handler has to take one int.
 */
#include "engine/persistence/timers/handlers_holder.h"

#include "engine/core/logger.h"
#include "platform/types/type.h"

#include <memory>

namespace OrvelEngine
{

namespace
{

std::shared_ptr<HandlersHolder> instance;

} // namespace

void HandlersHolder::Describe(Type<HandlersHolder>& type)
{
    type.StaticProperty("Instance", &HandlersHolder::Instance)
        .Method("AddHandler", [](HandlersHolder& self, const std::string& name,
                                 const Callback<void(int)>& handler) { self.AddHandler(name, handler); })
        .Method("RemoveHandler", [](HandlersHolder& self, const std::string& name) { self.RemoveHandler(name); })
        .Method("CallAction", &HandlersHolder::CallAction<int>, {1});
}

HandlersHolder* HandlersHolder::Instance()
{
    if (!instance)
    {
        instance = std::make_shared<HandlersHolder>();
    }
    return instance.get();
}

void HandlersHolder::DestroyObject()
{
    instance.reset();
}

void HandlersHolder::Add(const std::string& handlerName, Handler handler)
{
    // A new name gets an empty slot, whose callback tests false like one whose owner is gone, so
    // both are filled below.
    Handler& slot = handlers[handlerName];
    if (slot.callback)
    {
        EngineLog.Error("Handler with name '" + handlerName + "' already exists!");
        return;
    }
    slot = std::move(handler);
}

void HandlersHolder::RemoveHandler(const std::string& handlerName)
{
    if (handlers.erase(handlerName) == 0)
    {
        EngineLog.Error("Handler with name '" + handlerName + "' is not exists!");
    }
}

void HandlersHolder::RemoveHandler(const std::string& handlerName, const Object* owner)
{
    if (const Handler* handler = FindValue(handlers, handlerName); handler && handler->callback.Owner() == owner)
    {
        handlers.erase(handlerName);
    }
}

CallbackBase HandlersHolder::Find(std::string_view handlerName, const std::type_info& shape) const
{
    const Handler* handler = FindValue(handlers, handlerName);
    if (handler == nullptr)
    {
        return {};
    }
    // Compared before the callback is tested, so a wrong signature throws even when the owner is
    // gone.
    if (*handler->shape != shape)
    {
        throw std::bad_cast();
    }
    // Returned by value, so a handler may remove its own entry while it runs.
    return handler->callback;
}

} // namespace OrvelEngine

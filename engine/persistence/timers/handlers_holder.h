#pragma once

#include "engine/core/destroy_object.h"
#include "engine/core/vocabulary.h"
#include "platform/core/callback.h"
#include "platform/text/maps.h"

#include <string>
#include <string_view>
#include <typeinfo>

namespace OrvelEngine
{

/// Callbacks by name, so that a stored timer can name what is to happen at its finish. A handler whose owner is gone
/// counts as not registered.
class HandlersHolder final : public IDestroyObject
{
public:
    static void Describe(Type<HandlersHolder>& type);

    /// Created on first use.
    static HandlersHolder* Instance();
    void DestroyObject() override;

    /// A timer's handler. It is given the number of finishes since it was last called.
    void AddHandler(const std::string& handlerName, const Callback<void(int)>& handler)
    {
        Add(handlerName, {handler, &typeid(handler)});
    }

    template <class... Arguments>
    void AddHandler(const std::string& handlerName, const Callback<void(Arguments...)>& handler)
    {
        Add(handlerName, {handler, &typeid(handler)});
    }

    /// For scripts, whose handlers have no owner to name.
    void RemoveHandler(const std::string& handlerName);
    /// Removes the handler of that name only when `owner` registered it: an owner that outlives its run may go after
    /// the next run's owner has registered the same name.
    void RemoveHandler(const std::string& handlerName, const Object* owner);

    /// False when there is no such handler. Throws std::bad_cast when it takes other arguments.
    template <class... Arguments>
    bool CallAction(std::string_view handlerName, Arguments... arguments)
    {
        using Shape = Callback<void(Arguments...)>;
        const CallbackBase handler = Find(handlerName, typeid(Shape));
        const bool found = static_cast<bool>(handler);
        Shape::Call(handler, std::move(arguments)...);
        return found;
    }

private:
    struct Handler
    {
        CallbackBase callback;
        const std::type_info* shape = nullptr;
    };

    void Add(const std::string& handlerName, Handler handler);
    CallbackBase Find(std::string_view handlerName, const std::type_info& shape) const;

    StringMap<Handler> handlers;
};

} // namespace OrvelEngine

#pragma once

#include "engine/core/vocabulary.h"
#include "platform/core/object.h"

#include <concepts>
#include <cstddef>
#include <memory>
#include <string>
#include <typeinfo>
#include <variant>

namespace OrvelEngine::ResourceSystem
{

/// Who holds a reference to a resource: usually `this`. Objects are told apart by identity and texts by value.
/// A recipient keeps nothing alive, and a stored one can still unload what it holds after its object is gone.
class Recipient
{
public:
    /// Nobody.
    Recipient() = default;
    Recipient(std::nullptr_t) {}

    template <class T>
    Recipient(const T* holder)
    {
        if (!holder)
        {
            return;
        }
        holderType = &typeid(*holder);
        if constexpr (std::derived_from<T, Object>)
        {
            identity = holder->AliveFlag();
        }
        else
        {
            identity = static_cast<const void*>(holder);
        }
    }

    template <class T>
    Recipient(const std::shared_ptr<T>& holder) : Recipient(holder.get())
    {
    }

    template <class T>
    Recipient(const Ref<T>& holder) : Recipient(holder.Get())
    {
    }

    Recipient(std::string name) : identity(std::move(name)) {}
    Recipient(const char* name) : identity(std::string(name)) {}

    explicit operator bool() const { return !std::holds_alternative<std::monostate>(identity); }
    bool operator==(const Recipient& other) const { return identity == other.identity; }
    bool operator<(const Recipient& other) const { return identity < other.identity; }

    /// The text, or the object's class.
    std::string ToString() const;

private:
    /// An Object is known by its alive flag, which, unlike its address, no later object can come to share.
    std::variant<std::monostate, std::shared_ptr<const bool>, const void*, std::string> identity;
    const std::type_info* holderType = nullptr;
};

} // namespace OrvelEngine::ResourceSystem

#pragma once

#include <concepts>
#include <cstddef>
#include <memory>
#include <string>
#include <typeinfo>

namespace Platform
{

template <class T>
class Type;

/// The root of everything that can be held weakly, own a callback or be seen by scripts. Classes and interfaces
/// derive from it with `public virtual`, so that an object has one identity however it is reached.
class Object : public std::enable_shared_from_this<Object>
{
public:
    Object() = default;
    /// A copy is another object: handles to the source do not follow it.
    Object(const Object&) noexcept : std::enable_shared_from_this<Object>() {}
    Object& operator=(const Object&) noexcept { return *this; }
    virtual ~Object();

    /// The full class name, unless overridden.
    virtual std::string ToString() const;

    /// A flag that outlives the object and turns false when it goes. Use Ref rather than this.
    std::shared_ptr<const bool> AliveFlag() const;

protected:
    /// Makes every handle read as null now, ahead of the destructors.
    void Expire();

private:
    mutable std::shared_ptr<bool> alive;
};

/// A class's name with its namespaces, joined by dots: "OrvelEngine.Windows.WindowAbstract".
std::string FullClassName(const std::type_info& type);
/// A class's name alone: "WindowAbstract".
std::string SimpleClassName(const std::type_info& type);

[[noreturn]] void ThrowNullRef();

/// A weak handle that reads as null once its object is gone. Following a null one throws.
template <class T>
class Ref
{
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : object(object), alive(object ? static_cast<const Object*>(object)->AliveFlag() : nullptr) {}

    template <class U>
        requires std::convertible_to<U*, T*>
    Ref(const Ref<U>& other) : Ref(other.Get())
    {
    }

    template <class U>
        requires std::convertible_to<U*, T*>
    Ref(const std::shared_ptr<U>& shared) : Ref(shared.get())
    {
    }

    T* Get() const { return alive && *alive ? object : nullptr; }
    operator T*() const { return Get(); }
    T& operator*() const { return *operator->(); }

    T* operator->() const
    {
        T* result = Get();
        if (!result)
        {
            ThrowNullRef();
        }
        return result;
    }

    /// True when the handle was given an object and that object is gone.
    bool IsExpired() const { return alive && !*alive; }

private:
    T* object = nullptr;
    std::shared_ptr<const bool> alive;
};

/// Shares ownership of an object that a std::shared_ptr already holds; null for any other.
template <class T>
std::shared_ptr<T> SharedFrom(T* object)
{
    auto holder = object ? object->weak_from_this().lock() : nullptr;
    return holder ? std::shared_ptr<T>(holder, object) : nullptr;
}

} // namespace Platform

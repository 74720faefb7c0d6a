/*
 * Keeps the shared flag that tells weak handles whether an object still exists, and turns type
 * information into dotted class names. The flag is made on first request and set false by Expire
 * or the destructor, whichever comes first.
 */
#include "platform/core/object.h"

#include "platform/core/block_pool.h"
#include "platform/core/console.h"
#include "platform/core/guarded.h"

#include <cstdlib>
#include <cxxabi.h>
#include <stdexcept>

namespace Platform
{

Object::~Object()
{
    if (alive)
    {
        *alive = false;
    }
}

std::string Object::ToString() const
{
    return FullClassName(typeid(*this));
}

std::shared_ptr<const bool> Object::AliveFlag() const
{
    if (!alive)
    {
        // From the block pool: every object handed to a script has one, and many live a frame.
        alive = std::allocate_shared<bool>(PoolAllocator<bool>(), true);
    }
    return alive;
}

void Object::Expire()
{
    // Creating the flag first matters when no handle exists yet: one made later then finds a false
    // flag instead of a fresh true one.
    AliveFlag();
    *alive = false;
}

std::string FullClassName(const std::type_info& type)
{
    const std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr), &std::free);
    std::string name = demangled ? demangled.get() : type.name();

    constexpr std::string_view unnamed = "(anonymous namespace)::";
    for (std::size_t at; (at = name.find(unnamed)) != std::string::npos;)
    {
        name.erase(at, unnamed.size());
    }
    for (std::size_t at; (at = name.find("::")) != std::string::npos;)
    {
        name.replace(at, 2, ".");
    }
    return name;
}

std::string SimpleClassName(const std::type_info& type)
{
    const std::string name = FullClassName(type);
    // Searching back from the first '<' skips dots in template arguments, so "A.Box<B.C>" gives
    // "Box<B.C>". Without a dot, rfind's npos plus one wraps to 0 and the whole name is kept.
    return name.substr(name.rfind('.', name.find('<')) + 1);
}

void ThrowNullRef()
{
    throw std::logic_error("Use of an object that is missing or was destroyed");
}

void LogException(const std::exception& exception)
{
    Console::Exception(exception);
}

} // namespace Platform

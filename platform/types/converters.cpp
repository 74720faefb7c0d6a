/*
 * Holds the conversion steps that need no template parameter, so that the converters in the header
 * can share them. Name scopes form a stack behind one static pointer: building a scope puts it on
 * top and destroying it restores the outer one, so scopes must end in reverse order.
 */
#include "platform/types/value.h"

namespace Platform
{
namespace
{

NameScope* currentScope = nullptr;

} // namespace

NameScope::NameScope() : outer(std::exchange(currentScope, this)) {}

NameScope::~NameScope()
{
    currentScope = outer;
}

NameScope* NameScope::Current()
{
    return currentScope;
}

namespace ValueDetail
{

Object* ResolveObject(const Value& value, NameScope::Test test)
{
    if (value.IfText() && currentScope)
    {
        return currentScope->FindObject(*value.IfText(), test);
    }
    return test(value.IfObject()) ? value.IfObject() : nullptr;
}

Value ResolveOrConvert(const Value& value, NameScope::Test test, const std::type_info& type)
{
    return test(value.IfObject()) ? value : TypeRegistry::Get(type).Convert(value);
}

std::optional<std::int64_t> ToInteger(const Value& value)
{
    if (value.IfInteger())
    {
        return *value.IfInteger();
    }
    constexpr double Limit = 0x1p63;
    const double* number = value.IfFloat();
    // The range is half open: -2^63 fits, but 2^63 does not, and casting it would be undefined.
    // 3.0 gives 3, 3.5 gives nothing, and NaN fails the first comparison.
    if (number && *number == std::trunc(*number) && *number >= -Limit && *number < Limit)
    {
        return static_cast<std::int64_t>(*number);
    }
    return std::nullopt;
}

std::optional<std::int64_t> ToEnumNumber(const Value& value, const TypeInfo& type)
{
    if (const EnumValue* typed = value.IfEnum())
    {
        // An enum value of another type is refused, whatever its number.
        return typed->type == &type ? std::optional(typed->number) : std::nullopt;
    }
    if (const std::string* name = value.IfText())
    {
        return EnumDetail::ValueOf(type.Enumerators(), *name, false);
    }
    return value.IfInteger() ? std::optional(*value.IfInteger()) : std::nullopt;
}

Value CallLogged(Callable& function, std::span<const Value> arguments)
{
    std::vector<Value> results;
    Guarded([&] { results = function.Call(arguments); });
    return results.empty() ? Value() : std::move(results.front());
}

} // namespace ValueDetail
} // namespace Platform

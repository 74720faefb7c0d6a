#pragma once

// Reading what types and enumerations say about themselves.

#include "engine/core/vocabulary.h"
#include "platform/types/member.h"
#include "platform/types/type_info.h"

#include <string>
#include <utility>
#include <vector>

namespace OrvelEngine
{
namespace Utils
{

/// The described types annotated with a T, which is a constant under T's name, own or inherited:
/// `type.Constant("ScriptOrder", ScriptOrder(10))`. With `filterType`, only the types that derive from it.
template <class T>
std::vector<std::pair<const TypeInfo*, T>> GetTypesWithAttribute(const TypeInfo* filterType = nullptr)
{
    std::vector<std::pair<const TypeInfo*, T>> annotated;
    for (const TypeInfo* type : TypeRegistry::All())
    {
        const Member* annotation = type->FindMember(TypeOf<T>().Name());
        if (annotation && annotation->constant && (!filterType || type->DerivesFrom(*filterType)))
        {
            annotated.emplace_back(type, annotation->constant->Get<T>());
        }
    }
    return annotated;
}

} // namespace Utils

namespace OrvelEngineExtensions
{

/// What a function `DescriptionOf(E)` beside the enumeration says of the member; failing that, the member's name.
template <class E>
std::string GetDescription(E value)
{
    std::string description;
    if constexpr (requires { DescriptionOf(value); })
    {
        description = DescriptionOf(value);
    }
    return description.empty() ? EnumName(value) : description;
}

} // namespace OrvelEngineExtensions
} // namespace OrvelEngine

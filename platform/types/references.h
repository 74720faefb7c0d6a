#pragma once

#include "platform/types/type.h"

namespace Platform
{

/// Which references a template must bind. Every field that takes the name of a node or of a template is needed, unless
/// the description of its class says that it can do without:
///
///     type.Field("icon", &Badge::icon).Field("caption", &Badge::caption);
///     References::Optional(type, {"caption"});
///
/// A class inherits what its bases say and may overrule it. The content test holds all templates to this.
class References
{
public:
    using Fields = std::initializer_list<std::string_view>;

    template <class T>
    static void Optional(Type<T>& type, Fields fields)
    {
        Mark(type, fields, true);
    }

    /// For inherited fields that are optional in the base.
    template <class T>
    static void Required(Type<T>& type, Fields fields)
    {
        Mark(type, fields, false);
    }

    static bool IsOptional(const TypeInfo& type, std::string_view field)
    {
        const Member* mark = type.FindMember(MarkOf(field));
        return mark && mark->Get(nullptr).Get<bool>();
    }

private:
    static std::string MarkOf(std::string_view field) { return "__optional " + std::string(field); }

    template <class T>
    static void Mark(Type<T>& type, Fields fields, bool optional)
    {
        for (const std::string_view field : fields)
        {
            type.Constant(MarkOf(field), optional);
        }
    }
};

} // namespace Platform

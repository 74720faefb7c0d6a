/*
 * Converts database values to script values and back, folding the narrow number kinds into the
 * wide ones: an Int32 of 5 goes out as an integer and comes back as an Int64.
 */
#include "engine/persistence/script_values.h"

namespace Platform
{

using OrvelEngine::DbValue;

Value ValueConverter<DbValue>::To(const DbValue& source)
{
    using enum DbValue::Kind;
    switch (source.GetKind())
    {
    case Boolean:
        return *source.GetIf<bool>();
    case Int32:
    case Int64:
        return *source.As<std::int64_t>();
    case Single:
    case Double:
        return *source.As<double>();
    case String:
        return *source.GetIf<std::string>();
    case Blob:
        // The bytes become a text of the same length, so `From` later gives a String and not a
        // Blob.
        return std::string(source.GetIf<DbValue::Blob>()->begin(), source.GetIf<DbValue::Blob>()->end());
    case Null:
        break;
    }
    return {};
}

std::optional<DbValue> ValueConverter<DbValue>::From(const Value& value)
{
    if (const bool* flag = value.IfBool())
    {
        return DbValue(*flag);
    }
    if (const std::int64_t* integer = value.IfInteger())
    {
        return DbValue(*integer);
    }
    if (const double* number = value.IfFloat())
    {
        return DbValue(*number);
    }
    if (const std::string* text = value.IfText())
    {
        return DbValue(*text);
    }
    // A null becomes a present `DbValue` that is null, which differs from no result.
    return value.IsNull() ? std::optional<DbValue>(std::in_place) : std::nullopt;
}

} // namespace Platform

#include "platform/json/json.h"

#include "platform/text/strings.h"

#include <stdexcept>

namespace Platform
{
namespace
{

/// Copying and writing a tree recurse, so outside input must not be able to nest without limit.
constexpr int MaxDepth = 256;

bool CheckDepth(int depth, Json::parse_event_t /*event*/, Json& /*value*/)
{
    if (depth > MaxDepth)
    {
        throw std::length_error("The JSON text is nested too deeply");
    }
    return true;
}

} // namespace

Result<Json> ParseJson(std::string_view text)
{
    try
    {
        return Json::parse(text, CheckDepth, /*allow_exceptions=*/true, /*ignore_comments=*/true);
    }
    catch (const std::exception& exception)
    {
        return Failure{exception.what()};
    }
}

std::string DumpJson(const Json& json, int indent)
{
    return json.dump(indent, ' ', /*ensure_ascii=*/false, Json::error_handler_t::replace);
}

const Json* FindJsonMember(const Json& object, std::string_view name)
{
    if (!object.is_object())
    {
        return nullptr;
    }
    const Json* similar = nullptr;
    for (const auto& [key, value] : object.get_ref<const Json::object_t&>())
    {
        if (key == name)
        {
            return &value;
        }
        if (similar == nullptr && Strings::EqualsIgnoreCase(key, name))
        {
            similar = &value;
        }
    }
    return similar;
}

} // namespace Platform

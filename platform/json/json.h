#pragma once

#include "platform/json/json_fwd.h"
#include "platform/types/result.h"

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace Platform
{

/// Use these two instead of Json::parse and Json::dump, which are slow to compile and throw.
/// Comments and a byte order mark are accepted; very deep nesting is refused.
Result<Json> ParseJson(std::string_view text);
/// Compact unless an indent is given. Malformed UTF-8 is replaced.
std::string DumpJson(const Json& json, int indent = -1);

/// The member of that name, or else one that differs only in case. Null when there is none or `object`
/// is no object.
const Json* FindJsonMember(const Json& object, std::string_view name);

} // namespace Platform

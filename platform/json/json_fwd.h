#pragma once

#include <nlohmann/json_fwd.hpp>

namespace Platform
{

/// A JSON tree whose objects keep their member order. Headers include this file; sources include json.h.
using Json = nlohmann::ordered_json;

class JsonMapper;

} // namespace Platform

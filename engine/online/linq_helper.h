#pragma once

#include "engine/core/vocabulary.h"
#include "platform/json/json_fwd.h"

#include <string>
#include <utility>
#include <vector>

namespace OrvelEngine::Services::Models::LinqHelper
{

/// Flattens a JSON tree into (path, text) pairs in document order: dotted names for nested objects, an index in
/// brackets for array elements. Null leaves, empty objects and empty arrays give nothing; flags read "True" and
/// "False".
std::vector<std::pair<std::string, std::string>> ToKeyValue(const Json& tree);

} // namespace OrvelEngine::Services::Models::LinqHelper

#pragma once

#include "platform/types/result.h"

#include <string>
#include <string_view>

namespace OrvelEngine::Services
{

/// Standard Base64, padded.
std::string Base64Encode(std::string_view bytes);
/// The bytes of a padded standard Base64 text; a text of another length or with other characters fails.
Platform::Result<std::string> Base64Decode(std::string_view text);

} // namespace OrvelEngine::Services

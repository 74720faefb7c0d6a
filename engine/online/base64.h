#pragma once

#include <string>
#include <string_view>

namespace OrvelEngine::Services
{

/// Standard Base64, padded.
std::string Base64Encode(std::string_view bytes);

} // namespace OrvelEngine::Services

#pragma once

#include <string>
#include <string_view>

namespace OrvelEngine::Video
{

/// The path of a file's copy for a language: each "GameData", in any case, becomes "Languages/" and the code.
std::string LanguagePath(std::string_view path, std::string_view language);

} // namespace OrvelEngine::Video

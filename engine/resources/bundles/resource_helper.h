#pragma once

#include "engine/core/vocabulary.h"
#include "platform/routines/routine.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// Text assets of the bundles, read as lists of lines.
namespace OrvelEngine::ResourceSystem::ResourceHelper
{

/// The lines that are not empty, untrimmed.
std::vector<std::string> SplitTextToLines(std::string_view text);

/// Nothing for an asset that is missing or has no line.
std::optional<std::vector<std::string>> ReadStringsList(const std::string& path, bool showLog = true);
Routine<std::optional<std::vector<std::string>>> ReadStringAsync(std::string path);

} // namespace OrvelEngine::ResourceSystem::ResourceHelper

#pragma once

#include "platform/text/maps.h"

#include <map>
#include <string>

namespace OrvelEngine
{

/// Texts by key, sorted and found without regard to case.
using IgnoreCaseStringsSortedDictionary = std::map<std::string, std::string, Platform::IgnoreCaseLess>;

} // namespace OrvelEngine

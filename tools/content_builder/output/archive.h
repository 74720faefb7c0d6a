#pragma once

#include <map>
#include <string>

#include "tools/content_builder/files.h"

namespace Content
{

/// The files of an archive, by name.
using Entries = std::map<std::string, Bytes>;

/// A ZIP archive. Nothing is compressed, so that the game can read archives inside archives in place, and the same
/// entries always give the same bytes.
Bytes Zip(const Entries& entries);

} // namespace Content

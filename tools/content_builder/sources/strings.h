#pragma once

#include "tools/content_builder/output/archive.h"
#include "tools/content_builder/sources/source_tree.h"

namespace Content
{

/// The files of strings/ by asset path. Files whose names agree up to the first dot are joined into one. Stops at a
/// line that the game would reject, a key given twice, and a translation of a key that the default language lacks.
Entries CollectStrings(const SourceTree& tree);

} // namespace Content

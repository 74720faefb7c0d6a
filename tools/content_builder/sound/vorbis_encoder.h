#pragma once

#include "tools/content_builder/files.h"
#include "tools/content_builder/sound/synthesiser.h"

namespace Content
{

/// The recording as an Ogg Vorbis file of exactly its length.
Bytes EncodeVorbis(const Recording& recording);

} // namespace Content

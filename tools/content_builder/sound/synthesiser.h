#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "tools/content_builder/sound/score.h"

namespace Content
{

constexpr int SampleRate = 44100;

/// Left and right samples from -1 to 1.
using Recording = std::vector<glm::vec2>;

/// Plays a score. A loop is exactly as long as its score, and what rings on at its end is heard over its beginning.
/// Any other sound lasts until it has died away.
Recording Synthesise(const Score& score);

} // namespace Content

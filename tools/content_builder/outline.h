#pragma once

#include <glm/vec2.hpp>

#include <vector>

#include "tools/content_builder/art/bitmap.h"

namespace Content
{

/// The outline that takes taps on a sprite: the convex hull of its clearly opaque pixels, in whole units from its
/// lower left corner, counter-clockwise. Empty for a sprite with no such pixel.
std::vector<glm::ivec2> TraceOutline(const Bitmap& bitmap, int pixelsPerUnit);

} // namespace Content

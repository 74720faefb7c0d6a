#pragma once

#include <functional>
#include <string>

namespace Testing
{

/// The bytes of a JPEG of `width` by `height` pixels, grey (one byte a pixel) or RGBA (four), at a quality from 1 to
/// 100, whose rows top first `row` gives; rows are asked for one at a time, so a large picture needs no large buffer.
std::string EncodeJpeg(int width, int height, bool grey, int quality,
                       const std::function<const unsigned char*(int y)>& row);

} // namespace Testing

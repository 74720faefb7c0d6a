#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "tools/content_builder/files.h"

namespace Content
{

/// Red, green, blue and alpha from 0 to 1, the colours multiplied by alpha.
using Pixel = glm::vec4;

/// A picture in memory. Rows count from the top.
struct Bitmap
{
    int width = 0;
    int height = 0;
    std::vector<Pixel> pixels;

    Bitmap() = default;
    /// A transparent picture.
    Bitmap(int width, int height) : width(width), height(height), pixels(static_cast<size_t>(width) * height, Pixel(0))
    {
    }

    Pixel& At(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }
    const Pixel& At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
    /// Beyond the picture, the nearest pixel of its edge.
    const Pixel& Nearest(int x, int y) const;

    /// Paints `top` over this picture with its corner at (left, upper), cut to fit.
    void Draw(const Bitmap& top, int left, int upper);
    Bitmap Resized(int newWidth, int newHeight) const;
};

Bitmap DecodeWebp(std::string_view bytes);
Bitmap DecodePng(std::string_view bytes);
/// The size of a PNG picture, without decoding it.
glm::ivec2 PngSize(std::string_view bytes);
Bytes EncodePng(const Bitmap& bitmap);
/// The picture at half its size, as the game halves double-density art for a lower display: each colour multiplied by
/// alpha in bytes, rounded, then each square of four averaged, rounded. The PNG picture holds those bytes as they are.
/// Empty for a picture that the game keeps whole: one of an odd side, or under 64 pixels on a side.
Bytes HalvedPng(std::string_view png);
/// Whether a picture of this size has a halved copy.
bool IsHalvable(glm::ivec2 size);

} // namespace Content

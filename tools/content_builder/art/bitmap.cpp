/*
 * Converts pictures between encoded PNG or WebP bytes and the floating-point, alpha-multiplied
 * pixels that the drawing code works on. The decoders fill a byte buffer and pass it through
 * FromStored; EncodePng goes back through ToStored. Each PNG read starts with BeginPng, which
 * leaves libpng state open until the read is finished or freed. HalvedPng stays in bytes from
 * start to end and never makes a Bitmap. Damaged input and failed encoding throw
 * std::runtime_error.
 */
#include "tools/content_builder/art/bitmap.h"

#include <algorithm>
#include <stdexcept>

#include <glm/common.hpp>
#include <glm/ext/vector_uint4_sized.hpp>
#include <png.h>
#include <stb_image_resize.h>
#include <webp/decode.h>

namespace Content
{

namespace
{

/// A pixel as files hold it: bytes, the colours not multiplied by alpha.
using StoredPixel = glm::u8vec4;

constexpr float ByteMax = 255;

Bitmap FromStored(const std::vector<StoredPixel>& stored, int width, int height)
{
    Bitmap bitmap(width, height);
    std::ranges::transform(stored, bitmap.pixels.begin(), [](StoredPixel bytes) {
        const Pixel pixel = Pixel(bytes) / ByteMax;
        // Red 255 at alpha 51 becomes 0.2 here: full red, multiplied by an alpha of 0.2.
        return pixel * Pixel(pixel.a, pixel.a, pixel.a, 1);
    });
    return bitmap;
}

StoredPixel ToStored(const Pixel& pixel)
{
    // Alpha that would round to byte 0 has no colour worth keeping, and returning here also keeps
    // the division below away from zero.
    if (pixel.a * ByteMax < 0.5f)
    {
        return StoredPixel(0);
    }
    // Undoes the multiplication, then rounds by adding a half before the cast cuts the fraction:
    // red 0.25 at alpha 0.5 is stored as 128, and so is the alpha.
    return StoredPixel(glm::clamp(pixel / Pixel(pixel.a, pixel.a, pixel.a, 1), 0.0f, 1.0f) * ByteMax + 0.5f);
}

// On success the caller owns the open image and must end it with png_image_finish_read or
// png_image_free.
png_image BeginPng(std::string_view bytes)
{
    png_image image{.version = PNG_IMAGE_VERSION};
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()))
    {
        throw std::runtime_error(std::string("damaged PNG picture: ") + image.message);
    }
    return image;
}

} // namespace

const Pixel& Bitmap::Nearest(int x, int y) const
{
    return At(std::clamp(x, 0, width - 1), std::clamp(y, 0, height - 1));
}

void Bitmap::Draw(const Bitmap& top, int left, int upper)
{
    // The bounds are clipped before the loop, so a negative corner is fine: with `left` at -3,
    // column 0 takes column 3 of `top`.
    for (int y = std::max(upper, 0); y < std::min(upper + top.height, height); ++y)
    {
        for (int x = std::max(left, 0); x < std::min(left + top.width, width); ++x)
        {
            const Pixel& over = top.At(x - left, y - upper);
            // The colours in `over` already carry their alpha, so only what lies beneath is
            // scaled: alpha 0.25 over an opaque pixel gives 0.25 + 0.75 = 1.
            At(x, y) = over + At(x, y) * (1 - over.a);
        }
    }
}

Bitmap Bitmap::Resized(int newWidth, int newHeight) const
{
    if (newWidth == width && newHeight == height)
    {
        return *this;
    }
    Bitmap resized(newWidth, newHeight);
    // A stride of 0 means tightly packed rows. All four channels are filtered alike, which suits
    // colours multiplied by alpha: transparent pixels add no tint at edges.
    stbir_resize_float(&pixels[0].r, width, height, 0, &resized.pixels[0].r, newWidth, newHeight, 0, Pixel::length());
    for (Pixel& pixel : resized.pixels)
    {
        // No colour may exceed its alpha, so red 0.45 at alpha 0.4 comes down to 0.4.
        pixel = glm::clamp(pixel, 0.0f, std::clamp(pixel.a, 0.0f, 1.0f)); // The filter overshoots at hard edges.
    }
    return resized;
}

Bitmap DecodeWebp(std::string_view bytes)
{
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
    int width = 0;
    int height = 0;
    // If the header cannot be read, both sides stay 0, the buffer is empty and the check below
    // throws.
    WebPGetInfo(data, bytes.size(), &width, &height);
    std::vector<StoredPixel> stored(static_cast<size_t>(width) * height);
    if (stored.empty() || !WebPDecodeRGBAInto(data, bytes.size(), &stored[0].r, stored.size() * sizeof(StoredPixel),
                                              width * static_cast<int>(sizeof(StoredPixel))))
    {
        throw std::runtime_error("damaged WebP picture");
    }
    return FromStored(stored, width, height);
}

Bitmap DecodePng(std::string_view bytes)
{
    png_image image = BeginPng(bytes);
    image.format = PNG_FORMAT_RGBA;
    std::vector<StoredPixel> stored(static_cast<size_t>(image.width) * image.height);
    // Finishing the read also releases the libpng state, whether it succeeds or fails.
    if (!png_image_finish_read(&image, nullptr, stored.data(), 0, nullptr))
    {
        throw std::runtime_error(std::string("damaged PNG picture: ") + image.message);
    }
    return FromStored(stored, static_cast<int>(image.width), static_cast<int>(image.height));
}

glm::ivec2 PngSize(std::string_view bytes)
{
    png_image image = BeginPng(bytes);
    // Nothing finishes this read, so the state is freed by hand; the width and height remain in
    // the struct.
    png_image_free(&image);
    return {image.width, image.height};
}

bool IsHalvable(glm::ivec2 size)
{
    constexpr int SmallestSide = 64;
    // Even sides let every pixel fall into a whole square of four: 64 x 66 passes, 65 x 128 does
    // not.
    return std::min(size.x, size.y) >= SmallestSide && size.x % 2 == 0 && size.y % 2 == 0;
}

Bytes HalvedPng(std::string_view png)
{
    png_image image = BeginPng(png);
    image.format = PNG_FORMAT_RGBA;
    const int width = static_cast<int>(image.width);
    const int height = static_cast<int>(image.height);
    if (!IsHalvable({width, height}))
    {
        // This early return skips the finishing read that would otherwise release the image.
        png_image_free(&image);
        return {};
    }
    std::vector<StoredPixel> stored(static_cast<size_t>(width) * height);
    if (!png_image_finish_read(&image, nullptr, stored.data(), 0, nullptr))
    {
        throw std::runtime_error(std::string("damaged PNG picture: ") + image.message);
    }
    // In whole numbers, as the game does it, so that the copy holds exactly what the game would make.
    const auto scale = [](unsigned value, unsigned factor) { return (value * factor + 127) / 255; };
    // Value 200 at alpha 128 gives (25600 + 127) / 255 = 100. From here on the bytes are
    // multiplied by alpha, so putting the result through DecodePng would multiply them a second
    // time.
    for (StoredPixel& pixel : stored)
    {
        pixel = pixel.a == 0
                    ? StoredPixel(0)
                    : StoredPixel(scale(pixel.r, pixel.a), scale(pixel.g, pixel.a), scale(pixel.b, pixel.a), pixel.a);
    }
    std::vector<StoredPixel> halved(static_cast<size_t>(width / 2) * (height / 2));
    for (int y = 0; y < height / 2; ++y)
    {
        const StoredPixel* upper = &stored[static_cast<size_t>(y) * 2 * width];
        const StoredPixel* lower = upper + width;
        for (int x = 0; x < width / 2; ++x, upper += 2, lower += 2)
        {
            // Widened first, since four bytes can add up to 1020. The added 2 rounds halves up:
            // 10, 10, 11 and 11 give 44 / 4 = 11.
            const glm::uvec4 sum = glm::uvec4(upper[0]) + glm::uvec4(upper[1]) + glm::uvec4(lower[0]) +
                                   glm::uvec4(lower[1]) + glm::uvec4(2);
            halved[static_cast<size_t>(y) * (width / 2) + x] = StoredPixel(sum / 4u);
        }
    }
    png_image half{.version = PNG_IMAGE_VERSION,
                   .width = static_cast<png_uint_32>(width / 2),
                   .height = static_cast<png_uint_32>(height / 2),
                   .format = PNG_FORMAT_RGBA};
    // An upper bound for the encoded size; the write replaces it with the length actually used, to
    // which the result is cut.
    png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(half);
    Bytes bytes(size, '\0');
    if (!png_image_write_to_memory(&half, bytes.data(), &size, 0, halved.data(), 0, nullptr))
    {
        throw std::runtime_error(std::string("cannot encode a picture: ") + half.message);
    }
    return bytes.substr(0, size);
}

Bytes EncodePng(const Bitmap& bitmap)
{
    std::vector<StoredPixel> stored(bitmap.pixels.size());
    std::ranges::transform(bitmap.pixels, stored.begin(), ToStored);

    png_image image{.version = PNG_IMAGE_VERSION,
                    .width = static_cast<png_uint_32>(bitmap.width),
                    .height = static_cast<png_uint_32>(bitmap.height),
                    .format = PNG_FORMAT_RGBA};
    png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(image);
    Bytes bytes(size, '\0');
    if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, stored.data(), 0, nullptr))
    {
        throw std::runtime_error(std::string("cannot encode a picture: ") + image.message);
    }
    return bytes.substr(0, size);
}

} // namespace Content

#include "platform/graphics/bitmap.h"

#include <csetjmp>
#include <cstdio>
#include <fstream>

#include <jpeglib.h>
#include <png.h>
#include <webp/decode.h>

namespace Platform
{
namespace
{

constexpr int BytesPerPixel = sizeof(Color32);

bool IsUsableSize(std::int64_t width, std::int64_t height)
{
    return width > 0 && height > 0 && width <= MaxImageSide && height <= MaxImageSide;
}

/// The row stride with which libpng walks a bitmap from its last row to its first.
png_int_32 BottomUpStride(const Bitmap& bitmap)
{
    return -bitmap.width * BytesPerPixel;
}

/// libjpeg reports failure by a long jump, so all that needs cleaning up lives in this object and none of it in the
/// frame that the jump returns to.
class JpegDecoder
{
public:
    JpegDecoder()
    {
        info.err = jpeg_std_error(&errors);
        info.client_data = this;
        errors.error_exit = [](j_common_ptr common) {
            std::longjmp(static_cast<JpegDecoder*>(common->client_data)->failure, 1);
        };
        errors.output_message = [](j_common_ptr) {};
    }

    ~JpegDecoder() { jpeg_destroy_decompress(&info); }

    bool Decode(std::span<const std::uint8_t> bytes, Bitmap& bitmap)
    {
        if (setjmp(failure) != 0)
        {
            return false;
        }
        jpeg_create_decompress(&info);
        jpeg_mem_src(&info, bytes.data(), bytes.size());
        jpeg_read_header(&info, TRUE);
        if (!IsUsableSize(info.image_width, info.image_height))
        {
            return false;
        }
        info.out_color_space = JCS_EXT_RGBA;
        jpeg_start_decompress(&info);
        bitmap = Bitmap(static_cast<int>(info.output_width), static_cast<int>(info.output_height));
        for (int y = bitmap.height - 1; y >= 0; --y)
        {
            JSAMPROW row = &bitmap.At(0, y).r;
            jpeg_read_scanlines(&info, &row, 1);
        }
        jpeg_finish_decompress(&info);
        // Truncated data is only a warning to libjpeg, which fills the rest with grey.
        return errors.num_warnings == 0;
    }

private:
    jpeg_decompress_struct info{};
    jpeg_error_mgr errors{};
    std::jmp_buf failure{};
};

} // namespace

Bitmap::Bitmap(int width, int height, Color32 fill)
    : width(width), height(height), pixels(static_cast<std::size_t>(width) * height, fill)
{
}

std::optional<Bitmap> DecodePng(std::span<const std::uint8_t> bytes)
{
    png_image image{.version = PNG_IMAGE_VERSION};
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()))
    {
        return std::nullopt;
    }
    if (!IsUsableSize(image.width, image.height))
    {
        png_image_free(&image);
        return std::nullopt;
    }
    image.format = PNG_FORMAT_RGBA;
    image.flags |= PNG_IMAGE_FLAG_16BIT_sRGB;
    Bitmap bitmap(static_cast<int>(image.width), static_cast<int>(image.height));
    if (!png_image_finish_read(&image, nullptr, bitmap.pixels.data(), BottomUpStride(bitmap), nullptr))
    {
        return std::nullopt;
    }
    return bitmap;
}

std::optional<Bitmap> DecodeJpeg(std::span<const std::uint8_t> bytes)
{
    Bitmap bitmap;
    JpegDecoder decoder;
    if (!decoder.Decode(bytes, bitmap))
    {
        return std::nullopt;
    }
    return bitmap;
}

std::optional<Bitmap> DecodeWebp(std::span<const std::uint8_t> bytes)
{
    WebPDecoderConfig config;
    if (!WebPInitDecoderConfig(&config) ||
        WebPGetFeatures(bytes.data(), bytes.size(), &config.input) != VP8_STATUS_OK ||
        !IsUsableSize(config.input.width, config.input.height))
    {
        return std::nullopt;
    }
    Bitmap bitmap(config.input.width, config.input.height);
    config.options.flip = 1;
    config.output.colorspace = MODE_RGBA;
    config.output.is_external_memory = 1;
    config.output.u.RGBA = {.rgba = &bitmap.pixels.front().r,
                            .stride = bitmap.width * BytesPerPixel,
                            .size = bitmap.pixels.size() * BytesPerPixel};
    if (WebPDecode(bytes.data(), bytes.size(), &config) != VP8_STATUS_OK)
    {
        return std::nullopt;
    }
    return bitmap;
}

std::optional<Bitmap> DecodeImage(std::span<const std::uint8_t> bytes)
{
    const bool isJpeg = bytes.size() >= 2 && bytes[0] == 0xff && bytes[1] == 0xd8;
    return isJpeg ? DecodeJpeg(bytes) : DecodePng(bytes);
}

std::vector<std::uint8_t> EncodePng(const Bitmap& bitmap)
{
    if (bitmap.pixels.empty())
    {
        return {};
    }
    png_image image{.version = PNG_IMAGE_VERSION,
                    .width = static_cast<png_uint_32>(bitmap.width),
                    .height = static_cast<png_uint_32>(bitmap.height),
                    .format = PNG_FORMAT_RGBA};
    png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(image);
    std::vector<std::uint8_t> bytes(size);
    if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, bitmap.pixels.data(), BottomUpStride(bitmap),
                                   nullptr))
    {
        return {};
    }
    bytes.resize(size);
    return bytes;
}

bool SavePng(const Bitmap& bitmap, const std::filesystem::path& file)
{
    const std::vector<std::uint8_t> bytes = EncodePng(bitmap);
    if (bytes.empty())
    {
        return false;
    }
    std::ofstream stream(file, std::ios::binary);
    stream.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    stream.close();
    return stream.good();
}

void HalvePixels(std::vector<Color32>& pixels, int width, int height)
{
    Color32* target = pixels.data();
    for (int y = 0; y < height; y += 2)
    {
        const Color32* low = &pixels[static_cast<std::size_t>(y) * width];
        const Color32* high = low + width;
        for (int x = 0; x < width; x += 2, low += 2, high += 2)
        {
            const auto mean = [=](std::uint8_t Color32::* channel) {
                return static_cast<std::uint8_t>(
                    (low[0].*channel + low[1].*channel + high[0].*channel + high[1].*channel + 2) / 4);
            };
            *target++ = {mean(&Color32::r), mean(&Color32::g), mean(&Color32::b), mean(&Color32::a)};
        }
    }
}

} // namespace Platform

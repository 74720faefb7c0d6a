#include "platform/graphics/bitmap.h"

#include <algorithm>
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

/// Reads the rows of a plain PNG one by one. libpng reports failure by a long jump, so all that needs cleaning up lives
/// in this object and none of it in the frame that the jump returns to.
class PngRowDecoder
{
public:
    PngRowDecoder(std::span<const std::uint8_t> bytes) : rest(bytes)
    {
        png = png_create_read_struct(PNG_LIBPNG_VER_STRING, this, OnError, OnWarning);
        info = png ? png_create_info_struct(png) : nullptr;
    }

    ~PngRowDecoder() { png_destroy_read_struct(&png, &info, nullptr); }

    PngRowDecoder(const PngRowDecoder&) = delete;
    PngRowDecoder& operator=(const PngRowDecoder&) = delete;

    RowDecoding Decode(const std::function<bool(int width, int height)>& onSize,
                       const std::function<void(std::span<const Color32> row)>& onRow)
    {
        if (!info || setjmp(png_jmpbuf(png)) != 0)
        {
            return RowDecoding::Failed;
        }
        png_set_read_fn(png, this, Read);
        png_read_info(png, info);
        const png_uint_32 width = png_get_image_width(png, info);
        const png_uint_32 height = png_get_image_height(png, info);
        const int colorType = png_get_color_type(png, info);
        // Anything else may need a conversion that the whole-picture decoder makes in its own way.
        const bool plain =
            png_get_bit_depth(png, info) == 8 &&
            (colorType == PNG_COLOR_TYPE_RGB || colorType == PNG_COLOR_TYPE_RGB_ALPHA) &&
            png_get_interlace_type(png, info) == PNG_INTERLACE_NONE &&
            png_get_valid(png, info, PNG_INFO_tRNS | PNG_INFO_iCCP) == 0 &&
            (png_get_valid(png, info, PNG_INFO_sRGB) != 0 || png_get_valid(png, info, PNG_INFO_gAMA) == 0);
        if (!IsUsableSize(width, height))
        {
            return RowDecoding::Failed;
        }
        if (!plain || !onSize(static_cast<int>(width), static_cast<int>(height)))
        {
            return RowDecoding::Declined;
        }
        if (colorType == PNG_COLOR_TYPE_RGB)
        {
            png_set_filler(png, 0xff, PNG_FILLER_AFTER);
        }
        png_read_update_info(png, info);
        row.resize(width);
        for (png_uint_32 y = 0; y < height; ++y)
        {
            png_read_row(png, &row.front().r, nullptr);
            onRow(row);
        }
        png_read_end(png, nullptr);
        return RowDecoding::Decoded;
    }

private:
    static void OnError(png_structp png, png_const_charp /*message*/) { png_longjmp(png, 1); }

    static void OnWarning(png_structp /*png*/, png_const_charp /*message*/) {}

    static void Read(png_structp png, png_bytep data, png_size_t length)
    {
        auto& self = *static_cast<PngRowDecoder*>(png_get_io_ptr(png));
        if (length > self.rest.size())
        {
            png_error(png, "truncated");
        }
        std::copy_n(self.rest.data(), length, data);
        self.rest = self.rest.subspan(length);
    }

    std::span<const std::uint8_t> rest;
    png_structp png = nullptr;
    png_infop info = nullptr;
    std::vector<Color32> row;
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

RowDecoding DecodePngRows(std::span<const std::uint8_t> bytes, const std::function<bool(int width, int height)>& onSize,
                          const std::function<void(std::span<const Color32> row)>& onRow)
{
    return PngRowDecoder(bytes).Decode(onSize, onRow);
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

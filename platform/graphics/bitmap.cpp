/*
 * Decodes PNG, JPEG and WebP data into RGBA bitmaps, encodes bitmaps as PNG and makes reduced
 * copies of pixels. Bitmaps hold their bottom row first, while the formats deliver the top row
 * first, so the decoders flip as they write. PNG can also be read row by row, through callbacks or
 * into a bitmap that fills over several calls, and SmallerCopy can halve a picture while its rows
 * are still arriving. The decoders that produce pixels check the size in the header before they
 * allocate any.
 */
#include "platform/graphics/bitmap.h"

#include "platform/os/files.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <future>
#include <stdexcept>
#include <string_view>
#include <thread>

#include <jpeglib.h>
#include <png.h>
#include <webp/decode.h>

namespace Platform
{
namespace
{

constexpr int BytesPerPixel = sizeof(Color32);

// The 64-bit parameters take both the unsigned 32-bit sizes of libpng and libjpeg and the plain
// ints of WebP without wrapping, so a huge width cannot turn negative on the way in.
bool IsUsableSize(std::int64_t width, std::int64_t height)
{
    return width > 0 && height > 0 && width <= MaxImageSide && height <= MaxImageSide;
}

/// The row stride with which libpng walks a bitmap from its last row to its first.
png_int_32 BottomUpStride(const Bitmap& bitmap)
{
    // libpng reads a negative stride as bottom row first, with the buffer pointer still at the
    // start of the memory. A bitmap 3 pixels wide gives -12.
    return -bitmap.width * BytesPerPixel;
}

/// libjpeg reports failure by a long jump, so all that needs cleaning up lives in this object and none of it in the
/// frame that the jump returns to.
class JpegDecoder
{
public:
    JpegDecoder()
    {
        // The standard handlers are installed first, because this call would overwrite the two
        // replaced below. The err and client_data fields survive the clearing that
        // jpeg_create_decompress does.
        info.err = jpeg_std_error(&errors);
        info.client_data = this;
        // libjpeg's own handler ends the process. This one returns to the setjmp of the running
        // method, so each method must set `failure` before its first libjpeg call.
        errors.error_exit = [](j_common_ptr common) {
            std::longjmp(static_cast<JpegDecoder*>(common->client_data)->failure, 1);
        };
        // Keeps warnings off standard error; libjpeg still counts them in num_warnings, which
        // Decode checks.
        errors.output_message = [](j_common_ptr) {};
    }

    // Also works if creation never happened, since a zeroed struct has no memory manager to
    // release.
    ~JpegDecoder() { jpeg_destroy_decompress(&info); }

    bool Decode(std::span<const std::uint8_t> bytes, Bitmap& bitmap)
    {
        // setjmp gives 0 when called directly and 1 when error_exit jumps back. The bitmap may be
        // partly filled by then; it belongs to the caller, which discards it.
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
        // libjpeg-turbo converts to four bytes a pixel with alpha at 255, matching Color32. A
        // source it cannot convert this way, such as CMYK, ends in the error jump.
        info.out_color_space = JCS_EXT_RGBA;
        jpeg_start_decompress(&info);
        bitmap = Bitmap(static_cast<int>(info.output_width), static_cast<int>(info.output_height));
        // Scanlines arrive top first, so the first one goes to the bitmap's last row.
        for (int y = bitmap.height - 1; y >= 0; --y)
        {
            JSAMPROW row = &bitmap.At(0, y).r;
            jpeg_read_scanlines(&info, &row, 1);
        }
        jpeg_finish_decompress(&info);
        // Truncated data is only a warning to libjpeg, which fills the rest with grey.
        return errors.num_warnings == 0;
    }

    bool ReadSize(std::span<const std::uint8_t> bytes, std::pair<int, int>& size)
    {
        if (setjmp(failure) != 0)
        {
            return false;
        }
        jpeg_create_decompress(&info);
        jpeg_mem_src(&info, bytes.data(), bytes.size());
        jpeg_read_header(&info, TRUE);
        // Only the header is read and no size limit applies here, so the unsigned sizes are capped
        // to fit an int.
        size = {static_cast<int>(std::min<JDIMENSION>(info.image_width, INT_MAX)),
                static_cast<int>(std::min<JDIMENSION>(info.image_height, INT_MAX))};
        return true;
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
        // If either creation fails, `info` stays null, which Begin reports as Failed. The
        // destructor accepts null pointers too.
        info = png ? png_create_info_struct(png) : nullptr;
    }

    ~PngRowDecoder() { png_destroy_read_struct(&png, &info, nullptr); }

    PngRowDecoder(const PngRowDecoder&) = delete;
    PngRowDecoder& operator=(const PngRowDecoder&) = delete;

    RowDecoding Decode(const std::function<bool(int width, int height)>& onSize,
                       const std::function<void(std::span<const Color32> row)>& onRow)
    {
        const RowDecoding header = Begin();
        if (header != RowDecoding::Decoded)
        {
            return header;
        }
        // The size is offered before any row is decoded, so the caller can prepare its storage or
        // refuse. A refusal gives the same result as a PNG that is not plain.
        if (!onSize(width, height))
        {
            return RowDecoding::Declined;
        }
        while (rowsRead < height)
        {
            if (!ReadRows(1, [&](int, std::span<const Color32> read) { onRow(read); }))
            {
                return RowDecoding::Failed;
            }
        }
        return RowDecoding::Decoded;
    }

    /// Reads the header. Decoded when the rows may follow.
    RowDecoding Begin()
    {
        // The null test must come first, since png_jmpbuf needs a valid `png`. The jump target set
        // here holds only until Begin returns.
        if (!info || setjmp(png_jmpbuf(png)) != 0)
        {
            return RowDecoding::Failed;
        }
        png_set_read_fn(png, this, Read);
        png_read_info(png, info);
        const png_uint_32 pictureWidth = png_get_image_width(png, info);
        const png_uint_32 pictureHeight = png_get_image_height(png, info);
        const int colorType = png_get_color_type(png, info);
        // Anything else may need a conversion that the whole-picture decoder makes in its own way.
        const bool plain =
            png_get_bit_depth(png, info) == 8 &&
            (colorType == PNG_COLOR_TYPE_RGB || colorType == PNG_COLOR_TYPE_RGB_ALPHA) &&
            png_get_interlace_type(png, info) == PNG_INTERLACE_NONE &&
            png_get_valid(png, info, PNG_INFO_tRNS | PNG_INFO_iCCP) == 0 &&
            (png_get_valid(png, info, PNG_INFO_sRGB) != 0 || png_get_valid(png, info, PNG_INFO_gAMA) == 0);
        if (!IsUsableSize(pictureWidth, pictureHeight))
        {
            return RowDecoding::Failed;
        }
        if (!plain)
        {
            return RowDecoding::Declined;
        }
        // RGB rows have three bytes a pixel; an opaque alpha byte after each makes them fit `row`,
        // which is written as Color32.
        if (colorType == PNG_COLOR_TYPE_RGB)
        {
            png_set_filler(png, 0xff, PNG_FILLER_AFTER);
        }
        // Applies the filler setting to the row layout, so it must follow png_set_filler and
        // precede the first row read.
        png_read_update_info(png, info);
        width = static_cast<int>(pictureWidth);
        height = static_cast<int>(pictureHeight);
        row.resize(pictureWidth);
        return RowDecoding::Decoded;
    }

    /// Reads up to `count` more rows, top first, each with its number from the top. False for damaged data.
    template <class F>
    bool ReadRows(int count, F onRow)
    {
        // Set anew on each call, because the earlier target belongs to a frame that has already
        // returned.
        if (setjmp(png_jmpbuf(png)) != 0)
        {
            return false;
        }
        // `rowsRead` is a member, so the next call continues where this one stopped. With 10 of 15
        // rows read and a count of 8, `end` is 15 and five rows follow.
        for (const int end = std::min(rowsRead + count, height); rowsRead < end; ++rowsRead)
        {
            png_read_row(png, &row.front().r, nullptr);
            onRow(rowsRead, std::span<const Color32>(row));
        }
        // Reading on to the end of the file lets damage after the last row fail this call as well.
        if (rowsRead == height)
        {
            png_read_end(png, nullptr);
        }
        return true;
    }

    int Width() const { return width; }
    int Height() const { return height; }
    // Before Begin succeeds, `height` and `rowsRead` are both 0 and would compare equal; the width
    // test keeps that from counting as done.
    bool IsDone() const { return width > 0 && rowsRead == height; }

private:
    // libpng requires that an error handler does not return, so this one jumps to the target set
    // by Begin or ReadRows.
    static void OnError(png_structp png, png_const_charp /*message*/) { png_longjmp(png, 1); }

    static void OnWarning(png_structp /*png*/, png_const_charp /*message*/) {}

    static void Read(png_structp png, png_bytep data, png_size_t length)
    {
        auto& self = *static_cast<PngRowDecoder*>(png_get_io_ptr(png));
        // The read callback has no way to report a short read: it must deliver exactly `length`
        // bytes or raise an error, and png_error does not come back here.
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
    int width = 0;
    int height = 0;
    int rowsRead = 0;
};

} // namespace

struct PngRowReader::Decoder : PngRowDecoder
{
    using PngRowDecoder::PngRowDecoder;
};

PngRowReader::PngRowReader(std::span<const std::uint8_t> bytes) : decoder(std::make_unique<Decoder>(bytes)) {}

// Defined where Decoder is complete, which the unique_ptr needs in order to delete it.
PngRowReader::~PngRowReader() = default;

RowDecoding PngRowReader::Start()
{
    const RowDecoding header = decoder->Begin();
    if (header == RowDecoding::Decoded)
    {
        // Allocated only once the header is accepted; after Failed or Declined the bitmap is left
        // as it was. ReadRows writes into it, so Start must have returned Decoded first.
        bitmap = Bitmap(decoder->Width(), decoder->Height());
    }
    return header;
}

bool PngRowReader::ReadRows(int count)
{
    return decoder->ReadRows(count, [this](int fromTop, std::span<const Color32> row) {
        // Rows are numbered from the top but stored from the bottom: in a bitmap 4 high, row 0
        // goes to y 3 and row 3 to y 0.
        std::ranges::copy(row, &bitmap.At(0, bitmap.height - 1 - fromTop));
    });
}

bool PngRowReader::IsDone() const
{
    return decoder->IsDone();
}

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
        // Only this early exit has to free the image, because png_image_finish_read releases it
        // whether it succeeds or fails.
        png_image_free(&image);
        return std::nullopt;
    }
    image.format = PNG_FORMAT_RGBA;
    // Makes libpng take 16-bit files without gamma information as sRGB instead of linear, which
    // would change their brightness.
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
    // Declared outside the frame that setjmp returns to, so a jump out of Decode skips neither its
    // destructor nor the decoder's.
    Bitmap bitmap;
    JpegDecoder decoder;
    if (!decoder.Decode(bytes, bitmap))
    {
        return std::nullopt;
    }
    return bitmap;
}

std::optional<std::pair<int, int>> JpegSize(std::span<const std::uint8_t> bytes)
{
    std::pair<int, int> size;
    JpegDecoder decoder;
    return decoder.ReadSize(bytes, size) ? std::optional(size) : std::nullopt;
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
    // The decoder itself writes the last row first, so the stride below stays positive.
    config.options.flip = 1;
    config.output.colorspace = MODE_RGBA;
    // The pixels go straight into the bitmap's memory, so there is no decoder buffer to copy from
    // or free. The bitmap must keep its size until WebPDecode returns.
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
    // JPEG data starts with the bytes ff d8. Everything else, including empty input, goes to the
    // PNG decoder, which returns nothing for data that is not PNG.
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
    // This is an upper bound for the encoded size. The write replaces it with the real length, to
    // which the buffer is then cut.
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

bool Bitmap::IsUniform() const
{
    // An empty bitmap counts as uniform: the predicate never runs, so front() is not called on an
    // empty vector.
    return std::ranges::all_of(pixels, [&](Color32 pixel) { return pixel == pixels.front(); });
}

bool SavePng(const Bitmap& bitmap, const std::filesystem::path& file)
{
    const std::vector<std::uint8_t> bytes = EncodePng(bitmap);
    if (bytes.empty())
    {
        return false;
    }
    return static_cast<bool>(
        Files::Write(file, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())));
}

// Averages blocks of 2 by 2 in place. Both sides must be even, since each step reads the next
// column and the next row. The vector keeps its length and the result fills its first quarter: for
// 4 by 2, pixels 0, 1, 4, 5 give pixel 0 and pixels 2, 3, 6, 7 give pixel 1.
void HalvePixels(std::vector<Color32>& pixels, int width, int height)
{
    Color32* target = pixels.data();
    for (int y = 0; y < height; y += 2)
    {
        const Color32* low = &pixels[static_cast<std::size_t>(y) * width];
        const Color32* high = low + width;
        for (int x = 0; x < width; x += 2, low += 2, high += 2)
        {
            // All four means are taken before the store, which matters because the first target is
            // also the first source pixel. Adding 2 rounds to nearest: a sum of 6 gives 2, a sum
            // of 5 gives 1.
            const auto mean = [=](std::uint8_t Color32::* channel) {
                return static_cast<std::uint8_t>(
                    (low[0].*channel + low[1].*channel + high[0].*channel + high[1].*channel + 2) / 4);
            };
            *target++ = {mean(&Color32::r), mean(&Color32::g), mean(&Color32::b), mean(&Color32::a)};
        }
    }
}

namespace
{

/// The share of each source pixel that each reduced pixel covers along an axis, in 256ths that sum to exactly one, so
/// that a flat colour stays what it was: `count` of them a pixel, from its `first` source pixel on, in rows of `taps`.
struct Footprints
{
    Footprints(int from, int to) : first(static_cast<std::size_t>(to)), count(static_cast<std::size_t>(to))
    {
        constexpr int One = 256;
        const double step = static_cast<double>(from) / to;
        // A footprint that starts inside a pixel can touch one more than its rounded-up length, so
        // a step of 1.5 needs 3 taps and a step of 2.5 gets 4.
        taps = static_cast<int>(std::ceil(step)) + 1;
        weights.assign(static_cast<std::size_t>(to) * taps, 0);
        for (int target = 0; target < to; ++target)
        {
            const double start = target * step;
            // The cap keeps a rounding error in the product from reaching a source pixel past the
            // last one.
            const double end = std::min(static_cast<double>(from), (target + 1) * step);
            first[target] = static_cast<int>(start);
            std::uint16_t* own = &weights[static_cast<std::size_t>(target) * taps];
            int given = 0;
            int largest = 0;
            for (int source = first[target]; source < end; ++source)
            {
                const double covered = std::min(end, source + 1.0) - std::max(start, static_cast<double>(source));
                const int tap = source - first[target];
                // Reducing 5 pixels to 2 has a step of 2.5. The first target covers 1, 1 and 0.5
                // pixels, which gives 102, 102 and 51; the sum is 255, so the first of the largest
                // becomes 103.
                own[tap] = static_cast<std::uint16_t>(std::lround(covered / (end - start) * One));
                given += own[tap];
                largest = own[tap] > own[largest] ? tap : largest;
                count[target] = tap + 1;
            }
            // Rounding leaves the sum a unit or two off one.
            own[largest] = static_cast<std::uint16_t>(own[largest] + One - given);
        }
    }

    int taps = 0;
    std::vector<int> first;
    std::vector<int> count;
    std::vector<std::uint16_t> weights;
};

/// One reduced row from a row of channels of 16 bits, which reach a footprint's last tap past their end. `Taps` is the
/// footprints' own, or 0 for any.
template <int Taps>
void Across(const Footprints& across, const std::uint16_t* row, Color32* target)
{
    // With a nonzero template argument the loop length is known at compile time. It must equal
    // across.taps, since `weights` advances by it for each target pixel.
    const int taps = Taps > 0 ? Taps : across.taps;
    const std::uint16_t* weights = across.weights.data();
    for (const int first : across.first)
    {
        const std::uint16_t* source = row + static_cast<std::size_t>(first) * 4;
        std::array<std::uint32_t, 4> sum{};
        for (int tap = 0; tap < taps; ++tap, source += 4)
        {
            for (std::size_t channel = 0; channel < 4; ++channel)
            {
                sum[channel] += static_cast<std::uint32_t>(weights[tap]) * source[channel];
            }
        }
        weights += taps;
        const auto channel = [&sum](std::size_t index) {
            // Both passes scale by 256, so the shift by 16 removes both and the added half rounds
            // to nearest. A flat 255 sums to 255 * 65536 and comes back as 255.
            return static_cast<std::uint8_t>((sum[index] + (1U << 15)) >> 16);
        };
        *target++ = {channel(0), channel(1), channel(2), channel(3)};
    }
}

} // namespace

std::vector<Color32> ReducedPixels(std::span<const Color32> pixels, int width, int height, int toWidth, int toHeight)
{
    // An equal size is accepted, and so is a span longer than the picture.
    if (toWidth < 1 || toHeight < 1 || toWidth > width || toHeight > height ||
        pixels.size() < static_cast<std::size_t>(width) * height)
    {
        throw std::invalid_argument("A picture is reduced to a smaller size");
    }
    static_assert(sizeof(Color32) == 4, "a colour is its four channels");
    const auto* channels = reinterpret_cast<const std::uint8_t*>(pixels.data());
    const std::size_t rowChannels = static_cast<std::size_t>(width) * 4;
    const Footprints down(height, toHeight);
    const Footprints across(width, toWidth);
    std::vector<Color32> reduced(static_cast<std::size_t>(toWidth) * toHeight);
    // Each reduced row: its source rows weighed together at full width, in channels of 16 bits, then across.
    const auto reduceRows = [&](int from, int to) {
        // Its weights past a footprint's own are zero, and reach this far past the row.
        std::vector<std::uint16_t> row(rowChannels + static_cast<std::size_t>(across.taps) * 4);
        for (int y = from; y < to; ++y)
        {
            // Only the picture's own channels are cleared; the padding behind them is never
            // written and stays zero for Across to read.
            std::fill_n(row.begin(), rowChannels, 0);
            const std::uint16_t* rowWeights = &down.weights[static_cast<std::size_t>(y) * down.taps];
            // Stops at the footprint's real count, unlike Across, because a tap beyond it could
            // lie below the last source row, where there is no padding.
            for (int tap = 0; tap < down.count[y]; ++tap)
            {
                const std::uint8_t* source = channels + static_cast<std::size_t>(down.first[y] + tap) * rowChannels;
                const std::uint16_t weight = rowWeights[tap];
                for (std::size_t i = 0; i < rowChannels; ++i)
                {
                    // The weights of a footprint total 256, so the sum is at most 255 * 256 =
                    // 65280 and fits 16 bits.
                    row[i] = static_cast<std::uint16_t>(row[i] + weight * source[i]);
                }
            }
            Color32* target = &reduced[static_cast<std::size_t>(y) * toWidth];
            // The common reductions, by less than two, take three source pixels each: their loops are unrolled.
            across.taps == 3 ? Across<3>(across, row.data(), target) : Across<0>(across, row.data(), target);
        }
    };
    // A large picture is reduced in bands side by side, so that a load that waits for it waits a share of the time.
    constexpr std::size_t PixelsABand = 1 << 16;
    constexpr std::size_t MostBands = 4;
    // A result of 300 by 300 has 90000 pixels and stays in one band; 512 by 512 makes four if the
    // machine has as many threads. An unknown thread count is reported as 0 and taken as 1.
    const std::size_t bands =
        std::clamp<std::size_t>(reduced.size() / PixelsABand, 1,
                                std::min<std::size_t>(MostBands, std::max(1U, std::thread::hardware_concurrency())));
    std::vector<std::future<void>> others;
    // Neighbouring bands share their boundary, so no row is skipped or done twice: 10 rows in 4
    // bands start at 0, 2, 5 and 7, and the last ends at 10. Since bands write separate rows, they
    // need no lock.
    const auto bandStart = [&](std::size_t band) { return static_cast<int>(band * toHeight / bands); };
    for (std::size_t band = 1; band < bands; ++band)
    {
        others.push_back(std::async(std::launch::async, reduceRows, bandStart(band), bandStart(band + 1)));
    }
    // The calling thread does the first band itself. Should it throw, the futures from std::async
    // wait in their destructors, so the workers do not outlive the locals they refer to.
    reduceRows(0, bandStart(1));
    for (std::future<void>& other : others)
    {
        // Waits for the band and rethrows an exception from it, such as a failed allocation.
        other.get();
    }
    return reduced;
}

SmallerCopy::SmallerCopy(int width, int height)
    : pictureWidth(width), pictureHeight(height), columns(Taps(width)), rows(Taps(height))
{
    pixels.reserve(columns.size() * rows.size());
}

std::vector<SmallerCopy::Tap> SmallerCopy::Taps(int side)
{
    // An odd side rounds down and a side of 1 stays 1, so there is always a pixel to make.
    const int halved = std::max(side / 2, 1);
    std::vector<Tap> taps(static_cast<std::size_t>(halved));
    for (int i = 0; i < halved; ++i)
    {
        // Maps the centre of the reduced pixel to source coordinates; `weight` is the share of the
        // second neighbour in 256ths. Side 4 gives centre 0.5 and weight 128, a plain mean. Side 5
        // gives centres 0.75 and 3.25, so pixels 0 and 1 with weight 192, then 3 and 4 with weight
        // 64.
        const double centre = (i + 0.5) * side / halved - 0.5;
        const int first = static_cast<int>(std::floor(centre));
        taps[static_cast<std::size_t>(i)] = {std::clamp(first, 0, side - 1), std::clamp(first + 1, 0, side - 1),
                                             static_cast<int>(std::lround((centre - first) * 256))};
    }
    return taps;
}

int SmallerCopy::MakeRows(const Color32* picture, int availableRows)
{
    constexpr int Whole = 256 * 256;
    // A row is made once its lower and upper source rows are both available, and `madeRows`
    // carries over to the next call. `picture` must point to source row 0 every time, as the row
    // indices count from there.
    for (; madeRows < Height() && rows[static_cast<std::size_t>(madeRows)].second < availableRows; ++madeRows)
    {
        const Tap& row = rows[static_cast<std::size_t>(madeRows)];
        const Color32* low = picture + static_cast<std::size_t>(row.first) * pictureWidth;
        const Color32* high = picture + static_cast<std::size_t>(row.second) * pictureWidth;
        for (const Tap& column : columns)
        {
            // The four weights total 65536, so a flat colour is unchanged, and the largest sum,
            // 255 * 65536 plus the rounding half, fits an int.
            const int weights[4] = {(256 - column.weight) * (256 - row.weight), column.weight * (256 - row.weight),
                                    (256 - column.weight) * row.weight, column.weight * row.weight};
            const Color32 taps[4] = {low[column.first], low[column.second], high[column.first], high[column.second]};
            const auto filtered = [&](std::uint8_t Color32::* channel) {
                int sum = Whole / 2;
                for (int i = 0; i < 4; ++i)
                {
                    sum += weights[i] * taps[i].*channel;
                }
                return static_cast<std::uint8_t>(sum / Whole);
            };
            pixels.push_back(
                {filtered(&Color32::r), filtered(&Color32::g), filtered(&Color32::b), filtered(&Color32::a)});
        }
    }
    // Returns the first source row still needed; rows before it will not be read again. For a
    // height of 5 with 3 rows available, one row is made and the result is 3. When finished, it is
    // the full height.
    return madeRows < Height() ? rows[static_cast<std::size_t>(madeRows)].first : pictureHeight;
}

std::vector<Color32> SmallerCopy::Of(std::span<const Color32> picture, int width, int height)
{
    SmallerCopy copy(width, height);
    // With the full height available, one call makes all rows. The span's length is not checked,
    // so it must hold width * height pixels.
    copy.MakeRows(picture.data(), height);
    return std::move(copy.Pixels());
}

} // namespace Platform

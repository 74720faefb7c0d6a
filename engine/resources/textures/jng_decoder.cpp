/*
 * Turns a JNG file, or a plain JPEG, into a bitmap, and can tell its size without decoding pixels.
 * Both entry points look for the JNG signature first and hand other data to the JPEG functions.
 * For JNG, ReadChunks checks the chunks up to IEND and gathers their data by type into Streams, on
 * which the later steps work. Deflated alpha is wrapped into a PNG in memory, JPEG alpha is
 * decoded directly, and the red channel of either becomes the picture's alpha.
 */
#include "engine/resources/textures/jng_decoder.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <climits>
#include <string_view>

namespace OrvelEngine::TextureReaders::JngDecoder
{

namespace
{

using Bytes = std::vector<std::uint8_t>;
using ByteView = std::span<const std::uint8_t>;

constexpr std::array<std::uint8_t, 8> JngSignature = {0x8b, 'J', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr std::array<std::uint8_t, 8> PngSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

/// A chunk is its length, its type, its data and a checksum; all but the data are words of this size.
constexpr std::size_t WordSize = 4;

/// The header chunk: the width and the height as words, then one-byte fields.
constexpr std::size_t HeaderSize = 16;
constexpr std::size_t DimensionsSize = 2 * WordSize;
constexpr std::size_t ColorTypeOffset = 8;
constexpr std::size_t AlphaDepthOffset = 12;
constexpr std::size_t AlphaInterlaceOffset = 15;
// Colour type 10 (binary 1010) lacks this bit and has no alpha; 14 (binary 1110) has it.
constexpr std::uint8_t ColorTypeAlphaBit = 4;

/// The contents of a file's chunks, joined by type.
struct Streams
{
    Bytes header;
    Bytes color;
    Bytes deflatedAlpha;
    Bytes jpegAlpha;
};

// Big-endian: the bytes 00 00 01 02 give 258. The view must hold at least four bytes.
std::uint32_t ReadWord(ByteView bytes)
{
    std::uint32_t word = 0;
    for (const std::uint8_t byte : bytes.first(WordSize))
    {
        word = word << 8 | byte;
    }
    return word;
}

void Append(Bytes& target, ByteView bytes)
{
    target.insert(target.end(), bytes.begin(), bytes.end());
}

void AppendWord(Bytes& target, std::size_t word)
{
    for (const int shift : {24, 16, 8, 0})
    {
        target.push_back(static_cast<std::uint8_t>(word >> shift));
    }
}

std::uint32_t Checksum(ByteView typeAndData)
{
    return static_cast<std::uint32_t>(crc32_z(0, typeAndData.data(), typeAndData.size()));
}

void AppendChunk(Bytes& file, std::string_view type, ByteView data)
{
    AppendWord(file, data.size());
    file.insert(file.end(), type.begin(), type.end());
    Append(file, data);
    // The file now ends with the type and the data, so the checksum covers that tail and not the
    // length word before it. It is computed before AppendWord grows the vector, which could move
    // the viewed bytes.
    AppendWord(file, Checksum(ByteView(file).last(type.size() + data.size())));
}

// Consumes the view from the front, one chunk a turn. Only IEND ends it well; running out of whole
// chunks before that is a failure.
Result<Streams> ReadChunks(ByteView chunks)
{
    Streams streams;
    // Length, type and checksum take 12 bytes, so with 20 left a chunk may claim at most 8 bytes
    // of data. The first test keeps the subtraction from wrapping, and both together keep the
    // subspans below in range.
    while (chunks.size() >= 3 * WordSize && ReadWord(chunks) <= chunks.size() - 3 * WordSize)
    {
        const ByteView typeAndData = chunks.subspan(WordSize, WordSize + ReadWord(chunks));
        chunks = chunks.subspan(WordSize + typeAndData.size());
        if (ReadWord(chunks) != Checksum(typeAndData))
        {
            return Failure{"a chunk fails its checksum"};
        }
        chunks = chunks.subspan(WordSize);

        const std::string_view type(reinterpret_cast<const char*>(typeAndData.data()), WordSize);
        const ByteView data = typeAndData.subspan(WordSize);
        if (type == "IEND")
        {
            return streams;
        }
        if (type == "JHDR")
        {
            // Data is appended, so a second 16-byte JHDR gives a 32-byte header, which the later
            // size checks refuse. Types not listed here are skipped once their checksum has
            // passed.
            Append(streams.header, data);
        }
        else if (type == "JDAT")
        {
            Append(streams.color, data);
        }
        else if (type == "IDAT")
        {
            Append(streams.deflatedAlpha, data);
        }
        else if (type == "JDAA")
        {
            Append(streams.jpegAlpha, data);
        }
    }
    return Failure{"the file is cut short"};
}

/// Deflated alpha is the pixel data of a grey PNG, so it is given the rest of one and decoded as such.
Bytes AlphaAsPng(const Streams& streams)
{
    constexpr std::uint8_t Grey = 0;
    constexpr std::uint8_t Deflate = 0;
    constexpr std::uint8_t AdaptiveFilters = 0;

    // Width and height are laid out alike in both formats, and five one-byte fields complete the
    // 13 bytes of an IHDR. The header's size must be checked beforehand, since the offsets reach
    // up to 15.
    Bytes header(streams.header.begin(), streams.header.begin() + DimensionsSize);
    header.insert(header.end(), {streams.header[AlphaDepthOffset], Grey, Deflate, AdaptiveFilters,
                                 streams.header[AlphaInterlaceOffset]});

    Bytes png(PngSignature.begin(), PngSignature.end());
    AppendChunk(png, "IHDR", header);
    AppendChunk(png, "IDAT", streams.deflatedAlpha);
    AppendChunk(png, "IEND", {});
    return png;
}

Result<Picture> DecodeStreams(const Streams& streams)
{
    if (streams.header.size() != HeaderSize)
    {
        return Failure{"the header is missing or malformed"};
    }
    std::optional<Bitmap> color = DecodeJpeg(streams.color);
    if (!color)
    {
        return Failure{"the colour data is damaged"};
    }
    if ((streams.header[ColorTypeOffset] & ColorTypeAlphaBit) == 0)
    {
        return Picture{std::move(*color), false};
    }

    // JPEG alpha wins when both kinds are present.
    const auto alpha = streams.jpegAlpha.empty() ? DecodePng(AlphaAsPng(streams)) : DecodeJpeg(streams.jpegAlpha);
    if (!alpha || alpha->width != color->width || alpha->height != color->height)
    {
        return Failure{"the alpha data is damaged"};
    }
    // The sides were found equal above, so one index fits both pixel arrays.
    for (std::size_t i = 0; i < color->pixels.size(); ++i)
    {
        color->pixels[i].a = alpha->pixels[i].r;
    }
    return Picture{std::move(*color), true};
}

} // namespace

std::optional<std::pair<int, int>> PictureSize(std::span<const std::uint8_t> bytes)
{
    if (bytes.size() < JngSignature.size() || !std::ranges::equal(bytes.first(JngSignature.size()), JngSignature))
    {
        return JpegSize(bytes);
    }
    const Result<Streams> streams = ReadChunks(bytes.subspan(JngSignature.size()));
    if (!streams || streams->header.size() != HeaderSize)
    {
        return std::nullopt;
    }
    // The alpha of deflated data is as large as the header says, and each JPEG as large as its own header says.
    const auto clamped = [](std::uint32_t side) { return static_cast<int>(std::min<std::uint32_t>(side, INT_MAX)); };
    // A side above INT_MAX is cut down to it, so a huge claim stays huge instead of turning
    // negative in the cast.
    std::pair<int, int> largest{clamped(ReadWord(streams->header)),
                                clamped(ReadWord(ByteView(streams->header).subspan(WordSize)))};
    for (const Bytes* jpeg : {&streams->color, &streams->jpegAlpha})
    {
        if (jpeg->empty() && jpeg == &streams->jpegAlpha)
        {
            continue;
        }
        const std::optional<std::pair<int, int>> size = JpegSize(*jpeg);
        if (!size)
        {
            return std::nullopt;
        }
        // Each side is maximised on its own: parts of 100x50 and 80x60 give 100x60.
        largest = {std::max(largest.first, size->first), std::max(largest.second, size->second)};
    }
    return largest;
}

Result<Picture> DecompressJng(std::span<const std::uint8_t> bytes)
{
    if (bytes.size() < JngSignature.size() || !std::ranges::equal(bytes.first(JngSignature.size()), JngSignature))
    {
        std::optional<Bitmap> plain = DecodeJpeg(bytes);
        if (!plain)
        {
            return Failure{"the data is neither JNG nor JPEG"};
        }
        return Picture{std::move(*plain), false};
    }
    const Result<Streams> streams = ReadChunks(bytes.subspan(JngSignature.size()));
    return streams ? DecodeStreams(*streams) : Failure{streams.Error()};
}

} // namespace OrvelEngine::TextureReaders::JngDecoder

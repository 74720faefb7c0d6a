#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "platform/graphics/color32.h"

namespace Platform
{

/// A picture in main memory, with straight (not premultiplied) alpha. Like everything else here it has Y up: the
/// first row is the bottom one. Bitmaps and the functions below may be used on any thread.
struct Bitmap
{
    Bitmap() = default;
    Bitmap(int width, int height, Color32 fill = {0, 0, 0, 0});

    Color32& At(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
    const Color32& At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }

    /// Whether every pixel is the same: what a failed read of the screen gives.
    bool IsUniform() const;

    int width = 0;
    int height = 0;
    std::vector<Color32> pixels;
};

/// The longest side of a picture that is decoded or made into a texture.
inline constexpr int MaxImageSide = 8192;

/// Each gives nothing for damaged data and for a picture larger than MaxImageSide.
std::optional<Bitmap> DecodePng(std::span<const std::uint8_t> bytes);
std::optional<Bitmap> DecodeJpeg(std::span<const std::uint8_t> bytes);
std::optional<Bitmap> DecodeWebp(std::span<const std::uint8_t> bytes);

enum class RowDecoding
{
    Decoded,
    Declined, ///< Not a plain 8-bit RGB or RGBA picture, or `onSize` said no; DecodePng reads it as well as any.
    Failed,   ///< Damaged data, or a picture larger than MaxImageSide.
};

/// Decodes a PNG picture row by row, top row first, so that what is made of it never needs the whole. `onSize` comes
/// first and may decline; each row then comes in straight alpha.
RowDecoding DecodePngRows(std::span<const std::uint8_t> bytes, const std::function<bool(int width, int height)>& onSize,
                          const std::function<void(std::span<const Color32> row)>& onRow);

/// Reads a plain PNG picture a few rows at a time, so that decoding a large one can be spread over frames. The bytes
/// must outlive the reader.
class PngRowReader
{
public:
    explicit PngRowReader(std::span<const std::uint8_t> bytes);
    ~PngRowReader();
    PngRowReader(const PngRowReader&) = delete;
    PngRowReader& operator=(const PngRowReader&) = delete;

    /// Reads the header. Decoded when the rows may follow into `Picture`; Declined and Failed as for DecodePngRows.
    RowDecoding Start();
    /// Reads up to `count` more rows, in straight alpha. False for damaged data.
    bool ReadRows(int count);
    bool IsDone() const;
    /// The picture's size once started, its rows filled in as they are read.
    Bitmap& Picture() { return bitmap; }

private:
    struct Decoder;
    std::unique_ptr<Decoder> decoder;
    Bitmap bitmap;
};

/// Decodes PNG or JPEG, whichever the bytes are.
std::optional<Bitmap> DecodeImage(std::span<const std::uint8_t> bytes);

/// Shrinks pixels of even sides to half, into the front of their list.
void HalvePixels(std::vector<Color32>& pixels, int width, int height);
/// Pixels of colours multiplied by alpha, reduced to a smaller size: each of the result is the mean of the pixels it
/// covers, in the share of each that it covers, so that a flat colour keeps its value, a colour stays within its alpha,
/// and nothing reaches further than the next pixel out of what it covers.
std::vector<Color32> ReducedPixels(std::span<const Color32> pixels, int width, int height, int toWidth, int toHeight);

/// Empty when the bitmap is.
std::vector<std::uint8_t> EncodePng(const Bitmap& bitmap);
bool SavePng(const Bitmap& bitmap, const std::filesystem::path& file);

} // namespace Platform

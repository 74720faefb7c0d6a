#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <utility>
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
/// The width and the height that a JPEG picture's header gives, read without decoding the picture; nothing for damaged
/// data.
std::optional<std::pair<int, int>> JpegSize(std::span<const std::uint8_t> bytes);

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

/// The next smaller copy of a picture among a texture's mipmaps, made as a GPU makes it: each side halved, rounding
/// down, to no less than 1, and each pixel filtered linearly from where its centre falls in the picture, which is the
/// mean of four where both sides are even. It can be made a band of rows at a time, as the picture's rows come.
class SmallerCopy
{
public:
    /// Of a picture of that size.
    SmallerCopy(int width, int height);

    /// Makes the rows of the copy that read no row of the picture from `availableRows` on; `picture` holds at least
    /// those rows, the bottom one first. Gives the first row of the picture that rows still to make read: the rows
    /// below it may go.
    int MakeRows(const Color32* picture, int availableRows);

    int Width() const { return static_cast<int>(columns.size()); }
    int Height() const { return static_cast<int>(rows.size()); }
    /// Its rows made so far.
    std::vector<Color32>& Pixels() { return pixels; }

    /// The whole copy of a whole picture.
    static std::vector<Color32> Of(std::span<const Color32> picture, int width, int height);

private:
    /// The two pixels of a row or column of the picture on either side of where a pixel's centre falls, and the
    /// second one's weight in 256ths.
    struct Tap
    {
        int first = 0;
        int second = 0;
        int weight = 0;
    };
    static std::vector<Tap> Taps(int side);

    int pictureWidth = 0;
    int pictureHeight = 0;
    std::vector<Tap> columns;
    std::vector<Tap> rows;
    std::vector<Color32> pixels;
    int madeRows = 0;
};

/// Empty when the bitmap is.
std::vector<std::uint8_t> EncodePng(const Bitmap& bitmap);
bool SavePng(const Bitmap& bitmap, const std::filesystem::path& file);

} // namespace Platform

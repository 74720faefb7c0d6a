/*
 * Turns PNG, JPEG, JNG and WebP bytes into trilinear textures. PngReader can spread the work over
 * frames: a worker reads rows in bands, Prepare shrinks a halved copy where heldScale asks for it,
 * and FromPicture builds the texture. What the row reader declines falls back to the base class's
 * decoding. JngReader and WebpReader decode to a bitmap and go through TextureRawDataInfo,
 * choosing a format with or without alpha.
 */
#include "engine/resources/textures/image_readers.h"

#include "engine/resources/textures/jng_decoder.h"
#include "platform/objects/waits.h"
#include "platform/os/files.h"
#include "platform/routines/workers.h"

#include <algorithm>

namespace OrvelEngine::TextureReaders
{

namespace
{

/// A picture larger than this is uploaded a frame after it is made, as each costs a few milliseconds.
constexpr std::int64_t PixelsPerFrame = 1 << 18;
/// About as many pixels as a worker decodes in a few milliseconds: a picture's rows are read in bands of this size, one
/// a frame.
constexpr std::int64_t PixelsPerBand = 1 << 18;

} // namespace

std::shared_ptr<Texture> PngReader::Decode(std::span<const std::uint8_t> bytes, const std::string& path) const
{
    auto bitmap = DecodeImage(bytes);
    if (!bitmap)
    {
        LogFailure(path, "Can't load image from data: '{0}'!", "Can't load image from bytes!");
        return nullptr;
    }
    auto texture = std::make_shared<Texture>(std::move(*bitmap));
    texture->SetFilter(FilterMode::Trilinear);
    return texture;
}

std::shared_ptr<Texture> PngReader::DecodeWithoutFinestLevel(std::span<const std::uint8_t> bytes,
                                                             const std::string& path) const
{
    // The load call fills an existing texture, so a 1 by 1 one is made first; on failure it is
    // dropped and the caller gets null.
    auto texture = std::make_shared<Texture>(1, 1);
    if (!texture->LoadImageWithoutFinestLevel(bytes))
    {
        LogFailure(path, "Can't load image from data: '{0}'!", "Can't load image from bytes!");
        return nullptr;
    }
    texture->SetFilter(FilterMode::Trilinear);
    return texture;
}

std::shared_ptr<Texture> PngReader::DecodeHalved(std::span<const std::uint8_t> bytes, const std::string& path) const
{
    auto texture = std::make_shared<Texture>(1, 1);
    if (!texture->LoadHalvedImage(bytes))
    {
        LogFailure(path, "Can't load image from data: '{0}'!", "Can't load image from bytes!");
        return nullptr;
    }
    texture->SetFilter(FilterMode::Trilinear);
    return texture;
}

Routine<std::shared_ptr<Texture>> PngReader::DecodeOverFrames(std::span<const std::uint8_t> bytes,
                                                              TextureDecoding decoding, std::string path,
                                                              float heldScale) const
{
    // The rows are read on a worker, a band a frame, from a copy of their own: the load may be given up before the
    // worker is done, and each band leaves the frame that waits for it room for its own work.
    struct Reading
    {
        // The reader is built over the member, not the parameter of which it was moved. That
        // relies on encoded being declared before reader, since members are initialised in
        // declaration order.
        explicit Reading(std::vector<std::uint8_t> bytes) : encoded(std::move(bytes)), reader(encoded) {}

        bool ReadBand()
        {
            const int width = reader.Picture().width;
            // The band is counted in whole rows: a width of 1000 gives 262144 / 1000 = 262 rows. A
            // picture wider than 262144 would give 0, so at least one row is read and the loop
            // still advances.
            return reader.ReadRows(static_cast<int>(std::max<std::int64_t>(1, PixelsPerBand / width)));
        }

        std::vector<std::uint8_t> encoded;
        PngRowReader reader;
    };
    const auto reading = std::make_shared<Reading>(std::vector(bytes.begin(), bytes.end()));
    // ReadBand divides by the picture's width, so it runs only once Start has succeeded. The
    // lambda holds its own shared pointer, which keeps the buffer and reader alive if this routine
    // is dropped meanwhile.
    bool read = co_await RunOnWorker(
        [reading] { return reading->reader.Start() == RowDecoding::Decoded && reading->ReadBand(); });
    while (read && !reading->reader.IsDone())
    {
        read = co_await RunOnWorker([reading] { return reading->ReadBand(); });
    }
    // The pixels are moved out of the reader, which is finished with by now. A band that failed
    // midway gives null, and the rows read so far are discarded.
    const std::shared_ptr<Bitmap> picture =
        read ? std::make_shared<Bitmap>(std::move(reading->reader.Picture())) : nullptr;
    if (!picture)
    {
        // The whole-picture decoders read what the row reader declines, and log what neither can.
        co_return co_await AbstractReader::DecodeOverFrames(bytes, decoding, std::move(path), heldScale);
    }

    // Taken before the picture is moved from, and in 64 bits so that the product can't overflow. A
    // 512 by 512 picture has exactly 262144 pixels and isn't large; 512 by 513 is.
    const bool large = static_cast<std::int64_t>(picture->width) * picture->height > PixelsPerFrame;
    // Shared with the worker's lambda, so its result has somewhere to go even if this routine is
    // gone.
    auto prepared = std::make_shared<DecodedPicture>();
    if (decoding == TextureDecoding::Halved && ReducesHalved(*picture, heldScale))
    {
        // Reduced on the worker too, so that the picture held smaller costs the frames nothing.
        co_await RunOnWorker([picture, prepared, decoding, heldScale] {
            *prepared = Prepare(std::move(*picture), decoding, heldScale);
        });
    }
    else
    {
        *prepared = Prepare(std::move(*picture), decoding, heldScale);
    }
    auto texture = FromPicture(std::move(*prepared), decoding, heldScale, path);
    if (texture && large)
    {
        // The upload of a large picture has a frame of its own.
        co_await NextFrame();
        texture->UploadAhead();
    }
    co_return texture;
}

bool PngReader::ReducesHalved(const Bitmap& picture, float heldScale)
{
    // The copy stands for a picture twice its size, so its sides are doubled before scaling. A 100
    // by 80 copy is reduced if ReducedSide gives less than 100 for 200, or less than 80 for 160.
    // The first test keeps the doubled sides within MaxImageSide; a larger copy goes through
    // unreduced.
    return picture.width <= MaxImageSide / 2 && picture.height <= MaxImageSide / 2 &&
           (Texture::ReducedSide(picture.width * 2, heldScale) < picture.width ||
            Texture::ReducedSide(picture.height * 2, heldScale) < picture.height);
}

PngReader::DecodedPicture PngReader::Prepare(Bitmap picture, TextureDecoding decoding, float heldScale)
{
    if (decoding != TextureDecoding::Halved)
    {
        // Read before the move, because the initialisers below run in order and pixels comes
        // first.
        const int width = picture.width;
        const int height = picture.height;
        return {.pixels = std::move(picture), .wholeWidth = width, .wholeHeight = height};
    }
    // Fixed from the copy's size before any reduction: a 300 by 200 copy records 600 by 400, and
    // keeps that however small its pixels become.
    DecodedPicture prepared{.wholeWidth = picture.width * 2, .wholeHeight = picture.height * 2};
    if (ReducesHalved(picture, heldScale))
    {
        const int heldWidth = Texture::ReducedSide(prepared.wholeWidth, heldScale);
        const int heldHeight = Texture::ReducedSide(prepared.wholeHeight, heldScale);
        // ReducedPixels needs the old width and height to read the rows, so the picture's own size
        // changes only afterwards.
        picture.pixels = ReducedPixels(picture.pixels, picture.width, picture.height, heldWidth, heldHeight);
        picture.width = heldWidth;
        picture.height = heldHeight;
    }
    prepared.pixels = std::move(picture);
    return prepared;
}

std::shared_ptr<Texture> PngReader::FromPicture(DecodedPicture picture, TextureDecoding decoding, float heldScale,
                                                const std::string& path) const
{
    auto texture = std::make_shared<Texture>(1, 1);
    switch (decoding)
    {
    case TextureDecoding::Halved:
        // The pixels may already be reduced, so the whole size travels with them. HoldReduced
        // isn't called here, as Prepare has applied heldScale.
        if (!texture->LoadReducedImage(std::move(picture.pixels), picture.wholeWidth, picture.wholeHeight))
        {
            LogFailure(path, "Can't load image from data: '{0}'!", "Can't load image from bytes!");
            return nullptr;
        }
        break;
    case TextureDecoding::WithoutFinestLevel:
        texture->Load(std::move(picture.pixels));
        // The finest level goes first, and HoldReduced then works on what remains.
        texture->DropFinestLevel();
        texture->HoldReduced(heldScale);
        break;
    case TextureDecoding::Whole:
        texture->Load(std::move(picture.pixels));
        break;
    }
    texture->SetFilter(FilterMode::Trilinear);
    return texture;
}

Routine<std::optional<TextureRawDataInfo>> JngReader::LoadTextureDataAsync(std::string texturePath,
                                                                           bool supressNotFound) const
{
    const FileBytes bytes = co_await ReadFileAsync(texturePath);
    // Decompression runs in one go after the file arrives; a missing file and a failed decode both
    // give nullopt.
    co_return CheckFound(bytes, texturePath, supressNotFound) ? DecompressTexture(*bytes, texturePath) : std::nullopt;
}

std::shared_ptr<Texture> JngReader::Decode(std::span<const std::uint8_t> bytes, const std::string& path) const
{
    const auto data = DecompressTexture(bytes, path);
    return data ? CreateTextureFromTextureData(*data) : nullptr;
}

std::optional<TextureRawDataInfo> JngReader::DecompressTexture(std::span<const std::uint8_t> bytes,
                                                               const std::string& path) const
{
    const Result<JngDecoder::Picture> picture = JngDecoder::DecompressJng(bytes);
    if (!picture)
    {
        // Two lines are logged: the decoder's own reason, then the path it concerns.
        logger.Error("JngDecoder plugin error: " + picture.Error());
        LogFailure(path, "Can't decompress jng file: '{0}'!", "Can't decompress texture!");
        return std::nullopt;
    }
    return TextureRawDataInfo::FromBitmap(picture->bitmap,
                                          picture->hasAlpha ? TextureFormat::Argb32 : TextureFormat::Rgb24);
}

std::shared_ptr<Texture> WebpReader::Decode(std::span<const std::uint8_t> bytes, const std::string& path) const
{
    const auto bitmap = DecodeWebp(bytes);
    if (!bitmap)
    {
        LogFailure(path, "Can't load webp from path: '{0}'!", "Can't load webp from bytes!");
        return nullptr;
    }
    // One pixel with alpha below 255 is enough for Rgba32. A fully opaque picture is stored as
    // Rgb24, at three bytes a pixel instead of four.
    const bool hasAlpha = std::ranges::any_of(bitmap->pixels, [](Color32 pixel) { return pixel.a != UINT8_MAX; });
    return CreateTextureFromTextureData(
        TextureRawDataInfo::FromBitmap(*bitmap, hasAlpha ? TextureFormat::Rgba32 : TextureFormat::Rgb24));
}

AbstractReader::FileBytes WebpReader::ReadFile(const std::string& path) const
{
    // Reads the disk directly, so WebP loads work without an installed file source.
    auto bytes = Files::ReadBytes(path);
    return bytes ? FileBytes(std::move(*bytes)) : std::nullopt;
}

Routine<AbstractReader::FileBytes> WebpReader::ReadFileAsync(std::string path) const
{
    // Nothing is awaited, so the whole read happens in a single step of the routine.
    co_return ReadFile(path);
}

} // namespace OrvelEngine::TextureReaders

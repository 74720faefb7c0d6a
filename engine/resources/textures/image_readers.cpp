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
                                                              TextureDecoding decoding, std::string path) const
{
    // The rows are read on a worker, from a copy of their own: the load may be given up before the worker is done.
    const std::shared_ptr<Bitmap> picture =
        co_await RunOnWorker([encoded = std::vector(bytes.begin(), bytes.end())]() -> std::shared_ptr<Bitmap> {
            PngRowReader reader(encoded);
            if (reader.Start() != RowDecoding::Decoded || !reader.ReadRows(reader.Picture().height))
            {
                return nullptr;
            }
            return std::make_shared<Bitmap>(std::move(reader.Picture()));
        });
    if (!picture)
    {
        // The whole-picture decoders read what the row reader declines, and log what neither can.
        co_return co_await AbstractReader::DecodeOverFrames(bytes, decoding, std::move(path));
    }

    const bool large = static_cast<std::int64_t>(picture->width) * picture->height > PixelsPerFrame;
    auto texture = std::make_shared<Texture>(1, 1);
    switch (decoding)
    {
    case TextureDecoding::Halved:
        if (!texture->LoadHalvedImage(std::move(*picture)))
        {
            LogFailure(path, "Can't load image from data: '{0}'!", "Can't load image from bytes!");
            co_return nullptr;
        }
        break;
    case TextureDecoding::WithoutFinestLevel:
        texture->Load(std::move(*picture));
        texture->DropFinestLevel();
        break;
    case TextureDecoding::Whole:
        texture->Load(std::move(*picture));
        break;
    }
    texture->SetFilter(FilterMode::Trilinear);
    if (large)
    {
        // The upload of a large picture has a frame of its own.
        co_await NextFrame();
        texture->UploadAhead();
    }
    co_return texture;
}

Routine<std::optional<TextureRawDataInfo>> JngReader::LoadTextureDataAsync(std::string texturePath,
                                                                           bool supressNotFound) const
{
    const FileBytes bytes = co_await ReadFileAsync(texturePath);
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
    const bool hasAlpha = std::ranges::any_of(bitmap->pixels, [](Color32 pixel) { return pixel.a != UINT8_MAX; });
    return CreateTextureFromTextureData(
        TextureRawDataInfo::FromBitmap(*bitmap, hasAlpha ? TextureFormat::Rgba32 : TextureFormat::Rgb24));
}

AbstractReader::FileBytes WebpReader::ReadFile(const std::string& path) const
{
    auto bytes = Files::ReadBytes(path);
    return bytes ? FileBytes(std::move(*bytes)) : std::nullopt;
}

Routine<AbstractReader::FileBytes> WebpReader::ReadFileAsync(std::string path) const
{
    co_return ReadFile(path);
}

} // namespace OrvelEngine::TextureReaders

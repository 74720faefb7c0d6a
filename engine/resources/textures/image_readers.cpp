#include "engine/resources/textures/image_readers.h"

#include "engine/resources/textures/jng_decoder.h"
#include "platform/os/files.h"

#include <algorithm>

namespace OrvelEngine::TextureReaders
{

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

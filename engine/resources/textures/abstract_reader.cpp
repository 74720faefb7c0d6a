/*
 * Carries picture bytes from a file or a caller to a finished texture, leaving the decoding itself
 * to the derived readers. The public loads fetch bytes where needed, check that they were found
 * and pass them to the virtual Decode functions, whose defaults here build on Decode. Files come
 * through one source shared by all readers, which has to be installed before the first load by
 * path. Raw pixels take a separate way, from FromBitmap to CreateTextureFromTextureData.
 */
#include "engine/resources/textures/abstract_reader.h"

namespace OrvelEngine::TextureReaders
{

namespace
{

/// Constant, so that a source may be installed while the program starts.
constinit AbstractReader::FileSource fileSource;

// Gives ReadFileAsync a routine to return when no asynchronous source is installed, so its caller
// can await the result either way.
Routine<AbstractReader::FileBytes> NothingFound()
{
    co_return std::nullopt;
}

} // namespace

void AbstractReader::SetFileSource(FileSource source)
{
    fileSource = source;
}

TextureRawDataInfo TextureRawDataInfo::FromBitmap(const Bitmap& bitmap, TextureFormat format)
{
    TextureRawDataInfo data{bitmap.width, bitmap.height, format, {}};
    data.pixels.resize(Texture::RawSize(bitmap.width, bitmap.height, format));
    std::uint8_t* out = data.pixels.data();
    for (const Color32& pixel : bitmap.pixels)
    {
        // Alpha goes before or after the colour by format: a pixel with r 1, g 2, b 3, a 4 becomes
        // 4 1 2 3 as Argb32, 1 2 3 4 as Rgba32 and 1 2 3 as Rgb24. The buffer was sized for the
        // format, so another layout here would no longer fit it.
        if (format == TextureFormat::Argb32)
        {
            *out++ = pixel.a;
        }
        *out++ = pixel.r;
        *out++ = pixel.g;
        *out++ = pixel.b;
        if (format == TextureFormat::Rgba32)
        {
            *out++ = pixel.a;
        }
    }
    return data;
}

std::shared_ptr<Texture> AbstractReader::LoadTexture(std::span<const std::uint8_t> bytes,
                                                     const std::string& source) const
{
    return Decode(bytes, source);
}

std::shared_ptr<Texture> AbstractReader::LoadTextureWithoutFinestLevel(std::span<const std::uint8_t> bytes,
                                                                       const std::string& source) const
{
    return DecodeWithoutFinestLevel(bytes, source);
}

std::shared_ptr<Texture> AbstractReader::DecodeWithoutFinestLevel(std::span<const std::uint8_t> bytes,
                                                                  const std::string& path) const
{
    auto texture = Decode(bytes, path);
    if (texture)
    {
        texture->DropFinestLevel();
    }
    return texture;
}

std::shared_ptr<Texture> AbstractReader::LoadHalvedTexture(std::span<const std::uint8_t> bytes,
                                                           const std::string& source) const
{
    return DecodeHalved(bytes, source);
}

std::shared_ptr<Texture> AbstractReader::DecodeHalved(std::span<const std::uint8_t> /*bytes*/,
                                                      const std::string& path) const
{
    // By default a halved copy counts as a failed load, whatever the bytes hold.
    LogFailure(path, "Can't load image from data: '{0}'!", "Can't load image from bytes!");
    return nullptr;
}

Routine<std::shared_ptr<Texture>> AbstractReader::LoadTextureOverFrames(std::vector<std::uint8_t> bytes,
                                                                        TextureDecoding decoding, std::string source,
                                                                        float heldScale) const
{
    // The bytes are a parameter held by this coroutine, and DecodeOverFrames sees only a span of
    // them. Awaiting it here keeps them alive until it ends; handing its routine straight back
    // would leave the span dangling.
    co_return co_await DecodeOverFrames(bytes, decoding, std::move(source), heldScale);
}

Routine<std::shared_ptr<Texture>> AbstractReader::DecodeOverFrames(std::span<const std::uint8_t> bytes,
                                                                   TextureDecoding decoding, std::string path,
                                                                   float heldScale) const
{
    std::shared_ptr<Texture> texture;
    switch (decoding)
    {
    case TextureDecoding::WithoutFinestLevel:
        texture = DecodeWithoutFinestLevel(bytes, path);
        break;
    case TextureDecoding::Halved:
        texture = DecodeHalved(bytes, path);
        break;
    case TextureDecoding::Whole:
        // A whole texture leaves at once, as heldScale applies only to the two smaller forms.
        co_return Decode(bytes, path);
    }
    if (texture)
    {
        texture->HoldReduced(heldScale);
    }
    co_return texture;
}

std::shared_ptr<Texture> AbstractReader::LoadTexture(const std::string& texturePath, bool supressNotFound) const
{
    const FileBytes bytes = ReadFile(texturePath);
    // CheckFound must come first: it logs a missing file, and only its true result makes the
    // dereference of bytes valid.
    return CheckFound(bytes, texturePath, supressNotFound) ? Decode(*bytes, texturePath) : nullptr;
}

// The path is taken by value because it is used again after the await, when a caller's string
// could be gone.
Routine<std::shared_ptr<Texture>> AbstractReader::LoadTextureAsync(std::string texturePath, bool supressNotFound) const
{
    const FileBytes bytes = co_await ReadFileAsync(texturePath);
    co_return CheckFound(bytes, texturePath, supressNotFound) ? Decode(*bytes, texturePath) : nullptr;
}

std::shared_ptr<Texture> AbstractReader::CreateTextureFromTextureData(const TextureRawDataInfo& data)
{
    auto texture = std::make_shared<Texture>(data.width, data.height, data.format);
    texture->SetFilter(FilterMode::Trilinear);
    texture->LoadRawPixels(data.pixels);
    return texture;
}

AbstractReader::FileBytes AbstractReader::ReadFile(const std::string& path) const
{
    return fileSource.read ? fileSource.read(path) : std::nullopt;
}

Routine<AbstractReader::FileBytes> AbstractReader::ReadFileAsync(std::string path) const
{
    // This is a plain function that passes on the source's routine, so it adds no coroutine of its
    // own.
    return fileSource.readAsync ? fileSource.readAsync(std::move(path)) : NothingFound();
}

bool AbstractReader::CheckFound(const FileBytes& bytes, const std::string& path, bool supressNotFound) const
{
    if (!bytes && !supressNotFound)
    {
        logger.ErrorFormat("Can't load {0} file: '{1}'!", kind, path);
    }
    return bytes.has_value();
}

void AbstractReader::LogFailure(const std::string& path, std::string_view withPath, std::string_view withoutPath) const
{
    logger.ErrorFormat(path.empty() ? withoutPath : withPath, path);
}

} // namespace OrvelEngine::TextureReaders

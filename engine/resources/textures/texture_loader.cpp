/*
 * Finds the reader for a format and passes the work on to it. The readers live in one map that is
 * filled on first use and can be extended through RegisterReader. Loads from bytes go straight to
 * the reader, while loads from a path first build the file name and afterwards give it to the
 * texture as its name. The calls for many paths repeat the call for one.
 */
#include "engine/resources/textures/texture_loader.h"

#include "engine/resources/textures/image_readers.h"
#include "engine/resources/textures/pvr_reader.h"
#include "platform/text/maps.h"

#include <map>
#include <stdexcept>

namespace OrvelEngine::TextureReaders
{

using ResourceSystem::GraphResourcesFormats;

namespace
{

const ConsoleLogger Logger("TextureLoader");

using Readers = std::map<GraphResourcesFormats, std::shared_ptr<const AbstractReader>>;

// A static inside a function is built on the first call, so a registration made during static
// initialisation of another source file still finds the map ready.
Readers& RegisteredReaders()
{
    static Readers readers = [] {
        using enum GraphResourcesFormats;
        // One reader serves three formats: files marked etc or dxt are PVR containers too, and the
        // header inside tells the real pixel format.
        const auto container = std::make_shared<PvrReader>();
        return Readers{{jng, std::make_shared<JngReader>()},
                       {png, std::make_shared<PngReader>()},
                       {webp, std::make_shared<WebpReader>()},
                       {pvr, container},
                       {etc, container},
                       {dxt, container}};
    }();
    return readers;
}

// A missing reader is logged even when the caller asked to suppress missing files, since this runs
// before any file is looked for.
const AbstractReader* ReaderOrLog(GraphResourcesFormats format)
{
    const AbstractReader* reader = TextureLoader::GetReaderByFormat(format);
    if (!reader)
    {
        Logger.ErrorFormat("Can't find texture reader for format: {0}", format);
    }
    return reader;
}

std::string TexturePath(const std::string& path, GraphResourcesFormats format)
{
    return Format("{0}.{1}.bytes", path, format);
}

// Lets null through, so callers can wrap a load without checking it first.
std::shared_ptr<Texture> Named(std::shared_ptr<Texture> texture, const std::string& name)
{
    if (texture)
    {
        texture->SetName(name);
    }
    return texture;
}

} // namespace

void TextureLoader::RegisterReader(const std::shared_ptr<const AbstractReader>& reader,
                                   const std::vector<TextureFileFormat>& formats)
{
    for (const TextureFileFormat format : formats)
    {
        // An existing entry is left as it was, because emplace does not overwrite. Formats listed
        // before the taken one stay registered when this throws.
        if (!RegisteredReaders().emplace(format, reader).second)
        {
            throw std::logic_error(Format("The format {0} already has a texture reader", format));
        }
    }
}

const AbstractReader* TextureLoader::GetReaderByFormat(TextureFileFormat format)
{
    // FindValue gives a pointer to the stored shared_ptr, or null. The map keeps the ownership;
    // the caller gets a plain pointer that it must not delete.
    const auto* reader = FindValue(RegisteredReaders(), format);
    return reader ? reader->get() : nullptr;
}

std::shared_ptr<Texture> TextureLoader::LoadTexture(std::span<const std::uint8_t> bytes, TextureFileFormat format,
                                                    const std::string& source)
{
    const AbstractReader* reader = ReaderOrLog(format);
    return reader ? reader->LoadTexture(bytes, source) : nullptr;
}

std::shared_ptr<Texture> TextureLoader::LoadTextureWithoutFinestLevel(std::span<const std::uint8_t> bytes,
                                                                      TextureFileFormat format,
                                                                      const std::string& source)
{
    const AbstractReader* reader = ReaderOrLog(format);
    return reader ? reader->LoadTextureWithoutFinestLevel(bytes, source) : nullptr;
}

std::shared_ptr<Texture> TextureLoader::LoadHalvedTexture(std::span<const std::uint8_t> bytes, TextureFileFormat format,
                                                          const std::string& source)
{
    const AbstractReader* reader = ReaderOrLog(format);
    return reader ? reader->LoadHalvedTexture(bytes, source) : nullptr;
}

std::shared_ptr<Texture> TextureLoader::LoadTexture(const std::string& path, TextureFileFormat format,
                                                    bool supressNotFound)
{
    const AbstractReader* reader = ReaderOrLog(format);
    const std::string texturePath = TexturePath(path, format);
    return reader ? Named(reader->LoadTexture(texturePath, supressNotFound), texturePath) : nullptr;
}

// The path is taken by value because the coroutine can outlive the caller's string while it is
// suspended.
Routine<std::shared_ptr<Texture>> TextureLoader::LoadTextureAsync(std::string path, TextureFileFormat format,
                                                                  bool supressNotFound)
{
    const AbstractReader* reader = ReaderOrLog(format);
    if (!reader)
    {
        co_return nullptr;
    }
    // Lives in the coroutine's frame, so it is still there for the reader during the wait and for
    // the naming after it.
    const std::string texturePath = TexturePath(path, format);
    co_return Named(co_await reader->LoadTextureAsync(texturePath, supressNotFound), texturePath);
}

TextureLoader::Textures TextureLoader::LoadTextures(const std::vector<std::string>& paths, TextureFileFormat format,
                                                    bool supressNotFound)
{
    Textures textures;
    for (const std::string& path : paths)
    {
        // Null is stored too, so the index of a texture matches the index of its path.
        textures.push_back(LoadTexture(path, format, supressNotFound));
    }
    return textures;
}

Routine<TextureLoader::Textures> TextureLoader::LoadTexturesAsync(std::vector<std::string> paths,
                                                                  TextureFileFormat format, Callback<void()> onProgress,
                                                                  bool supressNotFound)
{
    Textures textures;
    for (const std::string& path : paths)
    {
        // The paths are loaded one after another, each awaited before the next begins. Failed ones
        // are dropped: if the second of three fails, the result has two elements and its indices
        // no longer match the paths.
        if (auto texture = co_await LoadTextureAsync(path, format, supressNotFound))
        {
            textures.push_back(std::move(texture));
        }
        // Outside the condition, so a failed path counts as progress too.
        onProgress();
    }
    co_return textures;
}

} // namespace OrvelEngine::TextureReaders

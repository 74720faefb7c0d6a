#pragma once

#include "engine/core/graph_profile.h"
#include "platform/core/callback.h"
#include "platform/routines/routine.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace Platform
{
class Texture;
}

namespace OrvelEngine::TextureReaders
{

class AbstractReader;

/// Turns encoded pictures into textures, with one reader for each format. A failure is logged and gives null;
/// `supressNotFound` keeps quiet about a missing file, never about a damaged one. Main thread only.
class TextureLoader
{
public:
    using TextureFileFormat = ResourceSystem::GraphResourcesFormats;
    using Textures = std::vector<std::shared_ptr<Texture>>;

    /// Throws std::logic_error for a format that has a reader.
    static void RegisterReader(const std::shared_ptr<const AbstractReader>& reader,
                               const std::vector<TextureFileFormat>& formats);
    static const AbstractReader* GetReaderByFormat(TextureFileFormat format);

    /// `source` says where the bytes come from, as "pack/entry", for the error lines; empty when nobody knows.
    static std::shared_ptr<Texture> LoadTexture(std::span<const std::uint8_t> bytes, TextureFileFormat format,
                                                const std::string& source = {});
    /// With its finest level dropped, as Texture::DropFinestLevel does, and with less memory on the way.
    static std::shared_ptr<Texture> LoadTextureWithoutFinestLevel(std::span<const std::uint8_t> bytes,
                                                                  TextureFileFormat format,
                                                                  const std::string& source = {});
    /// A texture from the halved copy of a picture, as Texture::LoadHalvedImage reads it. Only PNG pictures have one.
    static std::shared_ptr<Texture> LoadHalvedTexture(std::span<const std::uint8_t> bytes, TextureFileFormat format,
                                                      const std::string& source = {});

    /// Reads the file "path.format.bytes" and names the texture after it.
    static std::shared_ptr<Texture> LoadTexture(const std::string& path, TextureFileFormat format,
                                                bool supressNotFound = false);
    static Routine<std::shared_ptr<Texture>> LoadTextureAsync(std::string path, TextureFileFormat format,
                                                              bool supressNotFound = false);

    /// One element for each path, null where it failed.
    static Textures LoadTextures(const std::vector<std::string>& paths, TextureFileFormat format,
                                 bool supressNotFound = false);
    /// Only the textures that loaded. `onProgress` is called after each path.
    static Routine<Textures> LoadTexturesAsync(std::vector<std::string> paths, TextureFileFormat format,
                                               Callback<void()> onProgress = {}, bool supressNotFound = false);
};

} // namespace OrvelEngine::TextureReaders
